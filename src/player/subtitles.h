#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace flickvane {

// Texts of the "Load subtitle" command.
inline constexpr const char* kNoVideoPlayingMessage =
    "There is no video currently playing, please load a movie first and try again to add subtitle.";
inline constexpr const char* kSubtitleDialogTitle = "Choose the subtitle for the video being played now";
// "Subtitle files (*.srt)|*.srt;" in the file dialog's own notation.
inline constexpr const char* kSubtitleDialogFilter = "Subtitle files (*.srt)";

// A subtitle file is text of some hundred kilobytes; anything much larger is
// not one, and uploading it would hold the window for nothing.
inline constexpr std::uintmax_t kMaxSubtitleBytes = 10u * 1024u * 1024u;
inline constexpr const char* kSubtitleTooLargeMessage =
    "The subtitle file is larger than 10 MB and was not loaded.";

// The chosen file could not be read; the message names the file and the reason.
class SubtitleReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SubtitleFile {
  // Over kMaxSubtitleBytes: not read, not to be uploaded.
  bool tooLarge = false;
  std::string content;
};

// Reads the whole file at path; throws SubtitleReadError when it cannot.
SubtitleFile ReadSubtitleFile(const std::string& path);

// Whether content reads as an SRT file: somewhere in its first 64 KB a
// timing arrow "-->" after a time, in any of the encodings the player reads
// (single-byte, UTF-8, UTF-16). A picture or a video chosen by mistake does
// not, so it is never sent.
bool LooksLikeSubtitle(const std::string& content);

// The stored name in the upload's answer: the part of location after its
// first "c=", up to its first "@" if it has one; "" without "c=".
std::string SubtitleNameFromLocation(const std::string& location);

}  // namespace flickvane
