#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "net/encoding_detect.h"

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

// A subtitle file's text as the player is given it.
struct SubtitleText {
  // The encoding the file was read in ("windows-1251", "UTF-16LE" ...) and
  // what decided it.
  std::string encoding;
  EncodingSource source = EncodingSource::Fallback;
  std::string text;     // UTF-8, without a byte-order mark
  bool hasCue = false;  // HasSubtitleCue(text)
};

// Reads a subtitle file in the encoding its bytes show: a byte-order mark
// (UTF-8, UTF-16, UTF-32), else UTF-8 when it is well-formed UTF-8, else the
// detector's guess, else the code page of the user's language
// (SubtitleCodePageForLanguage). Old subtitle files carry no mark of their
// own; the player, given UTF-8, needs no hint about them.
SubtitleText DecodeSubtitleFile(const std::string& content, const std::string& languageName);

// Whether text (UTF-8) holds a cue the player shows, read as the player
// reads an SRT: blocks parted by blank lines, in each the first timing line
// ("00:00:01,000 --> 00:00:02,500", "," or "." before the milliseconds)
// with its end after its start, and text in the lines under it once the
// {\...} style codes are gone. A picture or a video chosen by mistake, a
// list or a file of empty cues has none.
bool HasSubtitleCue(const std::string& text);

// The stored name in the upload's answer: the part of location after its
// first "c=", up to its first "@" if it has one; "" without "c=".
std::string SubtitleNameFromLocation(const std::string& location);

}  // namespace flickvane
