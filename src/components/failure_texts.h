#pragma once

// What the roads say when they give up: a head naming what failed and the
// advice after the reason (net/fetch_failure.h joins them). Each is a key of
// the language files, so none holds "=" or starts with ";".
namespace flickvane {

inline constexpr const char* kMovieListFailed = "The movie list could not be loaded";
inline constexpr const char* kMovieListAdvice = "Try again, or choose another source.";

inline constexpr const char* kMovieFailed = "The movie could not be loaded";
inline constexpr const char* kMovieAdvice = "Try again, or choose another movie.";

inline constexpr const char* kListingFailed = "The list could not be loaded";
inline constexpr const char* kListingAdvice = "Try again, or choose another list.";

inline constexpr const char* kEpisodeFailed = "The episode could not be loaded";
inline constexpr const char* kEpisodeAdvice = "Try again, or choose another episode.";
// An episode page that loads but offers no mirror a resolver knows.
inline constexpr const char* kNothingToPlay = "There is nothing to play for this episode";
inline constexpr const char* kNothingToPlayAdvice = "Choose another episode.";

inline constexpr const char* kSubtitlesFailed = "The subtitles could not be loaded";
inline constexpr const char* kSubtitlesAdvice = "The video plays on without them.";
// A chosen file in which the player would find no cue (a picture, a list, a
// file of empty or broken timings): nothing is sent and the video plays on.
inline constexpr const char* kNoSubtitlesInFile =
    "This file holds no subtitles the player can show. Choose an SRT file.";

inline constexpr const char* kTryAgain = "Try again";

}  // namespace flickvane
