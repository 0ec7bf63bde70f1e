#pragma once

#include <string>

namespace flickvane {

class BrowserControl;

// Ties a display browser to the player memory file of the program folder
// (player_memory.h): what the player reports (volume, subtitle size,
// positions) is written to the file as it comes.
void ConnectPlayerMemory(BrowserControl& browser);

// Hands the next player page the remembered choices, the subtitle code page
// of language and the position to offer for resumeKey (the movie's page
// address or the episode's address; empty: nothing to resume). Call it
// before the page is shown.
void PreparePlayerMemory(BrowserControl& browser, const std::string& language, const std::string& resumeKey);

}  // namespace flickvane
