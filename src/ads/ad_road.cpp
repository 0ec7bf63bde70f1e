#include "ads/ad_road.h"

#include <QPointer>

#include "ads/ad_area.h"
#include "ads/ad_panels.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"

namespace flickvane {
namespace {

QCoro::Task<> StyleAdPageRoad(QPointer<BrowserControl> browser, CancelToken lifetime) {
  if (!browser) co_return;
  CancellableDocument document(browser->Document(), lifetime);
  co_await flickvane::StyleAdPage(document);
}

// The blank page before an ad clears the ad shown before it. A browser that
// has shown nothing yet has nothing to clear, and there the blank page would
// start a render process for this browser alone, which its ad would then keep
// instead of joining the process that already runs the ad site's pages.
void NavigateAdBrowser(BrowserControl& browser, const std::string& address) {
  if (address == "about:blank" && !browser.HasPage()) return;
  browser.Navigate(address);
}

}  // namespace

AdRoad::AdRoad(AdArea& area, CancelToken lifetime, QObject* timerOwner)
    : area_(area),
      lifetime_(std::move(lifetime)),
      coverAdTimer_(new QTimer(timerOwner)),
      stripTimer_(new QTimer(timerOwner)) {
  coverAdTimer_->setObjectName(QStringLiteral("AdPanelTimer"));
  coverAdTimer_->setInterval(static_cast<int>(kAdPanelTimerMs));
  stripTimer_->setObjectName(QStringLiteral("Timer_movie_ads"));
  stripTimer_->setInterval(3500);
  QObject::connect(coverAdTimer_, &QTimer::timeout, [this] {
    coverAdTimer_->stop();
    area_.ShowCoverAd();
  });
  QObject::connect(stripTimer_, &QTimer::timeout, [this] { StripTick(); });
}

// The timers go with the road, not later with their owner.
AdRoad::~AdRoad() {
  delete coverAdTimer_;
  delete stripTimer_;
}

void AdRoad::ShowLoadingAd(const std::string& address) { NavigateAdBrowser(area_.CoverAdBrowser(), address); }

void AdRoad::CoverAdLoaded(const std::string& address) {
  StyleAdPage(area_.CoverAdBrowser());
  if (CompletesLoadingAdPage(address, Sites().ProductServerURL)) coverAdTimer_->start();
}

void AdRoad::RestartStrip() {
  stripTimer_->setInterval(static_cast<int>(kAdStripFirstReloadMs));
  stripTimer_->start();
  RefreshStrip();
}

void AdRoad::StripTick() {
  const AdStripTick tick = DecideAdStripTick(area_.StripShown());
  if (tick.disableTimer) {
    stripTimer_->stop();
    return;
  }
  if (tick.reload) RefreshStrip();
  stripTimer_->setInterval(static_cast<int>(tick.nextIntervalMs));
}

void AdRoad::RefreshStrip() {
  NavigateAdBrowser(area_.StripAdBrowser(), "about:blank");
  area_.StripAdBrowser().Navigate(AdPageAddress(Sites().ProductServerURL, area_.StripWidth()));
}

void AdRoad::StripBeforeNavigate(bool& cancel) {
  // The restyle waits for the page's answer, so it runs after the engine's
  // navigation call has returned.
  cancel = AdStripBeforeNavigate([this] {
    QTimer::singleShot(0, [this, lifetime = lifetime_] {
      if (!lifetime.Cancelled()) StyleAdPage(area_.StripAdBrowser());
    });
  });
}

void AdRoad::StripLoaded() { StyleAdPage(area_.StripAdBrowser()); }

void AdRoad::Close() {
  coverAdTimer_->stop();
  stripTimer_->stop();
}

void AdRoad::StyleAdPage(BrowserControl& browser) { StartRoad(StyleAdPageRoad(&browser, lifetime_)); }

}  // namespace flickvane
