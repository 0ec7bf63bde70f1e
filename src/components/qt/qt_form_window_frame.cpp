// The form window's non-client area (a caption strip, when the form has
// one) and its background erase.
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <optional>

#include "components/qt/caption_strip.h"
#include "components/qt/qt_form_window.h"

namespace flickvane {
namespace {

// The form's painter for an erase, opened only when a painter draws: a form
// that leaves its background to the window never gets a second painter.
class ErasePainter : public PaintTarget {
 public:
  explicit ErasePainter(QWidget* widget) : widget_(widget) {}
  void Blit(const PaintImage& source, int x, int y) override { Target().Blit(source, x, y); }
  void StretchBlit(const PaintImage& source, int x, int y, int w, int h) override {
    Target().StretchBlit(source, x, y, w, h);
  }

 private:
  QPainterTarget& Target() {
    if (!painter_) {
      painter_.emplace(widget_);
      target_.emplace(*painter_);
    }
    return *target_;
  }
  QWidget* widget_;
  std::optional<QPainter> painter_;
  std::optional<QPainterTarget> target_;
};

}  // namespace

void QtFormWindow::SetCaptionStrip(CaptionStrip* strip) {
  strip_ = strip;
  if (strip) strip->RouteThrough([this](WindowMessage& msg) { return SendFromStrip(msg); });
}

// True when the hooks handled the message (the window's own procedure never
// saw it): a press on a caption button is not a press on the caption bar.
bool QtFormWindow::SendFromStrip(WindowMessage& msg) {
  reachedDefault_ = false;
  SendWindowMessage(handle_, msg);
  return !reachedDefault_;
}

void QtFormWindow::Erase() {
  ErasePainter dc(form_);
  Send(wm::WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(static_cast<PaintTarget*>(&dc)));
}

TColor QtFormWindow::Color() const {
  const QColor c = form_->palette().color(QPalette::Window);
  return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

PaintImage* QtFormWindow::NonClientCanvas() { return strip_ ? strip_->WindowCanvas() : nullptr; }

void QtFormWindow::NonClientPainted() {
  if (strip_) strip_->ButtonsPainted();
}

void QtFormWindow::FrameChanged() {
  if (strip_) strip_->update();
}

void QtFormWindow::ClientToScreen(int& x, int& y) const {
  if (strip_) {
    strip_->ClientToScreen(x, y);
    return;
  }
  const QPoint origin = form_->mapToGlobal(QPoint(0, 0));
  x += origin.x();
  y += origin.y();
}

void QtFormWindow::SetCapture() {
  if (strip_)
    strip_->SetCapture();
  else
    form_->grabMouse();
}

void QtFormWindow::ReleaseCapture() {
  if (strip_) strip_->ReleaseCapture();
  if (form_ && QWidget::mouseGrabber() == form_) form_->releaseMouse();
}

void QtFormWindow::WatchMenuRemoval(TLumavex_DropDownMenu* menu, std::function<void()> removed) {
  auto* qtMenu = dynamic_cast<QtDropDownMenu*>(menu);
  if (qtMenu && qtMenu->Menu())
    connect(qtMenu->Menu(), &QObject::destroyed, this, [removed = std::move(removed)] { removed(); });
}

}  // namespace flickvane
