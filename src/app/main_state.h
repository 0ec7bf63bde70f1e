#pragma once

#include <cstdint>
#include <string>

namespace flickvane {

// The main window's shared state, one instance for the process. What plays
// now is the roads' (player/now_playing.h), and each road keeps its own
// (the mirror road its addresses, the series list road whether a listing
// was opened).
struct MainState {
  // A control change is being made by the program; user-action handlers
  // must not react to it.
  bool ProgrammaticChange = false;
  // The one-time part of the first show has run.
  bool FormShowDone = false;
  // A skin is in use, so a display-mode change re-applies it.
  bool SkinEnabled = true;
  // Language file name without extension.
  std::string LanguageName = "English";
  // The platform's default floating-point control word, restored at exit.
  std::uint16_t SavedFpuControlWord = 0;
};

}  // namespace flickvane
