// The loading ad on the display cover and the ad strip under the display.
#include <QFrame>
#include <QPointer>
#include <QTimer>

#include "ads/ad_panels.h"
#include "app/ui/main_window.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"

namespace flickvane {

void TMovie_Main::AdBrowserNavigateComplete2(const std::string& address) {
  StyleAdPage(AdBrowser);
  if (CompletesLoadingAdPage(address, Sites().ProductServerURL)) AdPanelTimer->start();
}

void TMovie_Main::AdPanelTimerTimer() {
  AdPanelTimer->stop();
  AdPanel->show();
}

void TMovie_Main::RestartAdStrip() {
  Timer_movie_ads->setInterval(static_cast<int>(kAdStripFirstReloadMs));
  Timer_movie_ads->start();
  RefreshMovieAd();
}

void TMovie_Main::Timer_movie_adsTimer() {
  const AdStripTick tick = DecideAdStripTick(!Panel22->isHidden());
  if (tick.disableTimer) {
    Timer_movie_ads->stop();
    return;
  }
  if (tick.reload) RefreshMovieAd();
  Timer_movie_ads->setInterval(static_cast<int>(tick.nextIntervalMs));
}

void TMovie_Main::RefreshMovieAd() {
  AdBrowser_Movie->Navigate("about:blank");
  AdBrowser_Movie->Navigate(AdPageAddress(Sites().ProductServerURL, Panel22->width()));
}

void TMovie_Main::AdBrowser_MovieBeforeNavigate2(const std::string& /*address*/, bool& cancel) {
  // The restyle waits for the page's answer, so it runs after the engine's
  // navigation call has returned.
  cancel = AdStripBeforeNavigate([this] {
    QMetaObject::invokeMethod(
        this, [this] { StyleAdPage(AdBrowser_Movie); }, Qt::QueuedConnection);
  });
}

void TMovie_Main::AdBrowser_MovieNavigateComplete2(const std::string& /*address*/) {
  StyleAdPage(AdBrowser_Movie);
}

void TMovie_Main::Panel22Resize() {
  AdPanel_Movie->move(CentredLeft(Panel22->width(), AdPanel_Movie->width()), AdPanel_Movie->y());
}

namespace {
QCoro::Task<> StyleAdPageRoad(QPointer<BrowserControl> browser, CancelToken lifetime) {
  if (!browser) co_return;
  CancellableDocument document(browser->Document(), lifetime);
  co_await flickvane::StyleAdPage(document);
}
}  // namespace

void TMovie_Main::StyleAdPage(BrowserControl* browser) {
  if (browser) StartRoad(StyleAdPageRoad(browser, Lifetime()));
}

}  // namespace flickvane
