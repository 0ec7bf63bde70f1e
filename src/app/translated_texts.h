#pragma once

#include <array>
#include <string_view>

namespace flickvane {

// Every English text the program passes to Translate: the keys of section
// "Messages" of a language file. A shipped language file must cover them all
// (a test checks each file in Languages/).
inline constexpr std::array<std::string_view, 10> kTranslatedTexts = {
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
};

}  // namespace flickvane
