// An episode link clicked on a series page: its mirrors fill the group's
// combo and mirror 1 starts.
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/now_playing.h"
#include "player/prompts.h"
#include "series/mirror_lists.h"
#include "series/mirror_road.h"
#include "series/series_lists.h"

namespace flickvane {

MirrorRoad::MirrorRoad(Display& display, SeriesTab& tab, Prompts& prompts, NowPlaying& now,
                       NewestLoad& displayLoads, BrowserControl& scriptRunner, const std::string& languageName,
                       CancelToken lifetime)
    : display_(display),
      tab_(tab),
      prompts_(prompts),
      now_(now),
      displayLoads_(displayLoads),
      scriptRunner_(scriptRunner),
      languageName_(languageName),
      lifetime_(std::move(lifetime)) {}

void MirrorRoad::LoadTopSeries(const std::string& episodeAddress) {
  StartRoad(LoadTopSeriesRun(episodeAddress, displayLoads_.Begin()));
}

void MirrorRoad::LoadShows(const std::string& episodeAddress) {
  StartRoad(LoadShowsRun(episodeAddress, displayLoads_.Begin()));
}

// The mirrors become the road's list and the combo's items in one step, so
// both always describe the same episode.
void MirrorRoad::ShowMirrors(SeriesGroup group, std::vector<std::string> addresses) {
  addresses_ = std::move(addresses);
  std::vector<std::string> labels;
  labels.reserve(addresses_.size());
  for (std::size_t i = 0; i < addresses_.size(); ++i) labels.push_back(MirrorLabel(i + 1));
  tab_.ShowMirrors(group, labels);
}

void MirrorRoad::SetEpisodeCaption(const std::string& title) {
  const std::string watching = Translate("Watching");
  display_.SetCaption(EpisodeCaption(watching, title));
  now_.ShareText = EpisodeShareText(watching, title, Sites().ProductHomePage);
}

// The episode's mirrors are on their way: the wait panel over the listing.
void MirrorRoad::ShowEpisodeWait() {
  tab_.ClearFailure();
  display_.ClearFailure();
  display_.SetWaitCaption(Translate("Loading TV Show"));
  display_.HideLogo();
  display_.ShowCover();
  display_.ShowWaitPanelInFront();
}

// True when the episode has something to play. Otherwise the listing comes
// back, so another episode is one click away, the caption stays, and the
// series tab says why: the page or link list failed (with "Try again"), or
// it names no mirror a resolver knows.
bool MirrorRoad::EpisodeHasMirrors(const EpisodeMirrors& episode, std::function<void()> retry) {
  if (!episode.addresses.empty()) return true;
  display_.HideWaitPanel();
  display_.HideCover();
  if (episode.failure == FetchFailure::None)
    tab_.ShowFailure(FailureMessage(kNothingToPlay, FetchFailure::None, kNothingToPlayAdvice, Translate), {});
  else
    tab_.ShowFailure(FailureMessage(kEpisodeFailed, episode.failure, kEpisodeAdvice, Translate),
                     std::move(retry));
  return false;
}

QCoro::Task<> MirrorRoad::LoadTopSeriesRun(std::string episodeAddress, CancelToken load) {
  ShowEpisodeWait();
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  const std::vector<std::string> filter = ActiveMirrorFilterWords(Sites());
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([episodeAddress, filter, load] {
    GuardedFetcher fetcher(HttpFetcher(), load.StillWanted(), WaitedLoadDeadline());
    return FetchTopSeriesMirrors(fetcher, episodeAddress, filter, load.StillWanted());
  });
  const EpisodeMirrors episode = co_await work;
  if (episode.abandoned || load.Cancelled()) co_return;
  if (!EpisodeHasMirrors(episode, [this, episodeAddress] { LoadTopSeries(episodeAddress); })) {
    addresses_.clear();
    tab_.ShowNoMirrors(SeriesGroup::TopSeries);
    tab_.EnableMirrors(SeriesGroup::TopSeries);
    co_return;
  }
  now_.CurrentResumeKey = episodeAddress;
  now_.CurrentTitle = episode.title;
  now_.CurrentOrigin = PlayedFrom::TopSeries;
  ShowMirrors(SeriesGroup::TopSeries, episode.addresses);

  try {
    tab_.ChooseMirror(SeriesGroup::TopSeries, 0);
    tab_.EnableMirrors(SeriesGroup::TopSeries);
    co_await PlayChosen(SeriesGroup::TopSeries, load);
    // Mirror 1 waited for the network; a newer action now owns the window.
    if (load.Cancelled()) co_return;
    SetEpisodeCaption(episode.title);
  } catch (const RoadCancelled&) {
    co_return;
  } catch (...) {
    if (load.Cancelled()) co_return;
    prompts_.Inform(kNoValidMirrorMessage);
  }
  if (!load.Cancelled() && addresses_.empty()) tab_.ShowNoMirrors(SeriesGroup::TopSeries);
}

QCoro::Task<> MirrorRoad::LoadShowsRun(std::string episodeAddress, CancelToken load) {
  WriteLog(kSearchingMirrorsLog);
  ShowEpisodeWait();
  const SiteConfig& sites = Sites();
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  const std::vector<std::string> filter = ActiveMirrorFilterWords(sites);
  const std::string indexURL = sites.SeriesIndexURL;
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([episodeAddress, indexURL, filter, load] {
    GuardedFetcher fetcher(HttpFetcher(), load.StillWanted(), WaitedLoadDeadline());
    return FetchShowMirrors(fetcher, episodeAddress, indexURL, filter, load.StillWanted());
  });
  const EpisodeMirrors episode = co_await work;
  if (episode.abandoned || load.Cancelled()) co_return;
  // The referer of this episode's link pages, kept with its mirrors.
  showEpisodeAddress_ = episodeAddress;
  if (!EpisodeHasMirrors(episode, [this, episodeAddress] { LoadShows(episodeAddress); })) {
    addresses_.clear();
    tab_.ShowNoMirrors(SeriesGroup::Shows);
    tab_.EnableMirrors(SeriesGroup::Shows);
    co_return;
  }
  now_.CurrentResumeKey = episodeAddress;
  now_.CurrentTitle = episode.title;
  now_.CurrentOrigin = PlayedFrom::Shows;
  ShowMirrors(SeriesGroup::Shows, episode.addresses);

  try {
    tab_.ChooseMirror(SeriesGroup::Shows, 0);
    tab_.EnableMirrors(SeriesGroup::Shows);
    co_await PlayChosen(SeriesGroup::Shows, load);
  } catch (const RoadCancelled&) {
    co_return;
  } catch (...) {
    // A mirror that fails to start leaves its entries for the user to choose.
  }
  if (load.Cancelled()) co_return;
  try {
    SetEpisodeCaption(episode.title);
  } catch (...) {
    prompts_.Inform(kNoValidMirrorMessage);
  }
  if (addresses_.empty()) tab_.ShowNoMirrors(SeriesGroup::Shows);
}

}  // namespace flickvane
