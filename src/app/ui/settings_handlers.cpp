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

void TMovie_Main::MenuItem19Click() {
  // Modal, but the event loop goes on: no handler runs inside another's wait.
  auto* dialog = new Tsettings_form(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  // The window goes into or out of the topmost band only once the dialog is
  // closed, as the check mark it left says.
  connect(dialog, &QDialog::finished, this, [this] { AlwaysonTop1Click(); });
  dialog->open();
}

void TMovie_Main::settings_buttonClick() {
  // The button's menu has no Minimize and Close; they come back when it hides.
  MenuItem21->setVisible(false);
  MenuItem22->setVisible(false);
  connect(
      PopupMenu1, &QMenu::aboutToHide, this,
      [this] {
        MenuItem21->setVisible(true);
        MenuItem22->setVisible(true);
      },
      Qt::SingleShotConnection);
  PopupMenu1->popup(settings_button->mapToGlobal(QPoint(5, 25)));
}

void TMovie_Main::Button6Click() {
  state.PlaybackStopped = false;
  Panel6->hide();
  // Script errors of the page may show; silent again at the next show.
  try {
    SetBrowserSilent(WebBrowser1, false);
  } catch (...) {
  }
  NavigateBrowser(WebBrowser1, Sites().ProductServerURL + kTroubleshootingPagePath);
  setWindowTitle(QStringLiteral("Flickvane - Troubleshooting"));
}

}  // namespace flickvane
