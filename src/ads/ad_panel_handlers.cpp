// The loading ad on the display cover and the ad strip under the display.
#include <QFrame>
#include <QTimer>

#include "ads/ad_panels.h"
#include "app/ui/main_window.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"

namespace flickvane {

void MainWindow::CoverAdBrowserNavigateComplete(const std::string& address) {
  StyleAdPage(coverAdBrowser);
  if (CompletesLoadingAdPage(address, Sites().ProductServerURL)) adPanelTimer->start();
}

void MainWindow::AdPanelTimerFired() {
  adPanelTimer->stop();
  coverAdPanel->show();
}

void MainWindow::RestartAdStrip() {
  adStripTimer->setInterval(static_cast<int>(kAdStripFirstReloadMs));
  adStripTimer->start();
  RefreshMovieAd();
}

void MainWindow::AdStripTimerFired() {
  const AdStripTick tick = DecideAdStripTick(!adStripPanel->isHidden());
  if (tick.disableTimer) {
    adStripTimer->stop();
    return;
  }
  if (tick.reload) RefreshMovieAd();
  adStripTimer->setInterval(static_cast<int>(tick.nextIntervalMs));
}

void MainWindow::RefreshMovieAd() {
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
  stripAdPanel->move(CentredLeft(adStripPanel->width(), stripAdPanel->width()), stripAdPanel->y());
}

void MainWindow::StyleAdPage(BrowserControl* browser) {
  if (browser) flickvane::StyleAdPage(browser->Document());
}

}  // namespace flickvane
