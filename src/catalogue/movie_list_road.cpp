#include "catalogue/movie_list_road.h"

#include "catalogue/movie_list_panel.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/guarded_fetcher.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/road_waits.h"

namespace flickvane {

// The album request and its parse, on a worker thread: a newer load (or
// closing) ends the request at once and the parse at its next entry.
MovieAlbum FetchMovieAlbum(const std::string& group, const CancelToken& load) {
  const SiteConfig& sites = Sites();
  const auto wanted = load.StillWanted();
  GuardedFetcher fetcher(HttpFetcher(), wanted);
  const std::string answer = fetcher.PostURL(MovieAlbumURL(sites.VideoNetworkURL), MovieAlbumFields(group));
  MovieAlbum album;
  if (load.Cancelled()) return album;
  album.entries = ParseMovieAlbum(answer, group, sites.VideoNetworkMobileURL, wanted);
  // An answer with no entry at all is not an album the parser can read.
  album.failure = JudgeAnswer(fetcher.LastFailure(), answer, !album.entries.empty());
  return album;
}

MovieListRoad::MovieListRoad(MovieListPanel& panel, MovieAlbumFetch fetch)
    : panel_(panel), fetch_(std::move(fetch)) {}

void MovieListRoad::LoadChosen() {
  // An installed copy starts without a sites file: the list says where it
  // goes, and "Try again" reads a file put there since.
  if (!MissingSitesFile().empty()) {
    const std::string missing = MissingSitesFile();
    if (!LoadSites(missing)) {
      MovieListPanel* panel = &panel_;
      panel_.ShowFailure(NoSitesMessage(missing), [panel] { panel->ScheduleLoad(); });
      return;
    }
    panel_.ClearFailure();
  }
  // The tick itself is no user action: the list the first show loads must
  // not end a load the user started meanwhile.
  // The list keeps its own case-insensitive order, so the lines are put in
  // sorted rather than sorted by the list control.
  order_ = SortOrderForIndex(panel_.SortIndex());
  Load(GroupForSource(panel_.SourceIndex()));
}

void MovieListRoad::Load(const std::string& group) { StartRoad(Run(group, order_, loads_.Begin())); }

QCoro::Task<> MovieListRoad::Run(std::string group, MovieSortOrder order, CancelToken load) {
  panel_.ShowWaitPanelInFront();
  panel_.ClearFailure();
  entries_.clear();
  panel_.ClearLines();
  // The fetch and parse never throw; they end early when cancelled.
  auto fetch = OffThread([fetch = fetch_, group, load] { return fetch(group, load); });
  MovieAlbum album = co_await fetch;
  // A load started while this one waited owns the list and the wait panel.
  if (load.Cancelled()) co_return;
  const std::vector<std::string> lines = MovieListLines(album.entries, order);
  entries_ = std::move(album.entries);
  panel_.AddLines(lines);
  panel_.HideWaitPanel();
  WriteLog("Inf - Movie list " + group + ": " + std::to_string(lines.size()) + " entries");
  if (album.failure == FetchFailure::None) co_return;
  // Trying again reloads the same source, as a change of choice would.
  MovieListPanel* panel = &panel_;
  panel_.ShowFailure(FailureMessage(kMovieListFailed, album.failure, kMovieListAdvice, Translate),
                     [panel] { panel->ScheduleLoad(); });
}

}  // namespace flickvane
