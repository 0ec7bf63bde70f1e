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
  explicit WindowNavigationActions(TMovie_Main& window) : w_(window) {}

  void DisableLoadPanelTimer() override { w_.load_panel->stop(); }
  void HideAdStrip() override { w_.Panel22->hide(); }
  void ShowWaitPanelInFront() override {
    w_.Wait_Panel2->show();
    w_.Wait_Panel2->raise();
  }
  void HideWaitPanel() override { w_.Wait_Panel2->hide(); }
  void ShowCover() override {
    w_.Panel6->show();
    w_.Panel6->repaint();
  }
  void HideLoadingAd() override { w_.AdPanel->hide(); }
  void NavigateAdBrowser(const std::string& address) override { w_.AdBrowser->Navigate(address); }
  void Log(const std::string& line) override { WriteLog(line); }
  // The mirror loaders fetch pages and wait; they run after the engine's
  // navigation call has returned, not inside it.
  void LoadShowMirrors(const std::string& episodeAddress) override {
    TMovie_Main* w = &w_;
    QMetaObject::invokeMethod(
        w, [w, episodeAddress] { w->LoadShowMirrors(episodeAddress); }, Qt::QueuedConnection);
  }
  void LoadTopSeriesMirrors(const std::string& episodeAddress) override {
    TMovie_Main* w = &w_;
    QMetaObject::invokeMethod(
        w, [w, episodeAddress] { w->LoadTopSeriesMirrors(episodeAddress); }, Qt::QueuedConnection);
  }

 private:
  TMovie_Main& w_;
};

// The styling of a completed page: the body settings with their wait, then
// the declutter sheet of a series site. It belongs to the page, not to a
// display load, and ends when the window closes.
QCoro::Task<> StyleCompletedPageRoad(TMovie_Main& w, CompletionPlan plan, std::string address) {
  const CancelToken lifetime = w.Lifetime();
  CancellableDocument document(w.WebBrowser1->Document(), lifetime);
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

void TMovie_Main::WebBrowser1BeforeNavigate2(const std::string& address, bool& cancel) {
  const NavigationDecision decision =
      DecideDisplayNavigation(address, NavigationFragmentsFrom(Sites()), Panel6->width());
  WindowNavigationActions actions(*this);
  cancel = ApplyNavigationDecision(decision, address, actions);
}

void TMovie_Main::WebBrowser1NavigateComplete2(const std::string& address) {
  // A listing that failed is told before the page is styled.
  NoteDisplayPageLoaded(*this, address);
  const CompletionPlan plan =
      PlanDisplayNavigateComplete(address, NavigationFragmentsFrom(Sites()), state.SeriesPagesOpened);
  load_panel->stop();
  load_panel->setInterval(static_cast<int>(plan.loadPanelIntervalMs));
  load_panel->start();
  if (DocHostHandler) WebBrowser1->SetUiHandler(DocHostHandler);
  if (plan.enableTimerMovies) Timer_movies->start();
  StartRoad(StyleCompletedPageRoad(*this, plan, address));
}

void TMovie_Main::WebBrowser1NewWindow3(bool& cancel) {
  cancel = CancelNewWindow(PageControl1->currentWidget() == TabSheet4);
}

void TMovie_Main::WebBrowser1DragOver() {
  if (isMaximized()) return;
  try {
    DragWindow(this);
  } catch (...) {
  }
}

void TMovie_Main::StopByUser() {
  // Every load still on its way gives up.
  BeginDisplayLoad();
  StopClick();
}

void TMovie_Main::StopClick() {
  state.PlaybackStopped = true;
  Wait_Panel2->hide();
  Image1->show();
  Panel6->show();
  Panel6->repaint();
  WebBrowser1->Navigate("about:blank");
  setWindowTitle(QStringLiteral("Flickvane"));
}

void TMovie_Main::timer_waitTimer() {
  timer_wait->stop();
  Wait_Panel2->hide();
}

void TMovie_Main::TabSheet2Show() {
  if (chlist_veetle->count() == 0) timer_veetle_load->start();
}

void TMovie_Main::timer_veetle_loadTimer() { timer_veetle_load->stop(); }

void TMovie_Main::CreateDocHostHandler() {
  if (!DocHostHandler) DocHostHandler = new TDocHostUIHandler;
}

void TMovie_Main::FreeDocHostHandler() {
  if (!DocHostHandler) return;
  if (WebBrowser1 && WebBrowser1->UiHandler() == DocHostHandler) WebBrowser1->SetUiHandler(nullptr);
  delete DocHostHandler;
  DocHostHandler = nullptr;
}

}  // namespace flickvane
