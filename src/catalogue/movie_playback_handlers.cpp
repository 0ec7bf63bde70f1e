// A double click on a line of the " Movies " tab plays that movie.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "app/failure_texts.h"
#include "app/translate.h"
#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "catalogue/movie_playback.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "net/wait.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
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

}  // namespace

void MainWindow::MovieListDoubleClicked() {
  adStripPanel->hide();
  waitTitleLabel->setText(QString::fromStdString(Translate("Loading stream")));
  const QList<QListWidgetItem*> selection = movieList->selectedItems();
  if (movieList->count() == 0 || selection.isEmpty()) return;
  const std::string selected = selection.first()->text().toStdString();

  // Newest wins: a later double click, Stop, a source change or closing
  // makes this load give up after whatever it is waiting for, without
  // touching the window.
  const unsigned load = BeginDisplayLoad();
  const auto current = [this, load] { return DisplayLoadCurrent(load); };
  displayFailure->Clear();

  state.PlaybackStopped = false;
  coverPanel->show();
  try {
    displayBrowser->SetSilent(true);
  } catch (...) {
  }
  logoLabel->hide();
  waitPanel->show();
  waitPanel->raise();
  displayBrowser->Navigate("about:blank");
  WaitWithMessages(80);
  if (!current()) return;

  // A copy: a list load may replace the entries while the pages are fetched.
  const std::vector<Tmovie_channel> entries = movieEntries;
  const std::string watching = Translate("Watching");
  GuardedFetcher fetcher(HttpFetcher(), current, WaitedLoadDeadline());
  const LogSink log = [&current](const std::string& line) {
    if (current()) WriteLog(line);
  };
  const MoviePlayback playback =
      ResolveMoviePlayback(fetcher, entries, selected, watching, Sites().ProductHomePage, log);
  if (!current()) return;
  if (playback.file.failure != FetchFailure::None) {
    // Nothing to play: the cover says why, with the same movie one click away.
    // The blank page's load timer may have lifted the cover meanwhile.
    state.PlaybackStopped = true;
    uncoverTimer->stop();
    waitPanel->hide();
    coverAdPanel->hide();
    adStripPanel->hide();
    logoLabel->show();
    coverPanel->show();
    displayFailure->Show(FailureMessage(kMovieFailed, playback.file.failure, kMovieAdvice, Translate),
                         [this, selected] { PlayMovieAgain(*this, selected); });
    return;
  }
  const std::string& file = playback.file.fileAddress;
  WriteMoviePlayerPage(file, playback.file.imageAddress, "");
  state.CurrentVideoAddress = file;
  state.CurrentResumeKey = playback.file.pageAddress;
  WriteLog(file);
  PreparePlayerMemory(*displayBrowser, state.LanguageName, state.CurrentResumeKey);
  ShowPlayerPage(*displayBrowser, kMovieBufferName);
  if (!current()) return;

  setWindowTitle(QString::fromStdString(playback.caption));
  state.ShareText = playback.shareText;
  waitPanelTimer->start(5000);
  waitPanel->show();
  RestartAdStrip();
}

}  // namespace flickvane
