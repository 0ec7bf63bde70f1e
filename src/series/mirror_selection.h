#pragma once

#include <functional>
#include <string>

#include "net/page_fetcher.h"

namespace flickvane {

// The texts of mirror selection ("No mirrors" is the lists'). The question is
// translated (and followed by " ?"); the "not available" message is shown as
// it is.
inline constexpr const char* kChangeMirrorQuestion =
    "You are about to change the mirror for the current video. Do you want to play the video from another mirror";
inline constexpr const char* kMirrorNotAvailable =
    "The selected mirror is not available for this TV Series episode. Try another mirror.";
// The wait panel's note when a failed mirror gives way to the next one
// (translated; %1 is the failed mirror's number, %2 the next one's).
inline constexpr const char* kNextMirrorNote = "Mirror %1 failed, trying mirror %2";

// The series index site's links lead through its gateway to the file host:
// when address contains seriesIndexHost + "/", the episode page is fetched
// for its cookies, the link page for the gateway address, and the gateway's
// "Location" is the file host's address. Other addresses come back as they
// are. A location that is not an http or https address (a file: or
// javascript: redirect) gives an empty text; so does giving up when
// stillCurrent() turns false after a request.
std::string FollowGateway(const std::string& address, const std::string& episodeAddress,
                          const std::string& seriesIndexHost, PageFetcher& fetcher,
                          const std::function<bool()>& stillCurrent = [] { return true; });

}  // namespace flickvane
