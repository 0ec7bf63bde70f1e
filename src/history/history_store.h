#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "player/now_playing.h"

namespace flickvane {

// The movies and episodes the user watched, newest first, with where each was
// left. Kept beside the player memory (same folder) as a small JSON file:
//
//   {"flickvane-history": 1, "entries": [
//     {"key": "http://.../episode/harbour-nights/1/3", "title": "Harbour Nights - ...",
//      "from": "top-series", "position": 754.2, "duration": 1320, "watched": false}, ...]}
//
// An entry is keyed by its page address (the movie's page, the episode's
// page): that is what plays it again, never the video file's address, which
// the hosts let expire.
inline constexpr const char* kHistoryName = "history.json";
inline constexpr const char* kHistoryHeader = "flickvane-history";
inline constexpr int kHistoryVersion = 1;

// Enough to find last month's episodes; the file stays small.
inline constexpr std::size_t kMaxHistoryEntries = 200;
// Past this share of its length a video counts as watched; the credits and a
// "next time" rarely matter.
inline constexpr double kWatchedFraction = 0.9;
// As the player memory: no video runs this long; a larger number is a broken
// report.
inline constexpr double kMaxHistorySeconds = 1e7;

struct HistoryEntry {
  std::string key;    // the page address that plays it again
  std::string title;  // as the page named it: plain text, never markup
  PlayedFrom origin = PlayedFrom::Nothing;
  double position = 0;  // seconds, where the user stopped
  double duration = 0;  // seconds; 0 when unknown
  // Once past kWatchedFraction it stays watched, also when seen again partly.
  bool watched = false;
};

struct History {
  std::vector<HistoryEntry> entries;  // newest first, keys unique
};

// A video reported at position of duration. The video playing now (its key
// is the display's) becomes the newest entry, added when new, with its title
// and origin. A late report of a video no longer playing only updates its
// entry where it stands, and adds none. An empty key, a position that is no
// time, or a video from nowhere changes nothing; the oldest go beyond
// kMaxHistoryEntries. Returns whether anything changed.
bool RecordPlayed(History& history, const std::string& key, const std::string& title, PlayedFrom origin,
                  double position, double duration, bool playingNow);

// The entry chosen to be played again moves to the top.
void MoveToTop(History& history, std::size_t index);

// "River — 12:34", "Harbour Nights - Season 1, Episode 3 — watched" (the
// translated word given), the title alone when nothing was reported yet.
std::string HistoryLine(const HistoryEntry& entry, const std::string& watchedWord);
// "12:34", "1:02:03": the player's own clock.
std::string HistoryClock(double seconds);

// The file text and back. A text that is not a history file at all gives
// nothing; entries without a key or of an unknown origin are skipped.
std::string FormatHistory(const History& history);
std::optional<History> ParseHistory(const std::string& text);

// Reading the file at start. A missing file is an empty history. A damaged
// one is renamed to "<path>.damaged-<YYYYMMDD-HHMMSS>" (a number added when
// that name is taken), keeping its bytes, and the history starts empty;
// setAside names the new file, or error says why it could not be moved.
struct HistoryLoad {
  History history;
  bool damaged = false;
  std::string setAside;
  std::string error;
};
HistoryLoad LoadHistory(const std::string& path, std::time_t now);

// Writes the file through a temporary file in the same folder renamed over
// it, so the old file stays whole until the new one is complete. Returns an
// empty text, or what failed (with the file and the system's reason).
std::string SaveHistory(const std::string& path, const History& history);

}  // namespace flickvane
