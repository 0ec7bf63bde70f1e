#pragma once

#include <string>

namespace flickvane {

// "Watching latest Movies and TV Series with Flickvane " + the product home
// page: what the share buttons send before anything was opened.
std::string InitialShareText();

// The list a video was started from: the history plays it again the same way.
enum class PlayedFrom { Nothing, Movie, TopSeries, Shows };

// What the display plays now, as the roads that start and stop it leave it;
// the share buttons, the subtitle loader and the layout commands read it.
// One instance for the process, kept where every road reaches it.
struct NowPlaying {
  // Text sent by the share buttons.
  std::string ShareText = InitialShareText();
  // Direct address of the video played last; Stop does not clear it.
  std::string CurrentVideoAddress;
  // The page that address was found on, sent as its Referer when another
  // player fetches it (empty: none known).
  std::string CurrentVideoReferer;
  // What the player remembers the position under: the movie's page address
  // or the episode's address, set by the road that found the video.
  std::string CurrentResumeKey;
  // What the history names that video (the movie's or the episode's title)
  // and where it came from; set with CurrentResumeKey.
  std::string CurrentTitle;
  PlayedFrom CurrentOrigin = PlayedFrom::Nothing;
  // The user pressed Stop (or a road gave up and left the cover).
  bool PlaybackStopped = false;
};

// A video of ours is on screen: the display shows the movie or TV player
// page (displayAddress), playback was not stopped, and its address is known.
// What the display's video commands act on.
bool VideoOnDisplay(const NowPlaying& now, const std::string& displayAddress);

}  // namespace flickvane
