#pragma once

#include <qcoro/qcorotask.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cancel_token.h"
#include "series/series_tab.h"

namespace flickvane {

class BrowserControl;
class Display;
class MirrorAnswers;
class Prompts;
struct EpisodeMirrors;
struct NowPlaying;

// An episode's mirrors and the one playing. An episode link clicked on a
// listing fills its group's combo with the episode's mirrors and plays
// mirror 1; choosing another entry plays that mirror. The show group's links
// first go through the series index site's gateway, the file host's address
// is resolved into the video file (a packed script runs in the script runner
// browser meanwhile), and the TV player page shows it.
class MirrorRoad {
 public:
  // The references must outlive the road; languageName is read when a
  // player page is prepared, lifetime ends when the window closes.
  MirrorRoad(Display& display, SeriesTab& tab, Prompts& prompts, NowPlaying& now, NewestLoad& displayLoads,
             BrowserControl& scriptRunner, const std::string& languageName, CancelToken lifetime);

  // An episode link of the top-series site or of the series index site: a
  // new display load.
  void LoadTopSeries(const std::string& episodeAddress);
  void LoadShows(const std::string& episodeAddress);

  // The user chose an entry of the group's combo: while a video plays, the
  // user is asked first; then it is the newest display load.
  void MirrorChosen(SeriesGroup group);

  // Plays the group's chosen entry. Mirror 1, started by an episode's mirror
  // list, runs under that episode's load (episodeLoad) and asks nothing; a
  // user's choice (none) asks while a video plays and is a new display load.
  QCoro::Task<> PlayChosen(SeriesGroup group, std::optional<CancelToken> episodeLoad);

  // When a mirror cannot be resolved or its video cannot be played, the next
  // one of the list plays (the settings dialog's choice; off: the user
  // chooses, as the road always did).
  void SetTryNextMirror(bool on) { tryNextMirror_ = on; }
  bool TriesNextMirror() const { return tryNextMirror_; }

  // The mirror addresses of the episode loaded last, in combo order.
  const std::vector<std::string>& Addresses() const { return addresses_; }
  // Until the next episode replaces them, the addresses may be set directly
  // (tests point the combo's entries at their own hosts).
  void SetAddresses(std::vector<std::string> addresses) { addresses_ = std::move(addresses); }
  // The series index episode whose mirrors were loaded last: the referer of
  // its link pages.
  const std::string& ShowEpisodeAddress() const { return showEpisodeAddress_; }
  // The answers of the episode playing (none before its first mirror):
  // tests and the benchmark see what is already resolved.
  const MirrorAnswers* Answers() const { return answers_.get(); }

 private:
  QCoro::Task<> LoadTopSeriesRun(std::string episodeAddress, CancelToken load);
  QCoro::Task<> LoadShowsRun(std::string episodeAddress, CancelToken load);
  void ShowEpisodeWait();
  bool EpisodeHasMirrors(const EpisodeMirrors& episode, std::function<void()> retry);
  void ShowMirrors(SeriesGroup group, std::vector<std::string> addresses);
  void SetEpisodeCaption(const std::string& title);
  bool VideoShown();
  CancelToken BeginChoiceLoad();
  std::shared_ptr<MirrorAnswers> AnswersFor(SeriesGroup group);
  void ShowNextMirrorNote(SeriesGroup group, std::size_t at);

  Display& display_;
  SeriesTab& tab_;
  Prompts& prompts_;
  NowPlaying& now_;
  NewestLoad& displayLoads_;
  BrowserControl& scriptRunner_;
  const std::string& languageName_;
  CancelToken lifetime_;

  std::vector<std::string> addresses_;
  std::string showEpisodeAddress_;
  // The combo entry whose video the display shows, by group.
  std::array<std::optional<int>, 2> playing_;
  bool tryNextMirror_ = false;

  // The resolved mirrors of the episode playing. They are dropped with
  // every display load that ends it (Stop, another episode or movie,
  // closing), but not by a load within it (the user's choice of one of its
  // mirrors, its subtitles).
  std::shared_ptr<MirrorAnswers> answers_;
  CancelSource answersKept_;
};

}  // namespace flickvane
