#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "components/lumavex_color.h"
#include "components/lumavex_font.h"
#include "components/lumavex_hook_class.h"

namespace flickvane {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// A panel a form can be embedded in (opaque to the components).
class FormPanel {
 public:
  virtual ~FormPanel() = default;
};

class TLumavex_DropDownMenu;

// The form that carries the own components, as they see it: geometry,
// state, the window styles of the Windows model, and the window the hooks
// sit on. The Qt bridge implements it over a real top-level widget.
class FormWindow : public HookControl {
 public:
  // The form's component name ("Movie_Main").
  virtual std::string Name() const = 0;
  // A form (not only a window control): TopMost acts only on forms.
  virtual bool IsForm() const { return true; }
  virtual bool IsMdiChild() const { return false; }

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetLeft(int value) = 0;
  virtual void SetTop(int value) = 0;
  virtual void SetWidth(int value) = 0;
  virtual void SetHeight(int value) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool value) = 0;
  virtual TWindowState WindowState() const = 0;
  virtual void SetWindowState(TWindowState state) = 0;
  // Called once a restore has set every value, so the window can be made to
  // fit the screens it has now.
  virtual void GeometryRestored() {}

  // The owner form is the application's active form.
  virtual bool IsActiveForm() const = 0;
  virtual void Invalidate(bool erase) = 0;
  // Queued for the form's own window, handled from the event loop.
  virtual void PostMessageToWindow(const WindowMessage& msg) = 0;

  // Window styles (WS_*, WS_EX_*), as the bridge maps them to window flags.
  virtual std::uint32_t Style() const = 0;
  virtual std::uint32_t ExStyle() const = 0;
  // Writes both styles and makes the frame change take effect.
  virtual void SetStyles(std::uint32_t style, std::uint32_t exStyle) = 0;
  virtual void AcceptDroppedFiles(bool accept) = 0;
  // Into (true) or out of the top-most band, without moving, sizing or activating.
  virtual void SetTopMostBand(bool topMost) = 0;

  // Embedding in a panel.
  virtual bool IsDirectChild(const FormPanel* panel) const = 0;
  virtual void EmbedIn(FormPanel* panel) = 0;  // null: back to a top-level window
  virtual void SetAlign(TAlign align) = 0;

  // The form's colour (what its background shows where nothing is painted).
  virtual TColor Color() const { return clBtnFace; }
  virtual const SystemPalette& Palette() const { return ClassicPalette(); }

  // The non-client area, where caption buttons live. On Linux the window
  // manager draws the real frame, so a form that wants caption buttons goes
  // frameless and carries a caption strip that stands in for it; without
  // one there is no picture and the buttons are not drawn.
  // The whole window's picture (window coordinates), or null.
  virtual PaintImage* NonClientCanvas() { return nullptr; }
  // The picture changed outside the window's own non-client painting.
  virtual void NonClientPainted() {}
  // Text measuring and drawing on the form's canvas.
  virtual TextPainter& CanvasText() = 0;
  // The frame is to be laid out again (SWP_FRAMECHANGED without moving,
  // sizing, activating or changing the Z order).
  virtual void FrameChanged() {}
  // Client coordinates to screen ones.
  virtual void ClientToScreen(int& x, int& y) const {
    x += Left();
    y += Top();
  }
  virtual void SetCapture() {}
  virtual void ReleaseCapture() {}
  // Calls removed once the menu goes away (the component then drops it).
  virtual void WatchMenuRemoval(TLumavex_DropDownMenu* /*menu*/, std::function<void()> /*removed*/) {}
};

}  // namespace flickvane
