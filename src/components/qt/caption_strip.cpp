/*
 * Paints a frameless form's frame, caption and system buttons into an off-screen PaintImage, and
 * turns mouse input on the strip into non-client window messages. paintEvent fills canvas_ with
 * the frame and caption. The caption buttons then paint either through the route_ callback (as
 * WM_NCPAINT) or directly through buttons_, and the whole canvas reaches the widget in one blit.
 * Mouse events go through Send to route_ or buttons_ first; only a press nobody handled is checked
 * against the strip's own close, maximise and minimise buttons or starts a window drag. painting_
 * stops ButtonsPainted from scheduling another repaint while a paint runs.
 */
#include "components/qt/caption_strip.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/window_frame.h"
#include "platform/system_metrics.h"

namespace flickvane {
namespace {

using namespace wm;

// A resizable window (WS_THICKFRAME) uses the sizing-frame metric and any other the dialog-frame
// metric; FrameY makes the same choice vertically.
int FrameX(std::uint32_t style) {
  return GetSystemMetrics(style & WS_THICKFRAME ? sm::SM_CXFRAME : sm::SM_CXDLGFRAME);
}
int FrameY(std::uint32_t style) {
  return GetSystemMetrics(style & WS_THICKFRAME ? sm::SM_CYFRAME : sm::SM_CYDLGFRAME);
}

}  // namespace

// Does nothing for a drop-down built around a null menu.
void QtDropDownMenu::Popup(int screenX, int screenY) {
  if (menu_) menu_->popup(QPoint(screenX, screenY));
}

CaptionStrip::CaptionStrip(QWidget* form, std::uint32_t style, std::uint32_t exStyle)
    : QWidget(form), form_(form), style_(style), exStyle_(exStyle) {
  setObjectName("CaptionStrip");
  // Tracking delivers moves with no button held, so hovering reaches the buttons as
  // WM_NCMOUSEMOVE.
  setMouseTracking(true);
  FollowForm();
}

int CaptionStrip::StripHeight() const { return FrameY(style_) + GetSystemMetrics(sm::SM_CYCAPTION); }

void CaptionStrip::FollowForm() {
  setGeometry(0, 0, form_->width(), StripHeight());
  // The canvas is rebuilt at the strip's new size; WindowCanvas hands out null while it is empty,
  // e.g. for a form of zero width.
  canvas_ = PaintImage(width(), height());
  update();
}

void CaptionStrip::SetStyles(std::uint32_t style, std::uint32_t exStyle) {
  style_ = style;
  exStyle_ = exStyle;
  FollowForm();
}

CaptionWindowState CaptionStrip::WindowState() const {
  // The state describes the whole form: its top-left in screen coordinates and its full width and
  // height, strip included.
  const QPoint origin = form_->mapToGlobal(QPoint(0, 0));
  return {style_, exStyle_, origin.x(), origin.y(), form_->width(), form_->height()};
}

int CaptionStrip::CaptionTextWidth(const std::string& text, const TLumavex_Font& font) {
  return text_.TextWidth(text, font);
}

// The frame change of a Windows form: here the strip lays the buttons out
// again at its next paint.
void CaptionStrip::RecomputeFrame() { update(); }

// The client area begins under the strip.
void CaptionStrip::ClientToScreen(int& x, int& y) const {
  // The strip's point (0, height()) in global coordinates is the first client pixel, just below
  // the strip.
  const QPoint origin = mapToGlobal(QPoint(0, height()));
  x += origin.x();
  y += origin.y();
}

void CaptionStrip::SetCapture() { grabMouse(); }

void CaptionStrip::ReleaseCapture() {
  // Releases only while this strip holds the grab.
  if (QWidget::mouseGrabber() == this) releaseMouse();
}

// The window's own handling of what the buttons pass on: Qt has already
// done it by the time the event reached us.
void CaptionStrip::CallPreviousProc(WindowMessage&) {}

// Buttons that repaint outside a paint event ask for a repaint so their new look reaches the
// screen; inside paintEvent the blit at its end already carries them.
void CaptionStrip::ButtonsPainted() {
  if (!painting_) update();
}

// Windows' classic frame: border in the button face, caption bar in the
// active caption colour with the title, close / maximise / minimise buttons.
void CaptionStrip::PaintFrameAndCaption() {
  const SystemPalette& pal = Palette();
  const int fx = FrameX(style_), fy = FrameY(style_), w = width();
  // The whole strip first takes the border colour, and the caption bar is painted over it inside
  // the frame, so fx and fy pixels stay border; the bar is one pixel less than SM_CYCAPTION high.
  canvas_.FillRect(0, 0, w, height(), pal.Get(syscolor::COLOR_ACTIVEBORDER));
  // With no active window in the application at all, the caption is still drawn as active.
  const bool active = form_->isActiveWindow() || QApplication::activeWindow() == nullptr;
  canvas_.FillRect(fx, fy, w - fx, fy + GetSystemMetrics(sm::SM_CYCAPTION) - 1,
                   pal.Get(active ? syscolor::COLOR_ACTIVECAPTION : syscolor::COLOR_INACTIVECAPTION));
  TLumavex_Font titleFont;
  titleFont.Size = 9;
  titleFont.Styles = TLumavex_Font::fsBold;
  // The title box starts 4 pixels inside the frame and is exactly as wide as the text, so centring
  // leaves the title flush left.
  const int titleWidth = text_.TextWidth(form_->windowTitle().toStdString(), titleFont);
  text_.DrawCentred(canvas_, fx + 4, fy, fx + 4 + titleWidth, fy + GetSystemMetrics(sm::SM_CYCAPTION) - 1,
                    form_->windowTitle().toStdString(), titleFont, pal.Get(syscolor::COLOR_CAPTIONTEXT));
  // Without a system menu, or on a tool window, no system buttons are drawn; SystemButtonAt
  // applies the same test, so none can be clicked either.
  if (!(style_ & WS_SYSMENU) || (exStyle_ & WS_EX_TOOLWINDOW)) return;
  // The system buttons stand where the caption-button geometry leaves room.
  struct Glyph {
    SystemButton which;
    int right;
    const char* text;
  };
  // Each glyph fills the 16 pixels left of its right edge. Example with w = 200, fx = 4: close
  // covers 178..193, maximise 160..175 and minimise 144..159; either box style bit brings both of
  // the last two.
  std::vector<Glyph> glyphs = {{SystemButton::Close, w - fx - 2, "\u00D7"}};
  if (style_ & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
    glyphs.push_back({SystemButton::Maximise, w - fx - 20, "\u25A1"});
    glyphs.push_back({SystemButton::Minimise, w - fx - 36, "_"});
  }
  TLumavex_Font glyphFont;
  glyphFont.Size = 9;
  glyphFont.Styles = TLumavex_Font::fsBold;
  for (const Glyph& g : glyphs) {
    // Three nested fills make the raised edge: the outer box gives the top-left edge, the box one
    // pixel in gives the bottom-right, and the face fills what remains; a pressed button swaps the
    // two edge colours.
    const int l = g.right - 16, t = fy + 2, r = g.right, b = fy + 2 + GetSystemMetrics(sm::SM_CYSIZE) - 4;
    const bool down = pressedSystem_ == g.which;
    canvas_.FillRect(l, t, r, b, pal.Get(down ? syscolor::COLOR_BTNSHADOW : syscolor::COLOR_BTNHIGHLIGHT));
    canvas_.FillRect(l + 1, t + 1, r, b,
                     pal.Get(down ? syscolor::COLOR_BTNHIGHLIGHT : syscolor::COLOR_3DDKSHADOW));
    canvas_.FillRect(l + 1, t + 1, r - 1, b - 1, pal.Get(syscolor::COLOR_BTNFACE));
    text_.DrawCentred(canvas_, l + 1, t, r - 1, b, g.text, glyphFont, pal.Get(syscolor::COLOR_BTNTEXT));
  }
}

// Repeats the button geometry of PaintFrameAndCaption, so a change to one must be made in both.
CaptionStrip::SystemButton CaptionStrip::SystemButtonAt(QPoint p) const {
  if (!(style_ & WS_SYSMENU) || (exStyle_ & WS_EX_TOOLWINDOW)) return SystemButton::None;
  const int fx = FrameX(style_), fy = FrameY(style_), w = width();
  if (p.y() < fy + 2 || p.y() >= fy + 2 + GetSystemMetrics(sm::SM_CYSIZE) - 4) return SystemButton::None;
  auto in = [&](int right) { return p.x() >= right - 16 && p.x() < right; };
  if (in(w - fx - 2)) return SystemButton::Close;
  if (style_ & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
    if (in(w - fx - 20)) return SystemButton::Maximise;
    if (in(w - fx - 36)) return SystemButton::Minimise;
  }
  return SystemButton::None;
}

void CaptionStrip::paintEvent(QPaintEvent*) {
  // Covers a resize that did not go through FollowForm.
  if (canvas_.Width() != width() || canvas_.Height() != height()) canvas_ = PaintImage(width(), height());
  painting_ = true;
  PaintFrameAndCaption();
  PaintButtons();
  painting_ = false;
  QPainter painter(this);
  // The finished canvas reaches the widget in a single draw.
  QPainterTarget(painter).Blit(canvas_, 0, 0);
}

// After the frame, as the buttons paint after the window's own non-client
// painting.
void CaptionStrip::PaintButtons() {
  // While routed, the hook chain's buttons paint through WM_NCPAINT and the strip's own buttons_
  // stay unpainted.
  if (route_) {
    WindowMessage ncPaint{WM_NCPAINT, 1, 0, 0};
    route_(ncPaint);
    return;
  }
  // The rectangles follow the strip's current width and styles before painting.
  buttons_.RecomputeRects();
  buttons_.PaintAll();
}

bool CaptionStrip::Send(std::uint32_t msg, QPoint point) {
  // The point is packed into lParam as a Windows message carries it; the result tells whether the
  // message was handled.
  WindowMessage m{msg, 0, MakeLParam(point.x(), point.y()), 0};
  return route_ ? route_(m) : buttons_.HandleMessage(m);
}

void CaptionStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  buttons_.RecomputeRects();
  // A press that a caption button handled goes no further.
  if (Send(WM_NCLBUTTONDOWN, event->globalPosition().toPoint())) return;
  pressedSystem_ = SystemButtonAt(event->position().toPoint());
  if (pressedSystem_ != SystemButton::None)
    update();
  else
    DragWindow(form_);  // the caption bar moves the window
}

void CaptionStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  buttons_.RecomputeRects();
  Send(WM_NCLBUTTONDBLCLK, event->globalPosition().toPoint());
}

void CaptionStrip::mouseMoveEvent(QMouseEvent* event) {
  Send(WM_NCMOUSEMOVE, event->globalPosition().toPoint());
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A release comes in client coordinates, like WM_LBUTTONUP.
  const QPoint client = event->globalPosition().toPoint() - mapToGlobal(QPoint(0, height()));
  Send(WM_LBUTTONUP, client);
  // pressedSystem_ is cleared before acting, and an action follows only when the release lands on
  // the same button the press hit.
  const SystemButton pressed = pressedSystem_;
  pressedSystem_ = SystemButton::None;
  if (pressed == SystemButton::None) return;
  update();
  if (SystemButtonAt(event->position().toPoint()) != pressed) return;
  if (pressed == SystemButton::Close)
    form_->close();
  else if (pressed == SystemButton::Minimise)
    form_->showMinimized();
  else
    form_->isMaximized() ? form_->showNormal() : form_->showMaximized();
}

}  // namespace flickvane
