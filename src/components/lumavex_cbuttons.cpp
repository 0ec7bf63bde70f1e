/*
 * Keeps the extra caption buttons of one window and drives them. Setters store a value and ask the
 * host to recompute the frame unless it is loading. RecomputeRects lays the buttons out from the
 * window's styles and width, and HandleMessage turns caption mouse messages into press, tracking
 * and click. The collection owns its buttons through unique pointers, while each button refers
 * back to it. pressed_ marks a button pressed in the caption, and down_ marks whether it is drawn
 * pushed.
 */
#include "components/lumavex_cbuttons.h"

#include <algorithm>

namespace flickvane {

TLumavex_CButton::TLumavex_CButton(TLumavex_CButtons& collection) : collection_(collection) {}

int TLumavex_CButton::Index() const { return collection_.IndexOf(*this); }

void TLumavex_CButton::Changed() { collection_.FrameChanged(); }

void TLumavex_CButton::SetColor(TColor value) {
  color_ = value;
  Changed();
}

void TLumavex_CButton::SetDropDownmenu(TLumavex_DropDownMenu* value) {
  menu_ = value;
  // Only a non-null menu asks the host for a removal notice; clearing the menu asks for nothing.
  if (value) collection_.host_.RequestRemovalNotice(value);
}

void TLumavex_CButton::SetWidth(int value) {
  if (value < 0) return;
  width_ = value;
  Changed();
}

void TLumavex_CButton::SetEnabled(bool value) {
  enabled_ = value;
  Changed();
}

void TLumavex_CButton::SetVisible(bool value) {
  visible_ = value;
  Changed();
}

void TLumavex_CButton::SetCaption(const std::string& value) {
  caption_ = value;
  // The width follows the text, so the caption fits; a stored form brings
  // its own width.
  if (!collection_.host_.IsLoading())
    width_ = std::max(0, collection_.host_.CaptionTextWidth(value, font_) + 2);
  Changed();
}

void TLumavex_CButton::SetFont(const TLumavex_Font& value) {
  font_ = value;
  font_.Size = CaptionButtonFontSize();
  Changed();
}

void TLumavex_CButton::Assign(const LumavexPersistent& source) {
  const auto* other = dynamic_cast<const TLumavex_CButton*>(&source);
  if (!other) RefuseAssign(source);
  // Fields are taken as they are: going through SetCaption would replace the
  // copied width with the text width.
  color_ = other->color_;
  // A null menu on the source leaves this button's own menu in place.
  if (other->menu_) menu_ = other->menu_;
  width_ = other->width_;
  enabled_ = other->enabled_;
  visible_ = other->visible_;
  caption_ = other->caption_;
  // The font size is not copied; only name, styles and colour are.
  font_.Name = other->font_.Name;
  font_.Styles = other->font_.Styles;
  font_.Color = other->font_.Color;
  OnClick = other->OnClick;
  // Rects are recomputed from the copied width at once, instead of waiting for the next size or
  // paint message.
  collection_.RecomputeRects();
  Changed();
}

void TLumavex_CButton::Click() {
  TLumavex_CButtonsHost& host = collection_.host_;
  // The menu pops up under the button's lower-left corner in screen coordinates. A window at (100,
  // 50) with rect Left 400 and Bottom 20 gives (500, 70). It shows even when the button is
  // disabled; only OnClick checks enabled_.
  if (!host.InDesigner() && menu_) {
    const CaptionWindowState w = host.WindowState();
    menu_->Popup(w.Left + rect_.Left, w.Top + rect_.Bottom);
  }
  if (enabled_ && OnClick) OnClick(*this);
}

TLumavex_CButtons::TLumavex_CButtons(TLumavex_CButtonsHost& host) : host_(host) {}

TLumavex_CButtons::~TLumavex_CButtons() = default;

TLumavex_CButton& TLumavex_CButtons::Add() {
  items_.push_back(std::make_unique<TLumavex_CButton>(*this));
  FrameChanged();
  return *items_.back();
}

void TLumavex_CButtons::Delete(int index) {
  // No range check: index must lie in [0, Count()).
  items_.erase(items_.begin() + index);
  if (!host_.IsDestroying()) FrameChanged();
}

void TLumavex_CButtons::Clear() {
  while (!items_.empty()) Delete(Count() - 1);
}

void TLumavex_CButtons::Assign(const LumavexPersistent& source) {
  const auto* other = dynamic_cast<const TLumavex_CButtons*>(&source);
  if (!other) RefuseAssign(source);
  // Assigning to itself returns early, since Clear would otherwise empty the source as well.
  if (other == this) return;
  Clear();
  // Add requests a frame change and hands back the new button, whose Assign then copies the
  // fields.
  for (const auto& item : other->items_) Add().Assign(*item);
}

int TLumavex_CButtons::IndexOf(const TLumavex_CButton& button) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == &button) return static_cast<int>(i);
  // Returns -1 when the button does not belong to this collection.
  return -1;
}

