// The form window's state: minimised, maximised or normal, kept through the
// first showing and through re-creations of the native window.
#include <QWidget>
#include <QWindow>
#include <utility>

#include "components/qt/qt_form_window.h"

namespace flickvane {
namespace {

// How long after a re-creation Qt's report of a lost state may come.
constexpr qint64 kRecreationEchoMs = 500;

}  // namespace

TWindowState QtFormWindow::WindowState() const {
  const Qt::WindowStates s = form_->windowState();
  if (s & Qt::WindowMinimized) return TWindowState::wsMinimized;
  if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

void QtFormWindow::SetWindowState(TWindowState state) {
  const Qt::WindowState wanted = state == TWindowState::wsMinimized   ? Qt::WindowMinimized
                                 : state == TWindowState::wsMaximized ? Qt::WindowMaximized
                                                                      : Qt::WindowNoState;
  if (!shownOnce_) {
    // A state set before the first showing does not survive it on a real
    // desktop once the window holds a web view: it waits for the showing.
    stateAfterFirstShow_ = wanted;
    return;
  }
  form_->setWindowState(wanted);
}

void QtFormWindow::ApplyStateWhenMapped(Qt::WindowStates state) {
  stateWhenMapped_ = state;
  WatchNativeWindow();
}

void QtFormWindow::WatchNativeWindow() {
  if (stateWhenMapped_ == Qt::WindowNoState) return;
  if (QWindow* handle = form_->windowHandle()) {
    handle->removeEventFilter(this);
    handle->installEventFilter(this);
  }
}

// The window manager takes a state only for a window it manages: one the X
// server has mapped, which the window learns by its first exposure.
bool QtFormWindow::NativeWindowMapped(QObject* watched, QEvent* event) {
  if (stateWhenMapped_ == Qt::WindowNoState || event->type() != QEvent::Expose || form_ == nullptr)
    return false;
  QWindow* handle = form_->windowHandle();
  if (watched != handle || !handle->isExposed()) return false;
  const Qt::WindowStates state = std::exchange(stateWhenMapped_, Qt::WindowNoState);
  QMetaObject::invokeMethod(
      this,
      [this, state] {
        if (form_) form_->setWindowState(state);
      },
      Qt::QueuedConnection);
  return true;
}

// Qt forgets the window state when it re-creates the native window (the
// first showing of a web view does, also right after the window's own first
// showing): the state the window had comes back, and the loss is no change
// of the user's.
bool QtFormWindow::StateLostInRecreation() {
  if (keptState_ == Qt::WindowNoState || !recreatedAt_.isValid() ||
      recreatedAt_.elapsed() >= kRecreationEchoMs)
    return false;
  const Qt::WindowStates kept = std::exchange(keptState_, Qt::WindowNoState);
  if (form_->windowState() & kept) return false;
  ApplyStateWhenMapped(kept);
  return true;
}

}  // namespace flickvane
