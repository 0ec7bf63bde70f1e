#pragma once

#include <cstdint>
#include <string>

namespace flickvane {

// "Watching latest Movies and TV Series with Flickvane " + the product home
// page: what the share buttons send before anything was opened.
std::string InitialShareText();

// The main window's shared state, one instance for the process. The window
// keeps its own lists (movie entries, mirror addresses) and the browser host
// UI handler beside it.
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
  // Text sent by the share buttons.
  std::string ShareText = InitialShareText();
  // The series or show pages were opened.
  bool SeriesPagesOpened = false;
  // Episode page whose mirrors were loaded last.
  std::string ShowEpisodeAddress;
  // Direct address of the video played last; Stop does not clear it.
  std::string CurrentVideoAddress;
  // What the player remembers the position under: the movie's page address
  // or the episode's address, set by the road that found the video.
  std::string CurrentResumeKey;
  // The user pressed Stop.
  bool PlaybackStopped = false;
};

}  // namespace flickvane
