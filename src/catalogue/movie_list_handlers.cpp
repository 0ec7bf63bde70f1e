// The " Movies " tab: source and sort choosers, the load timer and the load.
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QTimer>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "catalogue/movie_list.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/fetch_failure.h"
#include "net/guarded_fetcher.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/qt/road_waits.h"

namespace flickvane {
namespace {

struct MovieAlbum {
  std::vector<Tmovie_channel> entries;
  FetchFailure failure = FetchFailure::None;
};

// The album request and its parse, on a worker thread: a newer load (or
// closing) ends the request at once and the parse at its next entry.
MovieAlbum FetchMovieAlbum(const std::string& group, const CancelToken& load) {
  const SiteConfig& sites = Sites();
  const auto wanted = [load] { return !load.Cancelled(); };
  GuardedFetcher fetcher(HttpFetcher(), wanted);
  const std::string answer = fetcher.PostURL(MovieAlbumURL(sites.VideoNetworkURL), MovieAlbumFields(group));
  MovieAlbum album;
  if (load.Cancelled()) return album;
  album.entries = ParseMovieAlbum(answer, group, sites.VideoNetworkMobileURL, wanted);
  // An answer with no entry at all is not an album the parser can read.
  album.failure = JudgeAnswer(fetcher.LastFailure(), answer, !album.entries.empty());
  return album;
}

QCoro::Task<> LoadMovieListRoad(MainWindow& w, std::string group, MovieSortOrder order, CancelToken load) {
  w.movieListWaitPanel->show();
  w.movieListWaitPanel->raise();
  w.movieListFailure->Clear();
  w.ClearMovieEntries();
  w.movieList->clear();
  // The fetch and parse never throw; they end early when cancelled.
  auto fetch = OffThread([group, load] { return FetchMovieAlbum(group, load); });
  MovieAlbum album = co_await fetch;
  // A load started while this one waited owns the list and the wait panel.
  if (load.Cancelled()) co_return;
  const std::vector<std::string> lines = MovieListLines(album.entries, order);
  w.movieEntries = std::move(album.entries);
  for (const std::string& line : lines) w.movieList->addItem(QString::fromStdString(line));
  w.movieListWaitPanel->hide();
  if (album.failure == FetchFailure::None) co_return;
  // Trying again reloads the same source, as a change of choice would.
  MainWindow* window = &w;
  w.movieListFailure->Show(FailureMessage(kMovieListFailed, album.failure, kMovieListAdvice, Translate),
                           [window] { window->loadListTimer->start(); });
}

}  // namespace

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
  StartRoad(LoadMovieListRoad(*this, group, movieListOrder_, BeginMovieListLoad()));
}

void MainWindow::ClearMovieEntries() { movieEntries.clear(); }

}  // namespace flickvane
