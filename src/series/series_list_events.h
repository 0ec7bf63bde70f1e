#pragma once

#include <string>

namespace flickvane {

class MainWindow;

// The display browser has finished a page (address as reported): a listing
// the series road waits for is then either in or given up with a message.
void NoteDisplayPageLoaded(MainWindow& window, const std::string& address);

}  // namespace flickvane
