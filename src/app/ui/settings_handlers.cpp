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
  // Modal, but the event loop goes on: no handler runs inside another's wait.
  auto* dialog = new Tsettings_form(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  // The window goes into or out of the topmost band only once the dialog is
  // closed, as the check mark it left says.
  connect(dialog, &QDialog::finished, this, [this] { AlwaysOnTopClicked(); });
  dialog->open();
}

void MainWindow::SettingsButtonClicked() {
  // The button's menu has no Minimize and Close; they come back when it hides.
  minimizeAction->setVisible(false);
  closeAction->setVisible(false);
  connect(
      displayMenu, &QMenu::aboutToHide, this,
      [this] {
        minimizeAction->setVisible(true);
        closeAction->setVisible(true);
      },
      Qt::SingleShotConnection);
  displayMenu->popup(settingsButton->mapToGlobal(QPoint(5, 25)));
}

void MainWindow::TroubleshootingClicked() {
  nowPlaying.PlaybackStopped = false;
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
