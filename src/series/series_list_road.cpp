#include "series/series_list_road.h"

#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/http_session.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/browser_scripts.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/now_playing.h"
#include "series/series_tab.h"

namespace flickvane {
namespace {

std::string HostOf(const std::string& address) {
  const size_t start = address.find("://");
  if (start == std::string::npos) return {};
  const size_t end = address.find_first_of("/?#", start + 3);
  return address.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

}  // namespace

SeriesListRoad::SeriesListRoad(Display& display, SeriesTab& tab, NowPlaying& now, NewestLoad& displayLoads)
    : display_(display), tab_(tab), now_(now), displayLoads_(displayLoads) {
  deadline_.setSingleShot(true);
  QObject::connect(&deadline_, &QTimer::timeout, [this] { GiveUp(FetchFailure::NoAnswer); });
}

SeriesListRoad::~SeriesListRoad() { *alive_ = false; }

// The three list operations share one road; the differences are by list.
void SeriesListRoad::Open(SeriesList list) {
  std::string searchText;
  if (list == SeriesList::Search) {
    searchText = TrimSearchText(tab_.SearchText());
    tab_.SetSearchText(searchText);
    if (searchText.empty()) return;
  }
  StartRoad(Run(list, searchText, displayLoads_.Begin()));
}

QCoro::Task<> SeriesListRoad::Run(SeriesList list, std::string searchText, CancelToken load) {
  display_.ClearFailure();
  tab_.ClearFailure();
  display_.SetWaitCaption(Translate(SeriesListWaitText(list)));
  try {
    display_.Browser().SetSilent(true);
  } catch (...) {
  }
  display_.HideLogo();
  now_.PlaybackStopped = false;
  display_.HideAdStrip();
  display_.ShowWaitPanelInFront();
  display_.Browser().Navigate("about:blank");
  // A newer action during the wait owns the display now.
  const bool wanted = co_await Sleep(kBlankPageWaitMs, load);
  if (!wanted) co_return;
  display_.StopUncoverTimer();
  display_.ShowWaitPanelInFront();
  pagesOpened_ = true;
  if (list != SeriesList::Search) {
    tab_.ShowNoMirrors(SeriesGroup::TopSeries);
    tab_.ShowNoMirrors(SeriesGroup::Shows);
  }
  const SiteConfig& sites = Sites();
  const std::string address = SeriesListAddress(list, sites.TopSeriesURL, sites.SeriesIndexURL, searchText);
  WatchListing(load, list, address);
  display_.Browser().Navigate(address);
  if (list != SeriesList::Search) {
    const std::string watching = Translate("Watching");
    display_.SetCaption(SeriesListCaption(list, watching));
    now_.ShareText = SeriesListShareText(list, watching, sites.ProductHomePage);
  }
  display_.RestartAdStrip();
}

void SeriesListRoad::WatchListing(CancelToken load, SeriesList list, const std::string& address) {
  watched_ = load;
  ++started_;
  watchedList_ = list;
  watchedHost_ = HostOf(address);
  deadline_.start(static_cast<int>(DefaultFetchLimits().pageDeadlineMs));
}

void SeriesListRoad::PageLoaded(const std::string& address) {
  if (!deadline_.isActive()) return;
  if (watched_.Cancelled()) {
    deadline_.stop();
    return;
  }
  // The blank page before the listing, and frames from elsewhere, are not it.
  if (HostOf(address) != watchedHost_) return;
  const BrowserControl::LoadOutcome& outcome = display_.Browser().LastLoad();
  if (outcome.address != address) return;
  const FetchFailure failure = FailureOfPageLoad(outcome.failed, outcome.httpStatus, outcome.networkError);
  if (failure != FetchFailure::None) {
    GiveUp(failure);
    return;
  }
  // Loaded is not yet a listing: an empty answer or random bytes load
  // fine. The page says what it holds; until it has, the deadline stands.
  const unsigned started = started_;
  std::weak_ptr<bool> alive = alive_;
  display_.Browser().RunScriptLater(scripts::PageSummary(), [this, alive, started](const std::string& summary) {
    if (alive.expired() || started != started_ || !deadline_.isActive()) return;
    deadline_.stop();
    const FetchFailure contents = JudgeListingPage(summary);
    if (contents != FetchFailure::None) GiveUp(contents);
  });
}

void SeriesListRoad::GiveUp(FetchFailure failure) {
  deadline_.stop();
  if (watched_.Cancelled()) return;
  // The engine's navigation ends too, with whatever connection it holds.
  displayLoads_.Begin();
  now_.PlaybackStopped = true;  // the cover stays until a new load
  display_.Browser().Navigate("about:blank");
  display_.HideWaitPanel();
  display_.HideCoverAd();  // the loading ad belongs to the wait
  display_.ShowLogo();
  display_.ShowCover();
  // Nothing is being watched: the caption says so, as after Stop.
  display_.SetCaption("Flickvane");
  const SeriesList list = watchedList_;
  display_.ShowFailure(FailureMessage(kListingFailed, failure, kListingAdvice, Translate),
                       [this, list] { Open(list); });
}

}  // namespace flickvane
