#pragma once

#include <array>
#include <string_view>

namespace flickvane {

// Every English text the program passes to Translate: the keys of section
// "Messages" of a language file. A shipped language file must cover them all
// (a test checks each file in Languages/).
// The count follows the list, so adding a text is one line.
inline constexpr auto kTranslatedTexts = std::to_array<std::string_view>({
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
    // The display menu's items for the playing video (app/ui/external_player_commands.cpp).
    "Copy video address",
    "Open in external player",
    "The player %1 could not be started. Check the command in the settings.",
    "The address of this video cannot be given to another player.",
    // The history tab (history/history_keeper.h).
    "History",
    "watched",
    "The history file could not be read; it was kept as",
    "The history could not be saved",
    // The button that plays the episode after the one playing.
    "Next episode",
});

}  // namespace flickvane
