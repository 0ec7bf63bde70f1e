#include "platform/qt/window_frame.h"

#include <QWidget>
#include <QWindow>
#include <utility>

namespace flickvane {
namespace {

SystemMoveStarter& MoveStarter() {
  static SystemMoveStarter starter = [](QWindow* handle) { handle->startSystemMove(); };
  return starter;
}

// Changing a widget's window flags re-creates its native window, which hides
// it; show it again where it was.
void ChangeFlag(QWidget* window, Qt::WindowType flag, bool on) {
  if (window->windowFlags().testFlag(flag) == on) return;
  const bool visible = window->isVisible();
  const QRect geometry = window->geometry();
  window->setWindowFlag(flag, on);
  if (visible) {
    window->setGeometry(geometry);
    window->show();
  }
}

}  // namespace

bool HasTitleBar(const QWidget* window) { return !window->windowFlags().testFlag(Qt::FramelessWindowHint); }

void RemoveTitleBar(QWidget* window) {
  if (HasTitleBar(window)) ChangeFlag(window, Qt::FramelessWindowHint, true);
}

void RestoreTitleBar(QWidget* window) {
  if (!HasTitleBar(window)) ChangeFlag(window, Qt::FramelessWindowHint, false);
}

void SetStaysOnTop(QWidget* window, bool onTop) {
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  QWindow* handle = window->windowHandle();
  if (!handle) {
    // Not shown yet: the flag goes with the window when it is created.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    return;
  }
  // A shown window keeps its native window, place, focus and state: the
  // widget learns the new flags without re-creating anything, and the
  // window system is told through the native window.
  const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
  window->overrideWindowFlags(flags);
  handle->setFlags(flags);
}

void DragWindow(QWidget* window) {
  if (window == nullptr || window->isMaximized()) return;
  if (QWindow* handle = window->windowHandle()) MoveStarter()(handle);
}

SystemMoveStarter SetSystemMoveStarter(SystemMoveStarter starter) {
  if (!starter) starter = [](QWindow* handle) { handle->startSystemMove(); };
  return std::exchange(MoveStarter(), std::move(starter));
}

}  // namespace flickvane
