#include "player/display_navigation_road.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include "ads/ad_road.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/navigation_rules.h"
#include "player/now_playing.h"
#include "series/declutter.h"
#include "series/mirror_road.h"
#include "series/series_list_road.h"

namespace flickvane {
namespace {

// The display's side of a navigation decision.
class NavigationActions : public DisplayBrowserActions {
 public:
  NavigationActions(Display& display, MirrorRoad& mirrors, AdRoad& ads, CancelToken lifetime)
      : display_(display), mirrors_(mirrors), ads_(ads), lifetime_(std::move(lifetime)) {}

  void DisableLoadPanelTimer() override { display_.StopUncoverTimer(); }
  void HideAdStrip() override { display_.HideAdStrip(); }
  void ShowWaitPanelInFront() override { display_.ShowWaitPanelInFront(); }
  void HideWaitPanel() override { display_.HideWaitPanel(); }
  void ShowCover() override {
    display_.ShowCover();
    display_.RepaintCover();
  }
  void HideLoadingAd() override { display_.HideCoverAd(); }
  void NavigateAdBrowser(const std::string& address) override { ads_.ShowLoadingAd(address); }
  void Log(const std::string& line) override { WriteLog(line); }
  // The mirror loaders fetch pages and wait; they start after the engine's
  // navigation call has returned, not inside it.
  void LoadShowMirrors(const std::string& episodeAddress) override {
    Later([mirrors = &mirrors_, episodeAddress] { mirrors->LoadShows(episodeAddress); });
  }
  void LoadTopSeriesMirrors(const std::string& episodeAddress) override {
    Later([mirrors = &mirrors_, episodeAddress] { mirrors->LoadTopSeries(episodeAddress); });
  }

 private:
  // On the loop's next turn, unless the window has closed meanwhile.
  void Later(std::function<void()> work) {
    QTimer::singleShot(0, [lifetime = lifetime_, work = std::move(work)] {
      if (!lifetime.Cancelled()) work();
    });
  }

  Display& display_;
  MirrorRoad& mirrors_;
  AdRoad& ads_;
  CancelToken lifetime_;
};

// The styling of a completed page: the body settings with their wait, then
// the declutter sheet of a series site.
QCoro::Task<> StyleCompletedPageRoad(QPointer<BrowserControl> browser, CompletionPlan plan, std::string address,
                                     CancelToken lifetime) {
  if (!browser) co_return;
  CancellableDocument document(browser->Document(), lifetime);
  const WaitFunction waits = PageWaits(lifetime);
  // The blank page shows the display's own black background and needs no
  // styling; the engine never answers a call sent to a blank page that has
  // just replaced another one, which held this road for the whole limit.
  if (plan.idleStyling && address != "about:blank")
    co_await StyleCompletedPage(document, false, waits, kIdleStylingWaitMs);
  // The declutter style sheets follow the styling once the series pages are
  // in; a page that is no HTML document keeps its look.
  if (plan.topSeriesStyling) {
    co_await StyleCompletedPage(document, true, waits, kSiteStylingWaitMs);
    try {
      co_await DeclutterTopSeriesPage(document);
    } catch (const DocumentError&) {
    }
  }
  if (plan.seriesIndexStyling) {
    co_await StyleCompletedPage(document, true, waits, kSiteStylingWaitMs);
    try {
      co_await DeclutterSeriesIndexPage(document);
    } catch (const DocumentError&) {
    }
  }
}

}  // namespace

DisplayNavigationRoad::DisplayNavigationRoad(Display& display, SeriesListRoad& seriesLists, MirrorRoad& mirrors,
                                             AdRoad& ads, CancelToken lifetime)
    : display_(display), seriesLists_(seriesLists), mirrors_(mirrors), ads_(ads), lifetime_(std::move(lifetime)) {}

void DisplayNavigationRoad::BeforeNavigate(const std::string& address, bool& cancel) {
  const NavigationDecision decision =
      DecideDisplayNavigation(address, NavigationFragmentsFrom(Sites()), display_.CoverWidth());
  NavigationActions actions(display_, mirrors_, ads_, lifetime_);
  cancel = ApplyNavigationDecision(decision, address, actions);
}

void DisplayNavigationRoad::NavigateComplete(const std::string& address) {
  // A listing that failed is told before the page is styled.
  seriesLists_.PageLoaded(address);
  const CompletionPlan plan =
      PlanDisplayNavigateComplete(address, NavigationFragmentsFrom(Sites()), seriesLists_.PagesOpened());
  display_.RestartUncoverTimer(static_cast<int>(plan.loadPanelIntervalMs));
  if (plan.enableTimerMovies) display_.SchedulePlayerStyling();
  StartRoad(StyleCompletedPageRoad(&display_.Browser(), plan, address, lifetime_));
}

void StopDisplay(Display& display, NowPlaying& now) {
  now.PlaybackStopped = true;
  display.HideWaitPanel();
  display.ShowLogo();
  display.ShowCover();
  display.RepaintCover();
  display.Browser().Navigate("about:blank");
  display.SetCaption("Flickvane");
}

}  // namespace flickvane
