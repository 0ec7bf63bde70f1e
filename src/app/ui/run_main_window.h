#pragma once

#include <string>

namespace flickvane {

class FlickvaneApplication;

// The program with its main window: one copy per user (a second start raises
// the first and ends), the sites file, the window shown unless firstParameter
// is "/SILENT", the event loop until the window closes. Returns the exit code.
int RunMainWindow(FlickvaneApplication& app, const std::string& firstParameter);

}  // namespace flickvane
