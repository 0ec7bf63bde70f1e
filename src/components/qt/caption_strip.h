#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "components/lumavex_cbuttons.h"
#include "components/qt/lumavex_paint.h"

class QMenu;

namespace flickvane {

// A QMenu as a caption button's drop-down menu.
class QtDropDownMenu : public TLumavex_DropDownMenu {
 public:
  explicit QtDropDownMenu(QMenu* menu) : menu_(menu) {}
  void Popup(int screenX, int screenY) override;
  QMenu* Menu() const { return menu_; }

 private:
  QMenu* menu_;
};

// The caption bar of a frameless form, painted by the form itself: on Linux
// the window manager owns the real title bar, so a form that wants caption
// buttons goes frameless and carries this strip along its top edge. The
// strip is the form's "non-client" area: it paints the frame, the caption,
// the system buttons and the extra caption buttons, and turns mouse input on
// it into the non-client messages the buttons' rules are written for.
class CaptionStrip : public QWidget, public TLumavex_CButtonsHost {
 public:
  // style / exStyle: the window styles the form stands for.
  CaptionStrip(QWidget* form, std::uint32_t style, std::uint32_t exStyle);

  // The strip's own buttons, for a form without the application-settings
  // component (unused while routed).
  TLumavex_CButtons& Buttons() { return buttons_; }
  // Sends the strip's non-client messages (its mouse input, WM_NCPAINT after
  // drawing the frame) through send instead of its own buttons: the form's
  // hook chain, where the component's buttons answer them. send returns
  // true when the message was handled. Null: back to the own buttons.
  void RouteThrough(std::function<bool(WindowMessage&)> send) { route_ = std::move(send); }
  std::uint32_t Style() const { return style_; }
  std::uint32_t ExStyle() const { return exStyle_; }
  // The styles the strip draws the frame for.
  void SetStyles(std::uint32_t style, std::uint32_t exStyle);
  // Height of the strip: frame plus caption.
  int StripHeight() const;
  // Places the strip over the form's top edge (call on the form's resize).
  void FollowForm();

  // TLumavex_CButtonsHost
  CaptionWindowState WindowState() const override;
  bool IsLoading() const override { return false; }
  bool IsDestroying() const override { return false; }
  int CaptionTextWidth(const std::string& text, const TLumavex_Font& font) override;
  void RecomputeFrame() override;
  void ClientToScreen(int& x, int& y) const override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void CallPreviousProc(WindowMessage& msg) override;
  PaintImage* WindowCanvas() override { return canvas_.Empty() ? nullptr : &canvas_; }
  void ButtonsPainted() override;
  TextPainter& Text() override { return text_; }
  const SystemPalette& Palette() const override { return ClassicPalette(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class SystemButton { None, Close, Maximise, Minimise };
  void PaintFrameAndCaption();
  SystemButton SystemButtonAt(QPoint windowPoint) const;
  bool Send(std::uint32_t msg, QPoint point);
  void PaintButtons();

  QWidget* form_;
  std::uint32_t style_, exStyle_;
  TLumavex_CButtons buttons_{*this};
  PaintImage canvas_;
  QtTextPainter text_;
  bool painting_ = false;
  SystemButton pressedSystem_ = SystemButton::None;
  std::function<bool(WindowMessage&)> route_;
};

}  // namespace flickvane
