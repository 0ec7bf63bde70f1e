/*
 * Holds the form-background settings and paints them. The three setting objects report each setter
 * through OnChange, which the background's constructor routes into its own OnChanged, so one
 * listener hears every change. Paint picks a painter by BackgroundStyle and returns whether it
 * drew; Erase wraps it for the erase message, turning an exception into a report and the window's
 * normal erase. PaintTexture and PaintBrushFill build the picture in a PaintImage and blit it to
 * the target in one call.
 */
#include "components/lumavex_form_background.h"

namespace flickvane {

void TLumavex_FormGradient::SetBeginColor(TColor value) {
  beginColor_ = value;
  Changed();
}

void TLumavex_FormGradient::SetEndColor(TColor value) {
  endColor_ = value;
  Changed();
}

void TLumavex_FormGradient::SetFillStyle(TLumavex_FormFillStyle value) {
  fillStyle_ = value;
  Changed();
}

void TLumavex_FormGradient::SetColorCount(int value) {
  if (value >= 2 && value <= 255) colorCount_ = value;
  Changed();
}

void TLumavex_FormGradient::SetColorsInBetween(const std::vector<std::string>& lines) {
  colorsInBetween_ = lines;
  Changed();
}

void TLumavex_FormTexture::SetImage(const PaintImage& value) {
  image_ = value;
  Changed();
}

void TLumavex_FormTexture::SetImageStyle(TLumavex_FormImageStyle value) {
  imageStyle_ = value;
  Changed();
}

void TLumavex_FormTexture::SetTransparentColor(TColor value) {
  transparentColor_ = value;
  Changed();
}

void TLumavex_FormTexture::SetTransparentBackground(TColor value) {
  transparentBackground_ = value;
  Changed();
}

void TLumavex_FormBrushFill::SetBrushStyle(TBrushStyle value) {
  brushStyle_ = value;
  Changed();
}

void TLumavex_FormBrushFill::SetBrushColor(TColor value) {
  brushColor_ = value;
  Changed();
}

TLumavex_FormBackground::TLumavex_FormBackground() {
  // The lambdas capture this, so a copy would keep forwarding to the original object; copying is
  // deleted in the class.
  texture_.OnChange = [this] { Changed(); };
  gradient_.OnChange = [this] { Changed(); };
  brushFill_.OnChange = [this] { Changed(); };
}

void TLumavex_FormBackground::SetBackgroundStyle(TLumavex_FormBackStyle value) {
  style_ = value;
  Changed();
}

bool TLumavex_FormBackground::Paint(PaintTarget& dc, int width, int height, bool direction,
                                    const BackgroundFormState& form) {
  // A null palette in the form state falls back to the classic palette, so the painters always get
  // one.
  const SystemPalette& palette = form.Palette ? *form.Palette : ClassicPalette();
  switch (style_) {
    case TLumavex_FormBackStyle::bNormal:
      return false;
    case TLumavex_FormBackStyle::bGradient:
      PaintGradient(dc, width, height, gradient_, direction, palette);
      return true;
    case TLumavex_FormBackStyle::bTexture:
      // An empty picture leaves the erase to the window instead of blitting nothing.
      if (texture_.Image().Empty()) return false;
      PaintTexture(dc, width, height, texture_, form.Color, palette);
      return true;
    case TLumavex_FormBackStyle::bBrushFillUseCurrent:
    case TLumavex_FormBackStyle::bBrushFillFormColor:
      // Both brush styles share one painter; only the gap colour differs.
      PaintBrushFill(dc, width, height, brushFill_, style_ == TLumavex_FormBackStyle::bBrushFillFormColor,
                     form.Color, palette);
      return true;
  }
  return false;
}

bool TLumavex_FormBackground::Erase(WindowMessage& msg, PaintTarget& dc, int width, int height,
                                    const BackgroundFormState& form,
                                    const std::function<void(const std::exception&)>& report) {
  try {
    const bool painted = Paint(dc, width, height, true, form);
    // Result is set only after Paint returns, so a throw during painting leaves msg unchanged.
    if (painted) msg.Result = 1;
    return painted;
  } catch (const std::exception& error) {
    if (report) report(error);
    return false;
  }
}

void PaintTexture(PaintTarget& dc, int width, int height, const TLumavex_FormTexture& texture,
                  TColor formColor, const SystemPalette& palette) {
  (void)formColor;  // the background colour of a centred picture only shows for one-bit pictures
  const PaintImage& original = texture.Image();
  if (original.Empty() || width <= 0 || height <= 0) return;
  PaintImage copy;
  const PaintImage* picture = &original;
  // The colour swap works on a copy, so the stored image keeps its pixels across repaints.
  if (texture.TransparentColor() != clNone) {
    copy = original;
    copy.ReplaceColor(ColorToRGB(texture.TransparentColor(), palette),
                      ColorToRGB(texture.TransparentBackground(), palette));
    picture = &copy;
  }
  const int iw = picture->Width(), ih = picture->Height();
  switch (texture.ImageStyle()) {
    case TLumavex_FormImageStyle::isTile: {
      // Tiles are laid on one full-size image, which goes to the window at once.
      PaintImage tiles(width, height);
      // The <= bound adds one tile past the last whole one to cover the remainder: width 100 and a
      // 30-wide picture lay tiles at 0, 30, 60 and 90.
      for (int c = 0; c <= width / iw; ++c)
        for (int r = 0; r <= height / ih; ++r) tiles.Blit(*picture, c * iw, r * ih);
      dc.Blit(tiles, 0, 0);
      break;
    }
    case TLumavex_FormImageStyle::isStretched:
      dc.StretchBlit(*picture, 0, 0, width, height);
      break;
    case TLumavex_FormImageStyle::isCenter:
      // A picture larger than the area on an axis is placed at 0 there, not at a negative offset;
      // area 100 wide and picture 40 wide give x 30.
      dc.Blit(*picture, iw < width ? (width - iw) / 2 : 0, ih < height ? (height - ih) / 2 : 0);
      break;
  }
}

namespace {

// Whether the brush draws pixel (x, y): hatch patterns repeat every 8 x 8
// pixels from the top-left corner.
bool BrushCovers(TBrushStyle style, int x, int y) {
  // The low three bits give the place within the 8 x 8 cell: (10, 2) becomes (2, 2), which lies on
  // the forward diagonal.
  const int cx = x & 7, cy = y & 7;
  switch (style) {
    case TBrushStyle::bsSolid:
      return true;
    case TBrushStyle::bsClear:
      return false;
    case TBrushStyle::bsHorizontal:
      return cy == 3;
    case TBrushStyle::bsVertical:
      return cx == 4;
    case TBrushStyle::bsFDiagonal:
      return cx == cy;
    case TBrushStyle::bsBDiagonal:
      return cx + cy == 7;
    case TBrushStyle::bsCross:
      return cy == 3 || cx == 4;
    case TBrushStyle::bsDiagCross:
      return cx == cy || cx + cy == 7;
  }
  return false;
}

}  // namespace

// The pattern decides which pixels are lines and which are gaps; the colours
// only fill them in. (Telling them apart by colour afterwards would lose the
// lines whenever the brush colour equals the gap colour, white or the form's.)
void PaintBrushFill(PaintTarget& dc, int width, int height, const TLumavex_FormBrushFill& brush,
                    bool formColorGaps, TColor formColor, const SystemPalette& palette) {
  // Both colours pass through the palette, so system colours such as clBtnFace resolve here.
  const std::uint32_t line = ColorToRGB(brush.BrushColor(), palette);
  const std::uint32_t gap = formColorGaps ? ColorToRGB(formColor, palette) : 0xFFFFFF;
  // Starting from a gap-filled image means bsClear and the pattern gaps need no pixel writes.
  PaintImage image(width, height, gap);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (BrushCovers(brush.BrushStyle(), x, y)) image.SetPixel(x, y, line);
  dc.Blit(image, 0, 0);
}

}  // namespace flickvane
