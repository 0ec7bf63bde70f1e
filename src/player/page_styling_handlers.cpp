#include <QTimer>

#include "app/ui/main_window.h"
#include "net/wait.h"
#include "platform/qt/browser_control.h"
#include "player/page_styling.h"

namespace flickvane {

// One pass over the player page about a second after it loaded.
void MainWindow::PlayerStylingTimerFired() {
  playerStylingTimer->stop();
  StylePlayerPage(displayBrowser->Document(), WaitWithMessages);
}

}  // namespace flickvane
