#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

#include "history/history_store.h"

namespace flickvane {

class HistoryPanel;
struct NowPlaying;

inline constexpr const char* kHistoryTabCaption = "History";
inline constexpr const char* kWatchedWord = "watched";
inline constexpr const char* kHistoryDamaged = "The history file could not be read; it was kept as";
inline constexpr const char* kHistoryNotSaved = "The history could not be saved";

// The history of one window: read from its file at start, told every
// position the player reports, written after each change, and shown in the
// panel. The video playing now is the one the roads left in NowPlaying; a
// report for it makes it the newest entry.
class HistoryKeeper {
 public:
  using Clock = std::function<std::time_t()>;
  // now must outlive the keeper; path is the history file.
  HistoryKeeper(HistoryPanel& panel, const NowPlaying& now, std::string path, Clock clock = {});

  // Reads the file and shows it. A damaged file is set aside and the history
  // starts empty; the panel and the log say so.
  void Load();
  // A player report; only "position" reports matter here.
  void PlayerReported(const std::string& report);
  // A double click on line row: the entry moves to the top and plays again
  // through its page.
  void PlayAgain(std::size_t row);

  const History& Entries() const { return history_; }

 private:
  void Save();
  void Show();

  HistoryPanel& panel_;
  const NowPlaying& now_;
  std::string path_;
  Clock clock_;
  History history_;
  // The note shown for a failed write, so a later good write takes it away.
  std::string saveNotice_;
};

}  // namespace flickvane
