#include "platform/qt/first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace flickvane {
namespace {

// Sees the window's first expose. The window paints that frame while it
// handles the same event, so the work, posted from here, runs after it.
class FirstExposeWatch : public QObject {
 public:
  FirstExposeWatch(QWidget* window, std::function<void()> work)
      : QObject(window), window_(window), work_(std::move(work)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !done_ && static_cast<QWindow*>(watched)->isExposed()) {
      done_ = true;
      QTimer::singleShot(0, window_, [work = std::move(work_)] { work(); });
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void()> work_;
  bool done_ = false;
};

}  // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> work) {
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  handle->installEventFilter(new FirstExposeWatch(window, std::move(work)));
}

}  // namespace flickvane
