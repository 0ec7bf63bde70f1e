// Tray icon, start without a window, show and minimise, the minimise notice,
// and the window messages of the system menu and the skinning engine.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QWindowStateChangeEvent>

#include "app/tray_rules.h"
#include "app/ui/main_window.h"
#include "components/translate.h"
#include "platform/qt/tray_icon.h"

// The icon lives in the resources of a static library: nothing refers to
// them, so they are registered by hand before the first use.
static void InitFlickvaneResources() { Q_INIT_RESOURCE(flickvane); }

namespace flickvane {

QIcon FlickvaneIcon() {
  InitFlickvaneResources();
  return QIcon(QStringLiteral(":/icons/flickvane.svg"));
}

void MainWindow::CreateTrayIcon() {
  const QIcon icon = FlickvaneIcon();
  setWindowIcon(icon);
  QApplication::setWindowIcon(icon);
  trayIcon = new TrayIcon(icon, QStringLiteral("Flickvane"), trayMenu, this);
  trayIcon->setObjectName(QStringLiteral("CoolTrayIcon1"));
}

void MainWindow::TrayIconStartup(const std::string& firstParameter, bool& ShowMainForm) {
  if (IsSilentSwitch(firstParameter)) ShowMainForm = false;
}

bool ShowMainFormAtStart(MainWindow& window, const std::string& firstParameter) {
  bool showMainForm = true;
  window.TrayIconStartup(firstParameter, showMainForm);
  // Without a notification area nothing could bring a hidden window back,
  // and the program would run on unseen: it shows its window after all.
  if (!showMainForm && !TrayIcon::Available()) showMainForm = true;
  if (showMainForm) window.show();
  return showMainForm;
}

void MainWindow::TrayShowClicked() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  // The first showing runs the one-time show steps, the list load included.
  show();
  raise();
  activateWindow();
}

void MainWindow::UserMinimized() {
  if (configStore.ReadBoolean(kTrayNoticeKey, false)) return;
  bool shown = false;
  try {
    shown = trayIcon->ShowNotice(QString::fromStdString(TrayNoticeTitle()),
                                 QString::fromStdString(TrayNoticeText(Translate(kTrayNoticeMiddle))),
                                 kTrayNoticeSeconds);
  } catch (...) {
  }
  // A notice the user never saw (no notification area yet, as before it
  // starts at a login) comes at the next minimise.
  if (shown) configStore.WriteBoolean(kTrayNoticeKey, true);
}

void MainWindow::SystemCommandMessage(WindowMessage& message) {
  if (message.WParam == kShowHideListCommand) ShowHideListClicked();
  // Every other command is the window manager's own.
}

void MainWindow::SkinCaptionButtonMessage(WindowMessage& message) {
  if (AnswerSkinCaptionMessage(message) == SkinCaptionAction::PopupMainMenuAtCursor)
    displayMenu->popup(QCursor::pos());
}

}  // namespace flickvane
