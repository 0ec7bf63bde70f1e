#include "platform/qt/window_frame.h"

#include <QWidget>
#include <QWindow>

namespace flickvane {
namespace {

// Changing window flags hides a visible window; show it again where it was.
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
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (QWindow* handle = window->windowHandle()) {
    // Only the stacking band changes: the native window stays as it is, not
    // hidden and re-created as QWidget::setWindowFlags would do.
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    window->setWindowFlags(flags);  // no native window yet: nothing to re-create
  }
}

void DragWindow(QWidget* window) {
  if (window == nullptr || window->isMaximized()) return;
  if (QWindow* handle = window->windowHandle()) handle->startSystemMove();
}

}  // namespace flickvane
