#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

class QMenu;

namespace flickvane {

// The tray icon: visible from creation to destruction in the desktop's
// notification area, also one that starts after the program, with a hint, a
// menu on the right click and the menu's default item on a double click.
// Without a notification area it shows nothing and notices are not given;
// the rest of the program works the same.
class TrayIcon : public QObject {
  Q_OBJECT

 public:
  TrayIcon(const QIcon& icon, const QString& hint, QMenu* menu, QObject* parent);

  // Whether a notification area is there to show the icon and its notices.
  static bool Available();

  // A balloon notice with the information icon. False when it could not be
  // given (no notification area); the caller goes on either way.
  bool ShowNotice(const QString& title, const QString& text, int seconds);

  // What a click on the icon does: a double click runs the menu's default
  // item. Public so tests can click an icon the offscreen platform lacks.
  void Activated(QSystemTrayIcon::ActivationReason reason);

  QSystemTrayIcon* Icon() { return icon_; }

  // Tests: pretend a notification area is there (or not); nullopt asks the
  // desktop again.
  static void SetAvailableForTest(std::optional<bool> available);
  // Tests: notices go to hook instead of the desktop; it returns whether the
  // notice was given, or throws as a failing desktop might.
  using NoticeHook = std::function<bool(const QString& title, const QString& text, int seconds)>;
  static void SetNoticeHookForTest(NoticeHook hook);

 private:
  QSystemTrayIcon* icon_;
  QMenu* menu_;
};

}  // namespace flickvane
