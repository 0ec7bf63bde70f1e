#include "catalogue/movie_playback_road.h"

#include "catalogue/movie_list_panel.h"
#include "catalogue/movie_list_road.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/now_playing.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"

namespace flickvane {

// The movie's pages, fetched on a worker thread; a cancelled load ends its
// request at once and logs nothing more.
MoviePlayback FetchMoviePlayback(const std::vector<Tmovie_channel>& entries, const std::string& selected,
                                 const std::string& watching, const CancelToken& load) {
  const auto wanted = load.StillWanted();
  GuardedFetcher fetcher(HttpFetcher(), wanted, WaitedLoadDeadline());
  const LogSink log = [&load](const std::string& line) {
    if (!load.Cancelled()) WriteLog(line);
  };
  return ResolveMoviePlayback(fetcher, entries, selected, watching, Sites().ProductHomePage, log);
}

MoviePlaybackRoad::MoviePlaybackRoad(Display& display, MovieListPanel& panel, const MovieListRoad& list,
                                     NowPlaying& now, NewestLoad& displayLoads,
                                     const std::string& languageName, MoviePlaybackFetch fetch)
    : display_(display),
      panel_(panel),
      list_(list),
      now_(now),
      displayLoads_(displayLoads),
      languageName_(languageName),
      fetch_(std::move(fetch)) {}

void MoviePlaybackRoad::PlaySelected() {
  display_.HideAdStrip();
  display_.SetWaitCaption(Translate("Loading stream"));
  const std::optional<std::string> selected = panel_.SelectedLine();
  if (!selected) return;
  // Newest wins: a later double click, Stop, a source change or closing
  // cancels this load; it stops at its next wait without touching the window.
  StartRoad(Run(*selected, std::nullopt, displayLoads_.Begin()));
}

void MoviePlaybackRoad::PlayEntry(const Tmovie_channel& entry) {
  display_.HideAdStrip();
  display_.SetWaitCaption(Translate("Loading stream"));
  StartRoad(Run(entry.name, entry, displayLoads_.Begin()));
}

// "Try again" plays the line where it is now (a list load may have moved it),
// or nothing when it has gone.
void MoviePlaybackRoad::PlayAgain(const std::string& selected) {
  if (panel_.SelectLine(selected)) PlaySelected();
}

QCoro::Task<> MoviePlaybackRoad::Run(std::string selected, std::optional<Tmovie_channel> entry,
                                     CancelToken load) {
  display_.ClearFailure();
  now_.PlaybackStopped = false;
  display_.ShowCover();
  try {
    display_.Browser().SetSilent(true);
  } catch (...) {
  }
  display_.HideLogo();
  display_.ShowWaitPanelInFront();
  display_.Browser().Navigate("about:blank");
  const bool blankShown = co_await Sleep(80, load);
  if (!blankShown) co_return;

  // A copy: a list load may replace the entries while the pages are fetched.
  const std::vector<Tmovie_channel> entries = entry ? std::vector<Tmovie_channel>{*entry} : list_.Entries();
  const std::string watching = Translate("Watching");
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([fetch = fetch_, entries, selected, watching, load] {
    return fetch(entries, selected, watching, load);
  });
  const MoviePlayback playback = co_await work;
  if (load.Cancelled()) co_return;
  if (playback.file.failure != FetchFailure::None) {
    // Nothing to play: the cover says why, with the same movie one click away.
    // The blank page's load timer may have lifted the cover meanwhile.
    now_.PlaybackStopped = true;
    display_.StopUncoverTimer();
    display_.HideWaitPanel();
    display_.HideCoverAd();
    display_.HideAdStrip();
    display_.ShowLogo();
    display_.ShowCover();
    display_.ShowFailure(FailureMessage(kMovieFailed, playback.file.failure, kMovieAdvice, Translate),
                         [this, selected, entry] {
                           if (entry)
                             PlayEntry(*entry);
                           else
                             PlayAgain(selected);
                         });
    co_return;
  }
  const std::string& file = playback.file.fileAddress;
  WriteMoviePlayerPage(file, playback.file.imageAddress, "");
  now_.CurrentVideoAddress = file;
  now_.CurrentVideoReferer = playback.file.pageAddress;
  now_.CurrentResumeKey = playback.file.pageAddress;
  now_.CurrentTitle = selected;
  now_.CurrentOrigin = PlayedFrom::Movie;
  WriteLog(file);
  PreparePlayerMemory(display_.Browser(), languageName_, now_.CurrentResumeKey);
  const bool pageShown = co_await ShowPlayerPage(display_.Browser(), kMovieBufferName, load);
  if (!pageShown) co_return;

  display_.SetCaption(playback.caption);
  now_.ShareText = playback.shareText;
  display_.ShowWaitPanelFor(5000);
  display_.RestartAdStrip();
}

}  // namespace flickvane
