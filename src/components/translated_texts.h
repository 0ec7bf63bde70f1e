#pragma once

#include <array>
#include <string_view>

namespace flickvane {

// Every English text the program passes to Translate: the keys of section
// "Messages" of a language file. A shipped language file must cover them all
// (a test checks each file in Languages/).
inline constexpr std::array<std::string_view, 33> kTranslatedTexts = {
    "Hide Channels List",
    "Show Channels List",
    "has minimized to the systray for faster access on next use. DoubleClick on this icon to open",
    "Watching",
    "Loading stream",
    "Loading TV Series",
    "Loading TV Shows",
    "Seaching TV Shows",
    "Loading TV Show",
    "You are about to change the mirror for the current video. Do you want to play the video from another "
    "mirror",
    "Mirror %1 failed, trying mirror %2",
    // A road that gives up (components/failure_texts.h, net/fetch_failure.h).
    "The movie list could not be loaded",
    "Try again, or choose another source.",
    "The movie could not be loaded",
    "Try again, or choose another movie.",
    "The list could not be loaded",
    "Try again, or choose another list.",
    "The episode could not be loaded",
    "Try again, or choose another episode.",
    "There is nothing to play for this episode",
    "Choose another episode.",
    "The subtitles could not be loaded",
    "The video plays on without them.",
    "This file holds no subtitles the player can show. Choose an SRT file.",
    "Try again",
    "the server did not answer",
    "the server could not be reached",
    "the server reported an error",
    "the file is too large for the server",
    "the answer was too large",
    "the server kept redirecting",
    "the server sent an empty answer",
    "the answer could not be read",
};

}  // namespace flickvane
