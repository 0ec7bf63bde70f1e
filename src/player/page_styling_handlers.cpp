#include <QTimer>

#include "app/ui/main_window.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/page_styling.h"

namespace flickvane {
namespace {

QCoro::Task<> StylePlayerPageRoad(MainWindow& w, CancelToken lifetime) {
  CancellableDocument document(w.displayBrowser->Document(), lifetime);
  const WaitFunction waits = PageWaits(lifetime);
  co_await StylePlayerPage(document, waits);
}

}  // namespace

// One pass over the player page about a second after it loaded.
void MainWindow::PlayerStylingTimerFired() {
  playerStylingTimer->stop();
  StartRoad(StylePlayerPageRoad(*this, Lifetime()));
}

}  // namespace flickvane
