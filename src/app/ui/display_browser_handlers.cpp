// The display browser's events the window keeps (new windows, dragging),
// Stop, the wait panel's timers and the browser host UI handler; the rest of
// the browser's events go to the roads.
#include <QFrame>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include "app/ui/main_window.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/window_frame.h"
#include "player/doc_host_ui_handler.h"
#include "player/navigation_rules.h"

namespace flickvane {

void MainWindow::ConnectBrowserEvents() {
  displayBrowser->OnBeforeNavigate2 = [this](const std::string& address, bool& cancel) {
    displayNavigationRoad->BeforeNavigate(address, cancel);
  };
  // Completion handlers style the page through scripts that wait for their
  // answer; they run from the event loop, not inside the engine's own call.
  displayBrowser->OnNavigateComplete2 = [this](const std::string& address) {
    QMetaObject::invokeMethod(
        this,
        [this, address] {
          if (docHostHandler) displayBrowser->SetUiHandler(docHostHandler);
          displayNavigationRoad->NavigateComplete(address);
        },
        Qt::QueuedConnection);
  };
  displayBrowser->OnNewWindow3 = [this](bool& cancel) { DisplayBrowserNewWindow(cancel); };
  displayBrowser->OnDragOver = [this] { DisplayBrowserDragOver(); };
  // A right click on a page (a playing video too) opens the display area's menu.
  displayBrowser->OnHostContextMenu = [this](int x, int y) { PopupDisplayMenu(QPoint(x, y)); };
  coverAdBrowser->OnNavigateComplete2 = [this](const std::string& address) {
    QMetaObject::invokeMethod(
        this, [this, address] { adRoad->CoverAdLoaded(address); }, Qt::QueuedConnection);
  };
  stripAdBrowser->OnBeforeNavigate2 = [this](const std::string& /*address*/, bool& cancel) {
    adRoad->StripBeforeNavigate(cancel);
  };
  stripAdBrowser->OnNavigateComplete2 = [this](const std::string& /*address*/) {
    QMetaObject::invokeMethod(
        this, [this] { adRoad->StripLoaded(); }, Qt::QueuedConnection);
  };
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

void MainWindow::StopDisplay() { flickvane::StopDisplay(*display, nowPlaying); }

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
