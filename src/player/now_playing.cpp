/*
 * Builds the opening share text and tells whether a live video's player page is on display.
 */
#include "player/now_playing.h"

#include "net/sites.h"
#include "player/player_page.h"

namespace flickvane {

std::string InitialShareText() {
  return "Watching latest Movies and TV Series with Flickvane " + Sites().ProductHomePage;
}

bool VideoOnDisplay(const NowPlaying& now, const std::string& displayAddress) {
  if (now.PlaybackStopped || now.CurrentVideoAddress.empty()) return false;
  // Compared as exact text, with no decoding.
  return displayAddress == BufferFileAddress(kTVBufferName) || displayAddress == BufferFileAddress(kMovieBufferName);
}

}  // namespace flickvane
