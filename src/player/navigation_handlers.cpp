// Events of the display browser, the Stop command, the waiting panel's timers
// and the host UI handler.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include "app/ui/main_window.h"
#include "net/sites.h"
#include "platform/qt/road_waits.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/window_frame.h"
#include "player/doc_host_ui_handler.h"
#include "player/navigation_rules.h"
#include "series/declutter.h"
#include "series/series_list_events.h"

namespace flickvane {
namespace {

// The window's side of a navigation decision.
class WindowNavigationActions : public DisplayBrowserActions {
 public:
  explicit WindowNavigationActions(MainWindow& window) : w_(window) {}

  void DisableLoadPanelTimer() override { w_.uncoverTimer->stop(); }
  void HideAdStrip() override { w_.adStripPanel->hide(); }
  void ShowWaitPanelInFront() override {
    w_.waitPanel->show();
    w_.waitPanel->raise();
  }
  void HideWaitPanel() override { w_.waitPanel->hide(); }
  void ShowCover() override {
    w_.coverPanel->show();
    w_.coverPanel->repaint();
  }
  void HideLoadingAd() override { w_.coverAdPanel->hide(); }
  void NavigateAdBrowser(const std::string& address) override { w_.coverAdBrowser->Navigate(address); }
  void Log(const std::string& line) override { WriteLog(line); }
  // The mirror loaders fetch pages and wait; they run after the engine's
  // navigation call has returned, not inside it.
  void LoadShowMirrors(const std::string& episodeAddress) override {
    MainWindow* w = &w_;
    QMetaObject::invokeMethod(
        w, [w, episodeAddress] { w->LoadShowMirrors(episodeAddress); }, Qt::QueuedConnection);
  }
  void LoadTopSeriesMirrors(const std::string& episodeAddress) override {
    MainWindow* w = &w_;
    QMetaObject::invokeMethod(
        w, [w, episodeAddress] { w->LoadTopSeriesMirrors(episodeAddress); }, Qt::QueuedConnection);
  }

 private:
  MainWindow& w_;
};

// The styling of a completed page: the body settings with their wait, then
// the declutter sheet of a series site. It belongs to the page, not to a
// display load, and ends when the window closes.
QCoro::Task<> StyleCompletedPageRoad(MainWindow& w, CompletionPlan plan, std::string address) {
  const CancelToken lifetime = w.Lifetime();
  CancellableDocument document(w.displayBrowser->Document(), lifetime);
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

void MainWindow::DisplayBrowserBeforeNavigate(const std::string& address, bool& cancel) {
  const NavigationDecision decision =
      DecideDisplayNavigation(address, NavigationFragmentsFrom(Sites()), coverPanel->width());
  WindowNavigationActions actions(*this);
  cancel = ApplyNavigationDecision(decision, address, actions);
}

void MainWindow::DisplayBrowserNavigateComplete(const std::string& address) {
  // A listing that failed is told before the page is styled.
  NoteDisplayPageLoaded(*this, address);
  const CompletionPlan plan =
      PlanDisplayNavigateComplete(address, NavigationFragmentsFrom(Sites()), state.SeriesPagesOpened);
  uncoverTimer->stop();
  uncoverTimer->setInterval(static_cast<int>(plan.loadPanelIntervalMs));
  uncoverTimer->start();
  if (docHostHandler) displayBrowser->SetUiHandler(docHostHandler);
  if (plan.enableTimerMovies) playerStylingTimer->start();
  StartRoad(StyleCompletedPageRoad(*this, plan, address));
}

void MainWindow::DisplayBrowserNewWindow(bool& cancel) {
  cancel = CancelNewWindow(listTabs->currentWidget() == seriesTab);
}

void MainWindow::DisplayBrowserDragOver() {
  if (isMaximized()) return;
  try {
    DragWindow(this);
  } catch (...) {
  }
}

void MainWindow::StopByUser() {
  // Every load still on its way gives up.
  BeginDisplayLoad();
  StopDisplay();
}

void MainWindow::StopDisplay() {
  nowPlaying.PlaybackStopped = true;
  waitPanel->hide();
  logoLabel->show();
  coverPanel->show();
  coverPanel->repaint();
  displayBrowser->Navigate("about:blank");
  setWindowTitle(QStringLiteral("Flickvane"));
}

void MainWindow::WaitPanelTimerFired() {
  waitPanelTimer->stop();
  waitPanel->hide();
}

void MainWindow::LiveChannelTabShown() {
  if (liveChannelList->count() == 0) liveChannelLoadTimer->start();
}

void MainWindow::LiveChannelLoadTimerFired() { liveChannelLoadTimer->stop(); }

void MainWindow::CreateDocHostHandler() {
  if (!docHostHandler) docHostHandler = new TDocHostUIHandler;
}

void MainWindow::FreeDocHostHandler() {
  if (!docHostHandler) return;
  if (displayBrowser && displayBrowser->UiHandler() == docHostHandler) displayBrowser->SetUiHandler(nullptr);
  delete docHostHandler;
  docHostHandler = nullptr;
}

}  // namespace flickvane
