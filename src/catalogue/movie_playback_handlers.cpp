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
void PlayMovieAgain(MainWindow& w, const std::string& selected) {
  const auto found = w.movieList->findItems(QString::fromStdString(selected), Qt::MatchExactly);
  if (found.isEmpty()) return;
  w.movieList->setCurrentItem(found.first());
  found.first()->setSelected(true);
  w.MovieListDoubleClicked();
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

QCoro::Task<> PlayMovieRoad(MainWindow& w, std::string selected, CancelToken load) {
  w.displayFailure->Clear();
  w.state.PlaybackStopped = false;
  w.coverPanel->show();
  try {
    w.displayBrowser->SetSilent(true);
  } catch (...) {
  }
  w.logoLabel->hide();
  w.waitPanel->show();
  w.waitPanel->raise();
  w.displayBrowser->Navigate("about:blank");
  const bool blankShown = co_await Sleep(80, load);
  if (!blankShown) co_return;

  // A copy: a list load may replace the entries while the pages are fetched.
  const std::vector<Tmovie_channel> entries = w.movieEntries;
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
    w.uncoverTimer->stop();
    w.waitPanel->hide();
    w.coverAdPanel->hide();
    w.adStripPanel->hide();
    w.logoLabel->show();
    w.coverPanel->show();
    MainWindow* window = &w;
    w.displayFailure->Show(FailureMessage(kMovieFailed, playback.file.failure, kMovieAdvice, Translate),
                           [window, selected] { PlayMovieAgain(*window, selected); });
    co_return;
  }
  const std::string& file = playback.file.fileAddress;
  WriteMoviePlayerPage(file, playback.file.imageAddress, "");
  w.state.CurrentVideoAddress = file;
  w.state.CurrentResumeKey = playback.file.pageAddress;
  WriteLog(file);
  PreparePlayerMemory(*w.displayBrowser, w.state.LanguageName, w.state.CurrentResumeKey);
  const bool pageShown = co_await ShowPlayerPage(*w.displayBrowser, kMovieBufferName, load);
  if (!pageShown) co_return;

  w.setWindowTitle(QString::fromStdString(playback.caption));
  w.state.ShareText = playback.shareText;
  w.waitPanelTimer->start(5000);
  w.waitPanel->show();
  w.RestartAdStrip();
}

}  // namespace

void MainWindow::MovieListDoubleClicked() {
  adStripPanel->hide();
  waitTitleLabel->setText(QString::fromStdString(Translate("Loading stream")));
  const QList<QListWidgetItem*> selection = movieList->selectedItems();
  if (movieList->count() == 0 || selection.isEmpty()) return;
  // Newest wins: a later double click, Stop, a source change or closing
  // cancels this load; it stops at its next wait without touching the window.
  StartRoad(PlayMovieRoad(*this, selection.first()->text().toStdString(), BeginDisplayLoad()));
}

}  // namespace flickvane
