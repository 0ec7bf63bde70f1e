/*
 * Keeps the watch history in step between the history file, the player's position reports and the
 * history panel. Load reads the file once; each later change is saved and then shown, and
 * PlayAgain moves an entry to the top before asking the panel to play it. A save error reaches the
 * panel as a notice, shown once until its text changes or a save succeeds.
 */
#include "history/history_keeper.h"

#include <utility>
#include <vector>

#include "components/translate.h"
#include "history/history_panel.h"
#include "platform/log.h"
#include "player/now_playing.h"
#include "player/player_memory.h"

namespace flickvane {

HistoryKeeper::HistoryKeeper(HistoryPanel& panel, const NowPlaying& now, std::string path, Clock clock)
    : panel_(panel), now_(now), path_(std::move(path)), clock_(std::move(clock)) {
  // An empty clock falls back to the wall-clock time.
  if (!clock_) clock_ = [] { return std::time(nullptr); };
}

void HistoryKeeper::Load() {
  HistoryLoad load = LoadHistory(path_, clock_());
  history_ = std::move(load.history);
  // Shown before the damage check, so the panel lists whatever the load returned even for a
  // damaged file.
  Show();
  if (!load.damaged) return;
  // The old file is kept for the user (or a bug report); the list starts over.
  const std::string kept = load.setAside.empty() ? path_ + " (" + load.error + ")" : load.setAside;
  WriteLog("Err - History file damaged: " + path_ + (load.setAside.empty() ? ", " + load.error : ", kept as " + kept));
  panel_.ShowNotice(Translate(kHistoryDamaged) + " " + kept);
}

void HistoryKeeper::PlayerReported(const std::string& report) {
  const std::optional<PositionReport> p = ParsePositionReport(report);
  if (!p) return;
  // An empty current key never matches, so only a report for the video playing now carries its
  // title and origin; any other is recorded with no title and PlayedFrom::Nothing.
  const bool playingNow = !now_.CurrentResumeKey.empty() && p->key == now_.CurrentResumeKey;
  const bool changed = playingNow ? RecordPlayed(history_, p->key, now_.CurrentTitle, now_.CurrentOrigin,
                                                 p->position, p->duration, true)
                                  : RecordPlayed(history_, p->key, "", PlayedFrom::Nothing, p->position,
                                                 p->duration, false);
  // No save or redraw when RecordPlayed reports nothing changed.
  if (!changed) return;
  Save();
  Show();
}

void HistoryKeeper::PlayAgain(std::size_t row) {
  // A row past the end is ignored.
  if (row >= history_.entries.size()) return;
  MoveToTop(history_, row);
  Save();
  Show();
  // A copy: playing may report back into the history at once.
  const HistoryEntry entry = history_.entries.front();
  if (entry.origin == PlayedFrom::Movie)
    panel_.PlayMovie(entry.key, entry.title);
  else
    panel_.PlayEpisode(entry.origin, entry.key);
}

void HistoryKeeper::Save() {
  const std::string error = SaveHistory(path_, history_);
  if (error.empty()) {
    // A success clears the panel's notice only when one was shown.
    if (!saveNotice_.empty()) panel_.ShowNotice("");
    saveNotice_.clear();
    return;
  }
  const std::string notice = Translate(kHistoryNotSaved) + ": " + error;
  // Every report would say it again: once until it changes.
  if (notice == saveNotice_) return;
  saveNotice_ = notice;
  WriteLog("Err - History not saved: " + error);
  panel_.ShowNotice(notice);
}

void HistoryKeeper::Show() {
  const std::string watched = Translate(kWatchedWord);
  std::vector<std::string> lines;
  lines.reserve(history_.entries.size());
  for (const HistoryEntry& e : history_.entries) lines.push_back(HistoryLine(e, watched));
  panel_.ShowLines(lines);
}

}  // namespace flickvane
