// Geometry and painting of the caption buttons.

#include <cmath>

#include "components/lumavex_cbuttons.h"
#include "platform/system_metrics.h"

namespace flickvane {
namespace {

using namespace wm;

// Disabled captions are embossed: a white copy under a grey one.
constexpr std::uint32_t kEmbossLight = 0xFFFFFF;
constexpr std::uint32_t kEmbossGrey = 0x808080;

// One ring of a 3-D edge: top and left in one colour, bottom and right (with
// the two corners they share with the others) in the other.
void EdgeRing(PaintImage& image, int l, int t, int r, int b, std::uint32_t topLeft,
              std::uint32_t bottomRight) {
  image.FillRect(l, t, r - 1, t + 1, topLeft);
  image.FillRect(l, t, l + 1, b - 1, topLeft);
  image.FillRect(l, b - 1, r, b, bottomRight);
  image.FillRect(r - 1, t, r, b, bottomRight);
}

// The classic push-button frame: raised (light outside top-left, dark
// bottom-right) or pushed (sunken, the other way round), face in between.
void DrawPushButtonFrame(PaintImage& image, const CaptionButtonRect& r, bool pushed,
                         const SystemPalette& pal) {
  using namespace syscolor;
  const std::uint32_t light = pal.Get(COLOR_BTNHIGHLIGHT), light3d = pal.Get(COLOR_3DLIGHT);
  const std::uint32_t shadow = pal.Get(COLOR_BTNSHADOW), dark = pal.Get(COLOR_3DDKSHADOW);
  if (pushed) {
    EdgeRing(image, r.Left, r.Top, r.Right, r.Bottom, shadow, light);
    EdgeRing(image, r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1, dark, light3d);
  } else {
    EdgeRing(image, r.Left, r.Top, r.Right, r.Bottom, light, dark);
    EdgeRing(image, r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1, light3d, shadow);
  }
  image.FillRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2, pal.Get(COLOR_BTNFACE));
}

}  // namespace

int CaptionButtonFontSize() {
  return static_cast<int>(std::nearbyint(GetSystemMetrics(sm::SM_CXSIZE) / 2.0));
}

std::vector<CaptionButtonRect> CaptionButtonRects(std::uint32_t style, std::uint32_t exStyle, int windowWidth,
                                                  const std::vector<int>& extraWidths) {
  using namespace sm;
  const bool thick = style & WS_THICKFRAME;
  const int frameX = GetSystemMetrics(thick ? SM_CXFRAME : SM_CXDLGFRAME);
  const int frameY = GetSystemMetrics(thick ? SM_CYFRAME : SM_CYDLGFRAME);
  int inset, height, firstWidth;
  if (exStyle & WS_EX_TOOLWINDOW) {
    inset = frameX + 2;
    if (style & WS_SYSMENU) inset += GetSystemMetrics(SM_CXSMSIZE) + 2;
    height = GetSystemMetrics(SM_CYSMSIZE);
    firstWidth = GetSystemMetrics(SM_CXSMSIZE);
  } else {
    inset = frameX;
    if (style & WS_SYSMENU) {
      const int size = GetSystemMetrics(SM_CXSIZE);
      inset += size;
      if (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))
        inset += 2 * size - 2;
      else if (exStyle & WS_EX_CONTEXTHELP)
        inset += size - 2;
    }
    height = GetSystemMetrics(SM_CYSIZE);
    firstWidth = GetSystemMetrics(SM_CXSIZE);
  }
  int top = frameY + 2;
  if ((exStyle & WS_EX_STATICEDGE) && !(exStyle & WS_EX_DLGMODALFRAME)) {
    --inset;
    --top;
  }
  const int bottom = top + height - 4;
  const int x0 = windowWidth - inset;

  std::vector<CaptionButtonRect> rects;
  for (size_t i = 0; i < extraWidths.size(); ++i) {
    CaptionButtonRect r{0, top, 0, bottom};
    if (i == 0) {
      r.Left = x0 - firstWidth - 1 - extraWidths[i];
      r.Right = x0 - 3;
    } else {
      // Further buttons are full-size caption buttons even on a tool window.
      const int leftOfPrevious = rects.back().Left;
      r.Left = leftOfPrevious - GetSystemMetrics(SM_CXSIZE) - 1 - extraWidths[i];
      r.Right = leftOfPrevious - 1;
    }
    rects.push_back(r);
  }
  return rects;
}

void TLumavex_CButtons::PaintAll() {
  for (auto& item : items_) Paint(*item);
}

void TLumavex_CButtons::Paint(TLumavex_CButton& button) {
  if (host_.IsLoading()) return;
  const CaptionWindowState w = host_.WindowState();
  // No caption bar, nothing to draw on.
  if (!(w.Style & WS_DLGFRAME) || !(w.Style & WS_BORDER)) return;
  if (!button.visible_ || button.rect_.Left <= 4) return;
  PaintImage* canvas = host_.WindowCanvas();
  if (!canvas) return;
  const SystemPalette& palette = host_.Palette();

  CaptionButtonRect r = button.rect_;
  DrawPushButtonFrame(*canvas, r, button.down_, palette);
  canvas->FillRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2, ColorToRGB(button.color_, palette));

  // The text box: one pixel inside the frame, moved 2 right; a raised button
  // also moves it 1 up and 1 left, so the text sinks when pushed.
  int l = r.Left + 1 + 2, t = r.Top + 1, rr = r.Right - 1 + 2, b = r.Bottom - 1;
  if (!button.down_) {
    --l;
    --rr;
    --t;
    --b;
  }
  TLumavex_Font font = button.font_;
  font.Size = CaptionButtonFontSize();
  TextPainter& text = host_.Text();
  if (button.enabled_) {
    text.DrawCentred(*canvas, l, t, rr, b, button.caption_, font, ColorToRGB(font.Color, palette));
  } else {
    text.DrawCentred(*canvas, l + 1, t + 2, rr + 1, b, button.caption_, font, kEmbossLight);
    text.DrawCentred(*canvas, l, t, rr, b, button.caption_, font, kEmbossGrey);
  }
  host_.ButtonsPainted();
}

}  // namespace flickvane
