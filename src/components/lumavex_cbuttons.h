#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/lumavex_color.h"
#include "components/lumavex_font.h"
#include "components/lumavex_persistent.h"
#include "components/paint_image.h"
#include "platform/system_colors.h"
#include "platform/window_messages.h"

namespace flickvane {

class TLumavex_CButton;

// A drop-down menu a caption button can show: anything that pops up at a
// screen point (a QMenu on the window side).
class TLumavex_DropDownMenu {
 public:
  virtual ~TLumavex_DropDownMenu() = default;
  virtual void Popup(int screenX, int screenY) = 0;
};

// The owner window as the buttons see it: its styles and outer rectangle
// (screen coordinates).
struct CaptionWindowState {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// What the caption buttons need from the component that carries them and
// from its window. The application-settings component implements it.
class TLumavex_CButtonsHost {
 public:
  virtual ~TLumavex_CButtonsHost() = default;
  virtual CaptionWindowState WindowState() const = 0;
  // The component is being loaded from the form (setters store only).
  virtual bool IsLoading() const = 0;
  // The component is being destroyed (a removed button asks for no frame change).
  virtual bool IsDestroying() const = 0;
  virtual bool InDesigner() const { return false; }
  // Width of a caption on the owner form's canvas.
  virtual int CaptionTextWidth(const std::string& text, const TLumavex_Font& font) = 0;
  // Makes the window recompute its frame (SetWindowPos with SWP_FRAMECHANGED,
  // without moving, sizing, activating or changing the Z order).
  virtual void RecomputeFrame() = 0;
  virtual void ClientToScreen(int& x, int& y) const = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  // The window's own procedure (the one the hook replaced).
  virtual void CallPreviousProc(WindowMessage& msg) = 0;
  // The whole window's picture to paint the buttons on (window coordinates),
  // or null when there is none; ButtonsPainted says it changed.
  virtual PaintImage* WindowCanvas() = 0;
  virtual void ButtonsPainted() {}
  virtual TextPainter& Text() = 0;
  virtual const SystemPalette& Palette() const = 0;
  // The menu should tell the component when it goes away.
  virtual void RequestRemovalNotice(TLumavex_DropDownMenu* /*menu*/) {}
};

struct CaptionButtonRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const CaptionButtonRect&) const = default;
};

class TLumavex_CButtons;

// One extra push button in the owner window's caption bar.
class TLumavex_CButton : public LumavexPersistent {
 public:
  using NotifyEvent = std::function<void(TLumavex_CButton& sender)>;

  explicit TLumavex_CButton(TLumavex_CButtons& collection);
  const char* ClassName() const override { return "TLumavex_CButton"; }

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TLumavex_DropDownMenu* DropDownmenu() const { return menu_; }
  void SetDropDownmenu(TLumavex_DropDownMenu* value);
  int Width() const { return width_; }
  // A negative width is refused: the old one stays.
  void SetWidth(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  const std::string& Caption() const { return caption_; }
  // Unless loading, the width becomes the caption's text width plus 2.
  void SetCaption(const std::string& value);
  const TLumavex_Font& Font() const { return font_; }
  // Takes the font with its size forced to the standard size.
  void SetFont(const TLumavex_Font& value);
  NotifyEvent OnClick;

  // Copies another button's settings (not its font size); anything else is refused.
  void Assign(const LumavexPersistent& source) override;
  // Pops up the drop-down menu under the button, then fires OnClick when enabled.
  void Click();

  int Index() const;
  const CaptionButtonRect& Rect() const { return rect_; }
  bool Pressed() const { return pressed_; }
  bool Down() const { return down_; }

 private:
  friend class TLumavex_CButtons;
  void Changed();

  TLumavex_CButtons& collection_;
  TColor color_ = clBtnFace;
  TLumavex_DropDownMenu* menu_ = nullptr;
  int width_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  std::string caption_;
  TLumavex_Font font_;
  CaptionButtonRect rect_;
  bool pressed_ = false;
  bool down_ = false;
};

// The caption buttons of one window; item 0 is the rightmost.
class TLumavex_CButtons : public LumavexPersistent {
 public:
  explicit TLumavex_CButtons(TLumavex_CButtonsHost& host);
  ~TLumavex_CButtons() override;
  const char* ClassName() const override { return "TLumavex_CButtons"; }

  int Count() const { return static_cast<int>(items_.size()); }
  TLumavex_CButton& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
  const TLumavex_CButton& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
  TLumavex_CButton& Add();
  void Delete(int index);
  void Clear();
  // Copies another collection button by button.
  void Assign(const LumavexPersistent& source) override;
  int IndexOf(const TLumavex_CButton& button) const;

  // Rectangles of every button from the window's styles and size (on
  // WM_SIZE, WM_WINDOWPOSCHANGED, WM_NCPAINT, WM_NCACTIVATE, WM_WININICHANGE).
  void RecomputeRects();
  // Paints every button (after the window's own non-client painting).
  void PaintAll();
  // The caption-button mouse rules for WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK,
  // WM_NCMOUSEMOVE, WM_LBUTTONUP and WM_LBUTTONDBLCLK; true when the message
  // is handled. Other messages are left alone (false).
  bool HandleMessage(WindowMessage& msg);
  // A component is going away: buttons drop it as their menu.
  void MenuRemoved(const TLumavex_DropDownMenu* menu);

  TLumavex_CButtonsHost& Host() { return host_; }

 private:
  friend class TLumavex_CButton;
  void FrameChanged();
  bool HitTest(const TLumavex_CButton& button, int windowX, int windowY) const;
  void Paint(TLumavex_CButton& button);

  TLumavex_CButtonsHost& host_;
  std::vector<std::unique_ptr<TLumavex_CButton>> items_;
};

// Standard caption-font size: SM_CXSIZE / 2, rounded with halves to even.
int CaptionButtonFontSize();

// Rectangle of every button (item 0 first) for a window of the given styles
// and width, in window coordinates. extraWidths holds each button's Width.
std::vector<CaptionButtonRect> CaptionButtonRects(std::uint32_t style, std::uint32_t exStyle, int windowWidth,
                                                  const std::vector<int>& extraWidths);

}  // namespace flickvane
