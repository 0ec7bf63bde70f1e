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

void TMovie_Main::CreateTrayIcon() {
  const QIcon icon = FlickvaneIcon();
  setWindowIcon(icon);
  QApplication::setWindowIcon(icon);
  CoolTrayIcon1 = new TrayIcon(icon, QStringLiteral("Flickvane"), PopupMenu2, this);
  CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
}

void TMovie_Main::CoolTrayIcon1Startup(const std::string& firstParameter, bool& ShowMainForm) {
  if (IsSilentSwitch(firstParameter)) ShowMainForm = false;
}

bool ShowMainFormAtStart(TMovie_Main& window, const std::string& firstParameter) {
  bool showMainForm = true;
  window.CoolTrayIcon1Startup(firstParameter, showMainForm);
  // Without a notification area nothing could bring a hidden window back,
  // and the program would run on unseen: it shows its window after all.
  if (!showMainForm && !TrayIcon::Available()) showMainForm = true;
  if (showMainForm) window.show();
  return showMainForm;
}

void TMovie_Main::ShowLumavexOnline1Click() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  // The first showing runs the one-time show steps, the list load included.
  show();
  raise();
  activateWindow();
}

void TMovie_Main::Lumavex_AppSettings1SysMinimize() {
  if (inifile.ReadBoolean(kTrayNoticeKey, false)) return;
  bool shown = false;
  try {
    shown = CoolTrayIcon1->ShowNotice(QString::fromStdString(TrayNoticeTitle()),
                                      QString::fromStdString(TrayNoticeText(Translate(kTrayNoticeMiddle))),
                                      kTrayNoticeSeconds);
  } catch (...) {
  }
  // A notice the user never saw (no notification area yet, as before it
  // starts at a login) comes at the next minimise.
  if (shown) inifile.WriteBoolean(kTrayNoticeKey, true);
}

void TMovie_Main::wmSysCommand(WindowMessage& message) {
  if (message.WParam == kShowHideListCommand) ShowHide1Click();
  // Every other command is the window manager's own.
}

void TMovie_Main::SkinCaptionButtonMessage(WindowMessage& message) {
  if (AnswerSkinCaptionMessage(message) == SkinCaptionAction::PopupMainMenuAtCursor)
    PopupMenu1->popup(QCursor::pos());
}

}  // namespace flickvane
