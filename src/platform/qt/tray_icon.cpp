#include "platform/qt/tray_icon.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace flickvane {
namespace {
constexpr int kNotificationAreaWatchMs = 1000;
std::optional<bool> g_availableForTest;
TrayIcon::NoticeHook g_noticeHook;
}  // namespace

TrayIcon::TrayIcon(const QIcon& icon, const QString& hint, QMenu* menu, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)), menu_(menu) {
  icon_->setToolTip(hint);
  icon_->setContextMenu(menu);
  connect(icon_, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);
  icon_->show();
  // Qt docks the icon only in a notification area that is there when the
  // icon is shown. At a login one often starts after the programs: until
  // there is one, it is looked for every second, and the icon shown again.
  if (QSystemTrayIcon::isSystemTrayAvailable()) return;
  auto* watch = new QTimer(this);
  watch->setInterval(kNotificationAreaWatchMs);
  connect(watch, &QTimer::timeout, this, [this, watch] {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    watch->stop();
    watch->deleteLater();
    icon_->hide();
    icon_->show();
  });
  watch->start();
}

bool TrayIcon::Available() {
  if (g_availableForTest) return *g_availableForTest;
  return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::ShowNotice(const QString& title, const QString& text, int seconds) {
  if (!Available()) return false;
  if (g_noticeHook) return g_noticeHook(title, text, seconds);
  if (!QSystemTrayIcon::supportsMessages()) return false;
  icon_->showMessage(title, text, QSystemTrayIcon::Information, seconds * 1000);
  return true;
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
  if (reason != QSystemTrayIcon::DoubleClick || menu_ == nullptr) return;
  if (QAction* item = menu_->defaultAction(); item != nullptr && item->isEnabled()) item->trigger();
}

void TrayIcon::SetAvailableForTest(std::optional<bool> available) { g_availableForTest = available; }

void TrayIcon::SetNoticeHookForTest(NoticeHook hook) { g_noticeHook = std::move(hook); }

}  // namespace flickvane
