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

// Every completed page, frames included, is restyled, but adPanelTimer is armed only when the
// address contains ProductServerURL + "/lmvo_ad"; its tick then shows coverAdPanel.
void MainWindow::CoverAdBrowserNavigateComplete(const std::string& address) {
  StyleAdPage(coverAdBrowser);
  if (CompletesLoadingAdPage(address, Sites().ProductServerURL)) adPanelTimer->start();
}

void MainWindow::AdPanelTimerFired() {
  // Stopping before the show makes each arming show the cover ad once.
  adPanelTimer->stop();
  coverAdPanel->show();
}

void MainWindow::RestartAdStrip() {
  // The first reload comes after 40 000 ms; each later tick sets 360 250 ms.
  adStripTimer->setInterval(static_cast<int>(kAdStripFirstReloadMs));
  adStripTimer->start();
  RefreshMovieAd();
}

void MainWindow::AdStripTimerFired() {
  // A hidden strip stops the timer until RestartAdStrip runs again; a visible one reloads.
  const AdStripTick tick = DecideAdStripTick(!adStripPanel->isHidden());
  if (tick.disableTimer) {
    adStripTimer->stop();
    return;
  }
  if (tick.reload) RefreshMovieAd();
  adStripTimer->setInterval(static_cast<int>(tick.nextIntervalMs));
}

void MainWindow::RefreshMovieAd() {
  // The blank page clears the previous ad; then 700 px of width gives lmvo_ad10.html and 800 px
  // gives lmvo_ad11.html.
  stripAdBrowser->Navigate("about:blank");
  stripAdBrowser->Navigate(AdPageAddress(Sites().ProductServerURL, adStripPanel->width()));
}

void MainWindow::StripAdBrowserBeforeNavigate(const std::string& /*address*/, bool& cancel) {
  // The restyle waits for the page's answer, so it runs after the engine's
  // navigation call has returned.
  cancel = AdStripBeforeNavigate([this] {
    QMetaObject::invokeMethod(
        this, [this] { StyleAdPage(stripAdBrowser); }, Qt::QueuedConnection);
  });
}

void MainWindow::StripAdBrowserNavigateComplete(const std::string& /*address*/) {
  StyleAdPage(stripAdBrowser);
}

void MainWindow::AdStripResized() {
  // An 800 px strip and a 730 px ad give a left of 400 - 365 = 35.
  stripAdPanel->move(CentredLeft(adStripPanel->width(), stripAdPanel->width()), stripAdPanel->y());
}

namespace {
QCoro::Task<> StyleAdPageRoad(QPointer<BrowserControl> browser, CancelToken lifetime) {
  if (!browser) co_return;
  CancellableDocument document(browser->Document(), lifetime);
  co_await flickvane::StyleAdPage(document);
}
}  // namespace

void MainWindow::StyleAdPage(BrowserControl* browser) {
  // The road checks its QPointer again, since the browser may be gone by the time it runs.
  if (browser) StartRoad(StyleAdPageRoad(browser, Lifetime()));
}

}  // namespace flickvane
