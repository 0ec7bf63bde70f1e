// The settings dialog, the Settings button's menu and the troubleshooting page.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "app/ui/browser_slots.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_form.h"
#include "net/sites.h"

namespace flickvane {

void MainWindow::AdvancedSettingsClicked() {
  {
    Tsettings_form dialog(this);
    dialog.exec();
  }
  // The window goes into or out of the topmost band only now, as the check
  // mark the dialog left says.
  AlwaysOnTopClicked();
}

void MainWindow::SettingsButtonClicked() {
  minimizeAction->setVisible(false);
  closeAction->setVisible(false);
  displayMenu->exec(settingsButton->mapToGlobal(QPoint(5, 25)));
  minimizeAction->setVisible(true);
  closeAction->setVisible(true);
}

void MainWindow::TroubleshootingClicked() {
  state.PlaybackStopped = false;
  coverPanel->hide();
  // Script errors of the page may show; silent again at the next show.
  try {
    SetBrowserSilent(displayBrowser, false);
  } catch (...) {
  }
  NavigateBrowser(displayBrowser, Sites().ProductServerURL + kTroubleshootingPagePath);
  setWindowTitle(QStringLiteral("Flickvane - Troubleshooting"));
}

}  // namespace flickvane
