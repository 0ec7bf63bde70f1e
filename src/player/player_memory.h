#pragma once

#include <optional>
#include <string>
#include <vector>

namespace flickvane {

// What the player remembers between videos and runs: the user's own volume,
// mute and subtitle size, and where each video was left. Kept in one small
// text file in the program folder (kPlayerMemoryName), one record a line:
//
//   flickvane-player-memory 1
//   volume 0.55
//   muted 0
//   subtitle-size 1.2
//   resume 754.2 5400 http://videonet.localhost:8750/movie/123
//
// "resume" lines carry the position and the duration in seconds and the key
// (the movie's page address or the episode's address) as the rest of the
// line, oldest first. Unknown lines are skipped, so an older program reads a
// newer file.
inline constexpr const char* kPlayerMemoryName = "player_memory.txt";
inline constexpr const char* kPlayerMemoryHeader = "flickvane-player-memory 1";

// Only the most recent positions are worth keeping; the file stays small.
inline constexpr std::size_t kMaxResumeEntries = 500;
// A video stopped this close to its end counts as watched: nothing to resume.
inline constexpr double kWatchedToEndSeconds = 120;
// No video runs this long (about 115 days): a larger position or duration is
// a broken report, and a position is not kept; a duration reads as unknown.
inline constexpr double kMaxMediaSeconds = 1e7;
// A position this early is not worth a question.
inline constexpr double kMinResumeSeconds = 10;

// The subtitle size steps the player offers (1 = the browser's own size).
inline constexpr double kMinSubtitleScale = 0.5;
inline constexpr double kMaxSubtitleScale = 3.0;

struct ResumeEntry {
  std::string key;
  double position = 0;
  double duration = 0;
};

struct PlayerMemory {
  double volume = 1.0;  // 0..1
  bool muted = false;
  double subtitleScale = 1.0;
  std::vector<ResumeEntry> resume;  // oldest first, keys unique
};

// The file text and back. Malformed numbers fall back to the defaults;
// volume and size are clamped to their ranges.
std::string FormatPlayerMemory(const PlayerMemory& memory);
PlayerMemory ParsePlayerMemory(const std::string& text);

// Records where the video key stands. A position within kWatchedToEndSeconds
// of a known end forgets the key instead; an empty key is ignored. The entry
// becomes the newest, and the oldest go beyond kMaxResumeEntries.
void RecordResumePosition(PlayerMemory& memory, const std::string& key, double position, double duration);
// The position to offer for key, or 0 when there is nothing to resume.
double ResumePositionFor(const PlayerMemory& memory, const std::string& key);

// A "position <seconds> <duration> <key>" report, read: the key is the rest of
// the line without its surrounding blanks. Anything else, a number that is not
// one, or an empty key gives nothing. The history reads the same reports.
struct PositionReport {
  double position = 0;
  double duration = 0;
  std::string key;
};
std::optional<PositionReport> ParsePositionReport(const std::string& report);

// A player report (one console line after the control's token), applied to
// memory: "volume <0..1> <0|1 muted>", "subtitle-size <scale>",
// "position <seconds> <duration> <key>". Returns false for anything else.
bool ApplyPlayerReport(PlayerMemory& memory, const std::string& report);

// The single-byte code page a subtitle file without a byte-order mark and not
// in UTF-8 is read in, by the user's language name ("Russian", "Polski",
// "de" ...): windows-1251 for Cyrillic languages, windows-1250 for Central
// European ones, windows-1252 otherwise.
std::string SubtitleCodePageForLanguage(const std::string& language);

// The JavaScript object literal handed to the player page: remembered
// choices, the subtitle code page, the resume key and position.
std::string PlayerPreferencesJson(const PlayerMemory& memory, const std::string& language,
                                  const std::string& resumeKey);

// Reads and writes the program folder's file. A missing or unreadable file
// reads as the defaults; a write goes to a temporary file renamed over the
// old one, so a crash never leaves half a file. Save returns false when the
// file could not be written.
PlayerMemory LoadPlayerMemory(const std::string& path);
bool SavePlayerMemory(const std::string& path, const PlayerMemory& memory);

}  // namespace flickvane
