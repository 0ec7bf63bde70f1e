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
  {
    Tsettings_form dialog(this);
    dialog.exec();
  }
  // The window goes into or out of the topmost band only now, as the check
  // mark the dialog left says.
  AlwaysonTop1Click();
}

void TMovie_Main::settings_buttonClick() {
  MenuItem21->setVisible(false);
  MenuItem22->setVisible(false);
  PopupMenu1->exec(settings_button->mapToGlobal(QPoint(5, 25)));
  MenuItem21->setVisible(true);
  MenuItem22->setVisible(true);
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
