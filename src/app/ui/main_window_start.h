#pragma once

#include <memory>
#include <string>

namespace flickvane {

class MainWindow;

// Decides at start whether the window is shown ("/SILENT" keeps it hidden
// where a tray icon can bring it back) and shows it. Returns whether it did.
bool ShowMainFormAtStart(MainWindow& window, const std::string& firstParameter);

// Creates the main window and runs its creation handler. An error escaping
// the handler (a malformed configuration value) is reported in a message box
// and the window stays, as after any other handler's error.
std::unique_ptr<MainWindow> CreateMainWindow();

}  // namespace flickvane
