#pragma once

#include <string>
#include <vector>

#include "player/now_playing.h"

namespace flickvane {

// What the history may do to its tab and to the roads that play: fill the
// list, say something above it, and play an entry again through its page.
// The window implements it; a test records the calls.
class HistoryPanel {
 public:
  virtual ~HistoryPanel() = default;

  // The list's lines, newest first, as plain text.
  virtual void ShowLines(const std::vector<std::string>& lines) = 0;
  // A short note above the list; an empty text hides it.
  virtual void ShowNotice(const std::string& text) = 0;

  // The movie page through the movie road, as a double click on its line.
  virtual void PlayMovie(const std::string& pageAddress, const std::string& title) = 0;
  // The episode page through its group's episode road, as a click on its link.
  virtual void PlayEpisode(PlayedFrom group, const std::string& episodeAddress) = 0;
};

}  // namespace flickvane
