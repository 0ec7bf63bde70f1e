// A double click on a line of the " Movies " tab plays that movie.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "catalogue/movie_playback.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"

namespace flickvane {
namespace {

// "Try again" plays the line where it is now (a list load may have moved it),
// or nothing when it has gone.
void PlayMovieAgain(TMovie_Main& w, const std::string& selected) {
  const auto found = w.chlist->findItems(QString::fromStdString(selected), Qt::MatchExactly);
  if (found.isEmpty()) return;
  w.chlist->setCurrentItem(found.first());
  found.first()->setSelected(true);
  w.chlistDblClick();
}

// The movie's pages, fetched on a worker thread; a cancelled load ends its
// request at once and logs nothing more.
MoviePlayback FetchMoviePlayback(const std::vector<Tmovie_channel>& entries, const std::string& selected,
                                 const std::string& watching, const CancelToken& load) {
  const auto wanted = [load] { return !load.Cancelled(); };
  GuardedFetcher fetcher(HttpFetcher(), wanted, WaitedLoadDeadline());
  const LogSink log = [&load](const std::string& line) {
    if (!load.Cancelled()) WriteLog(line);
  };
  return ResolveMoviePlayback(fetcher, entries, selected, watching, Sites().ProductHomePage, log);
}

QCoro::Task<> PlayMovieRoad(TMovie_Main& w, std::string selected, CancelToken load) {
  w.DisplayFailure->Clear();
  w.state.PlaybackStopped = false;
  w.Panel6->show();
  try {
    w.WebBrowser1->SetSilent(true);
  } catch (...) {
  }
  w.Image1->hide();
  w.Wait_Panel2->show();
  w.Wait_Panel2->raise();
  w.WebBrowser1->Navigate("about:blank");
  const bool blankShown = co_await Sleep(80, load);
  if (!blankShown) co_return;

  // A copy: a list load may replace the entries while the pages are fetched.
  const std::vector<Tmovie_channel> entries = w.MovieEntries;
  const std::string watching = Translate("Watching");
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread(
      [entries, selected, watching, load] { return FetchMoviePlayback(entries, selected, watching, load); });
  const MoviePlayback playback = co_await work;
  if (load.Cancelled()) co_return;
  if (playback.file.failure != FetchFailure::None) {
    // Nothing to play: the cover says why, with the same movie one click away.
    // The blank page's load timer may have lifted the cover meanwhile.
    w.state.PlaybackStopped = true;
    w.load_panel->stop();
    w.Wait_Panel2->hide();
    w.AdPanel->hide();
    w.Panel22->hide();
    w.Image1->show();
    w.Panel6->show();
    TMovie_Main* window = &w;
    w.DisplayFailure->Show(FailureMessage(kMovieFailed, playback.file.failure, kMovieAdvice, Translate),
                           [window, selected] { PlayMovieAgain(*window, selected); });
    co_return;
  }
  const std::string& file = playback.file.fileAddress;
  WriteMoviePlayerPage(file, playback.file.imageAddress, "");
  w.state.CurrentVideoAddress = file;
  w.state.CurrentResumeKey = playback.file.pageAddress;
  WriteLog(file);
  PreparePlayerMemory(*w.WebBrowser1, w.state.LanguageName, w.state.CurrentResumeKey);
  const bool pageShown = co_await ShowPlayerPage(*w.WebBrowser1, kMovieBufferName, load);
  if (!pageShown) co_return;

  w.setWindowTitle(QString::fromStdString(playback.caption));
  w.state.ShareText = playback.shareText;
  w.timer_wait->start(5000);
  w.Wait_Panel2->show();
  w.RestartAdStrip();
}

}  // namespace

void TMovie_Main::chlistDblClick() {
  Panel22->hide();
  JvLabel5->setText(QString::fromStdString(Translate("Loading stream")));
  const QList<QListWidgetItem*> selection = chlist->selectedItems();
  if (chlist->count() == 0 || selection.isEmpty()) return;
  // Newest wins: a later double click, Stop, a source change or closing
  // cancels this load; it stops at its next wait without touching the window.
  StartRoad(PlayMovieRoad(*this, selection.first()->text().toStdString(), BeginDisplayLoad()));
}

}  // namespace flickvane