void TLumavex_CButtons::FrameChanged() {
  // While loading, changes are only stored and the frame is left alone.
  if (!host_.IsLoading()) host_.RecomputeFrame();
}

void TLumavex_CButtons::MenuRemoved(const TLumavex_DropDownMenu* menu) {
  // Buttons are matched to the menu by address, so no button keeps pointing at a menu that has
  // gone.
  for (auto& item : items_)
    if (item->menu_ == menu) item->menu_ = nullptr;
}

void TLumavex_CButtons::RecomputeRects() {
  const CaptionWindowState w = host_.WindowState();
  std::vector<int> widths;
  for (const auto& item : items_) widths.push_back(item->width_);
  const std::vector<CaptionButtonRect> rects = CaptionButtonRects(w.Style, w.ExStyle, w.Width, widths);
  // CaptionButtonRects returns one rect per width, so rects has as many entries as items_.
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->rect_ = rects[i];
}

// Window coordinates of a mouse message: the LParam's signed 16-bit halves,
// in screen coordinates (client ones converted first), less the window origin.
bool TLumavex_CButtons::HitTest(const TLumavex_CButton& button, int windowX, int windowY) const {
  // Hidden buttons are never hit, and the rect is half-open: Right and Bottom are outside it.
  if (!button.visible_) return false;
  const CaptionButtonRect& r = button.rect_;
  return windowX >= r.Left && windowX < r.Right && windowY >= r.Top && windowY < r.Bottom;
}

bool TLumavex_CButtons::HandleMessage(WindowMessage& msg) {
  const bool clientPoint = msg.Msg == wm::WM_LBUTTONUP || msg.Msg == wm::WM_LBUTTONDBLCLK;
  const bool ncPoint =
      msg.Msg == wm::WM_NCLBUTTONDOWN || msg.Msg == wm::WM_NCLBUTTONDBLCLK || msg.Msg == wm::WM_NCMOUSEMOVE;
  if (!clientPoint && !ncPoint) return false;

  // For example, a screen point (520, 60) in a window at (100, 50) becomes the window point (420,
  // 10).
  int x = LoWordSigned(msg.LParam), y = HiWordSigned(msg.LParam);
  if (clientPoint) host_.ClientToScreen(x, y);
  const CaptionWindowState w = host_.WindowState();
  x -= w.Left;
  y -= w.Top;

  switch (msg.Msg) {
    case wm::WM_NCLBUTTONDOWN:
    case wm::WM_NCLBUTTONDBLCLK: {
      bool anyHit = false;
      for (auto& item : items_) {
        if (!HitTest(*item, x, y)) continue;
        anyHit = true;
        // A disabled button takes the capture too, so the release comes back
        // to this window, but it never goes down.
        host_.SetCapture();
        if (item->enabled_) {
          item->pressed_ = item->down_ = true;
          Paint(*item);
        }
      }
      return anyHit;
    }
    case wm::WM_NCMOUSEMOVE: {
      bool anyPressed = false;
      for (auto& item : items_) {
        if (!item->pressed_) continue;
        anyPressed = true;
        const bool hit = HitTest(*item, x, y);
        // The button is repainted only when it flips between pushed and raised, not on every move.
        const bool changed = hit != item->down_;
        item->down_ = hit;
        if (changed && item->enabled_) Paint(*item);
      }
      // Result is set to 1 whenever any button exists, whether or not one is pressed.
      if (!items_.empty()) msg.Result = 1;
      // Without a pressed button the move ends here; with one the window's
      // own procedure sees it (the hook passes it on).
      return !anyPressed;
    }
    default: {  // WM_LBUTTONUP, WM_LBUTTONDBLCLK
      for (size_t i = 0; i < items_.size(); ++i) {
        TLumavex_CButton& item = *items_[i];
        // Every button is drawn raised again, but only buttons pressed in the caption can click.
        item.down_ = false;
        if (!item.pressed_) continue;
        // Releasing over the pressed button clicks it; releasing elsewhere only repaints an
        // enabled button raised.
        if (HitTest(item, x, y)) {
          item.Click();
          // The click handler may have removed buttons.
          if (i < items_.size() && items_[i].get() == &item) Paint(item);
        } else if (item.enabled_) {
          Paint(item);
        }
      }
      // Cleared in a separate pass over whatever buttons remain, including any that a click
      // handler added.
      for (auto& item : items_) item->pressed_ = false;
      // The window's own procedure still sees the release, and then the capture taken on press is
      // let go.
      host_.CallPreviousProc(msg);
      host_.ReleaseCapture();
      return true;
    }
  }
}

}  // namespace flickvane
