#pragma once

#include <string>

namespace flickvane {

class BrowserControl;

// Loads the buffer file name ("bufferm" or "buffertv") just written into
// browser and removes the file once the browser has read it.
void ShowPlayerPage(BrowserControl& browser, const std::string& name);

}  // namespace flickvane
