// The " Movies " tab: source and sort choosers, the load timer and the load.
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QTimer>

#include "app/failure_texts.h"
#include "app/translate.h"
#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "catalogue/movie_list.h"
#include "net/fetch_failure.h"
#include "net/guarded_fetcher.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "net/wait.h"

namespace flickvane {

void MainWindow::MovieSortChanged() {
  // A change of order by the user ends a movie that is still loading.
  BeginDisplayLoad();
  loadListTimer->start();
}

void MainWindow::LoadListTimerFired() {
  loadListTimer->stop();
  // The tick itself is no user action: the list the first show loads must
  // not end a load the user started meanwhile.
  // The list keeps its own case-insensitive order, so the lines are put in
  // sorted rather than sorted by the list control.
  movieListOrder_ = SortOrderForIndex(movieSortCombo->currentIndex());
  LoadMovieList(GroupForSource(movieSourceCombo->currentIndex()));
}

void MainWindow::LoadMovieList(const std::string& group) {
  const unsigned generation = ++movieLoadGeneration_;
  const auto current = [this, generation] { return generation == movieLoadGeneration_ && !Closing(); };
  movieListWaitPanel->show();
  movieListWaitPanel->raise();
  movieListFailure->Clear();
  ClearMovieEntries();
  movieList->clear();
  FetchFailure failure = FetchFailure::None;
  try {
    const SiteConfig& sites = Sites();
    // A newer load (or closing) also ends this one's request at once.
    GuardedFetcher fetcher(HttpFetcher(), current);
    const std::string answer = fetcher.PostURL(MovieAlbumURL(sites.VideoNetworkURL), MovieAlbumFields(group));
    // A load started while this one waited owns the list and the wait panel.
    if (!current()) return;
    std::vector<Tmovie_channel> entries =
        ParseMovieAlbum(answer, group, sites.VideoNetworkMobileURL, [&current] {
          ProcessMessages();
          return current();
        });
    if (!current()) return;
    // An answer with no entry at all is not an album the parser can read.
    failure = JudgeAnswer(fetcher.LastFailure(), answer, !entries.empty());
    const std::vector<std::string> lines = MovieListLines(entries, movieListOrder_);
    movieEntries = std::move(entries);
    for (const std::string& line : lines) movieList->addItem(QString::fromStdString(line));
  } catch (...) {
    if (current()) movieListWaitPanel->hide();
    throw;
  }
  movieListWaitPanel->hide();
  if (failure == FetchFailure::None) return;
  // Trying again reloads the same source, as a change of choice would.
  movieListFailure->Show(FailureMessage(kMovieListFailed, failure, kMovieListAdvice, Translate),
                         [this] { loadListTimer->start(); });
}

void MainWindow::ClearMovieEntries() { movieEntries.clear(); }

}  // namespace flickvane
