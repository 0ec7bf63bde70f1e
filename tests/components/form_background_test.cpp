/*
 * Checks the form-background settings: their defaults, that each setter calls OnChanged, how
 * colour texts convert, and how Paint and Erase draw textures, gradients and brush patterns. Each
 * test builds a fresh TLumavex_FormBackground and changes the nested Gradient, Texture or
 * BrushFill objects through their own setters. It then picks a BackgroundStyle and paints into an
 * in-memory PaintImage, whose pixels are read back in 0xRRGGBB order. Erase wraps painting for a
 * WM_ERASEBKGND message, and on a colour-text error it hands the exception to a callback instead
 * of throwing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "components/lumavex_form_background.h"

namespace flickvane {
namespace {

using Style = TLumavex_FormBackStyle;

TEST(FormBackground, Defaults) {
  TLumavex_FormBackground bg;
  EXPECT_EQ(bg.BackgroundStyle(), Style::bNormal);
  EXPECT_EQ(bg.Gradient().BeginColor(), clBtnShadow);
  EXPECT_EQ(bg.Gradient().EndColor(), clBtnHighlight);
  EXPECT_EQ(bg.Gradient().FillStyle(), TLumavex_FormFillStyle::Horizontal);
  EXPECT_EQ(bg.Gradient().ColorCount(), 32);
  EXPECT_TRUE(bg.Gradient().ColorsInBetween().empty());
  EXPECT_TRUE(bg.Texture().Image().Empty());
  EXPECT_EQ(bg.Texture().ImageStyle(), TLumavex_FormImageStyle::isTile);
  // 0x1FFFFFFF is the value StringToColor gives for clNone, as checked below.
  EXPECT_EQ(bg.Texture().TransparentColor(), 0x1FFFFFFF);
  EXPECT_EQ(bg.Texture().TransparentBackground(), clBtnFace);
  EXPECT_EQ(bg.BrushFill().BrushStyle(), TBrushStyle::bsSolid);
  EXPECT_EQ(bg.BrushFill().BrushColor(), clBtnFace);
}

TEST(FormBackground, EverySettingNotifiesAndColorCountKeepsItsRange) {
  TLumavex_FormBackground bg;
  int changes = 0;
  bg.OnChanged = [&] { ++changes; };
  // SetColorCount keeps values from 2 to 255. A value outside that range leaves the previous
  // count, so both 1 and 300 leave 32.
  bg.Gradient().SetColorCount(1);
  EXPECT_EQ(bg.Gradient().ColorCount(), 32);
  bg.Gradient().SetColorCount(300);
  EXPECT_EQ(bg.Gradient().ColorCount(), 32);
  bg.Gradient().SetColorCount(255);
  EXPECT_EQ(bg.Gradient().ColorCount(), 255);
  bg.Gradient().SetColorCount(2);
  EXPECT_EQ(bg.Gradient().ColorCount(), 2);
  EXPECT_EQ(changes, 4);  // the refused values notify too
  // One more setter on each settings group plus SetBackgroundStyle adds four notifications,
  // bringing the total from 4 to 8.
  bg.Gradient().SetColorsInBetween({"clRed", "$00FF00"});
  bg.Texture().SetImageStyle(TLumavex_FormImageStyle::isCenter);
  bg.BrushFill().SetBrushColor(clRed);
  bg.SetBackgroundStyle(Style::bGradient);
  EXPECT_EQ(changes, 8);
}

// Whole Gradient, Texture or BrushFill objects cannot be swapped in; each attempt raises
// EConvertError, so changes must go through the nested setters.
TEST(FormBackground, WholeSettingObjectsCannotBeAssigned) {
  TLumavex_FormBackground bg;
  TLumavex_FormGradient other;
  EXPECT_THROW(bg.SetGradient(other), EConvertError);
  TLumavex_FormTexture texture;
  EXPECT_THROW(bg.SetTexture(texture), EConvertError);
  TLumavex_FormBrushFill brush;
  EXPECT_THROW(bg.SetBrushFill(brush), EConvertError);
}

TEST(ColourTexts, NamesAndNumbersBothWays) {
  // TColor keeps red in the low byte, so clRed is 0x0000FF while its pixel below is 0xFF0000.
  // Names match without regard to case.
  EXPECT_EQ(StringToColor("clRed"), 0x0000FF);
  EXPECT_EQ(StringToColor("CLBTNFACE"), static_cast<TColor>(0xFF00000F));
  // A "$" prefix and a "0x" prefix both read hex, and plain digits read decimal. The decimal
  // -16777201 is the same 32 bits as 0xFF00000F read as signed.
  EXPECT_EQ(StringToColor("$00FF8040"), 0x00FF8040);
  EXPECT_EQ(StringToColor("0x10"), 16);
  EXPECT_EQ(StringToColor("255"), 255);
  EXPECT_EQ(StringToColor("-16777201"), static_cast<TColor>(0xFF00000F));
  EXPECT_EQ(StringToColor("clNone"), 0x1FFFFFFF);
  EXPECT_EQ(ColorToString(clBtnShadow), "clBtnShadow");
  EXPECT_EQ(ColorToString(0x32C864), "$0032C864");
  EXPECT_EQ(ColorToString(clWhite), "clWhite");
  // Rejected inputs are the empty text, an unknown name, trailing junk, a bare "$", values past 32
  // bits (2^32, nine hex digits) and 2147483648, which is one above the signed 32-bit maximum.
  for (const char* bad : {"", "clNoSuch", "12x", "$", "4294967296", "$123456789", "2147483648"})
    EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
  // ColorToRGB swaps the bytes into pixel order and looks system colours up in the given palette.
  EXPECT_EQ(ColorToRGB(0x32C864, ClassicPalette()), 0x64C832u);
  EXPECT_EQ(ColorToRGB(clBtnFace, ClassicPalette()), 0xD4D0C8u);
}

// A 3 x 2 picture whose pixels are all different.
PaintImage Picture3x2() {
  PaintImage p(3, 2);
  // Indexed [y][x]; picture (2, 0) is pure red, which the transparency test relies on.
  const std::uint32_t colours[2][3] = {{0x100000, 0x200000, 0xFF0000}, {0x400000, 0x500000, 0x600000}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) p.SetPixel(x, y, colours[y][x]);
  return p;
}

TEST(FormTexture, TilesFromTheCornerToPastTheEdges) {
  TLumavex_FormBackground bg;
  bg.Texture().SetImage(Picture3x2());
  bg.SetBackgroundStyle(Style::bTexture);
  // 7 x 5 is not a whole number of 3 x 2 tiles, so the last column and row hold clipped tiles. For
  // example, x = 6 gives 6 mod 3 = 0 and y = 4 gives 4 mod 2 = 0.
  PaintImage dc(7, 5, 0x777777);
  EXPECT_TRUE(bg.Paint(dc, 7, 5, true, {}));
  EXPECT_EQ(dc.Pixel(0, 0), 0x100000u);
  EXPECT_EQ(dc.Pixel(4, 3), 0x500000u);  // tile (1, 1), picture (1, 1)
  EXPECT_EQ(dc.Pixel(6, 4), 0x100000u);  // tile (2, 2), picture (0, 0)
  // 5 mod 3 = 2, so this pixel comes from picture (2, 0), which is red.
  EXPECT_EQ(dc.Pixel(5, 0), 0xFF0000u);
}

TEST(FormTexture, TransparentColourIsReplaced) {
  TLumavex_FormBackground bg;
  bg.Texture().SetImage(Picture3x2());
  bg.Texture().SetTransparentColor(clRed);  // picture (2, 0) is pure red
  bg.SetBackgroundStyle(Style::bTexture);
  PaintImage dc(3, 2);
  bg.Paint(dc, 3, 2, true, {});
  EXPECT_EQ(dc.Pixel(2, 0), 0xD4D0C8u);  // clBtnFace by default
  EXPECT_EQ(dc.Pixel(1, 0), 0x200000u);
  EXPECT_EQ(bg.Texture().Image().Pixel(2, 0), 0xFF0000u);  // the picture itself stays
}

TEST(FormTexture, CentreStretchAndLargePicture) {
  TLumavex_FormBackground bg;
  bg.SetBackgroundStyle(Style::bTexture);
  bg.Texture().SetImageStyle(TLumavex_FormImageStyle::isCenter);
  PaintImage small(4, 4, 0x00AA00);
  bg.Texture().SetImage(small);
  PaintImage dc(10, 8, 0x777777);
  bg.Paint(dc, 10, 8, true, {});
  EXPECT_EQ(dc.Pixel(3, 2), 0x00AA00u);  // ((10 - 4) div 2, (8 - 4) div 2)
  // (6, 5) is the picture's last pixel: 3 + 4 - 1 across and 2 + 4 - 1 down.
  EXPECT_EQ(dc.Pixel(6, 5), 0x00AA00u);
  EXPECT_EQ(dc.Pixel(2, 2), 0x777777u);  // only the picture's rectangle is painted
  EXPECT_EQ(dc.Pixel(7, 6), 0x777777u);

  PaintImage large(12, 10);
  large.SetPixel(0, 0, 0x111111);
  large.SetPixel(9, 7, 0x222222);
  bg.Texture().SetImage(large);
  PaintImage dc2(10, 8);
  bg.Paint(dc2, 10, 8, true, {});
  EXPECT_EQ(dc2.Pixel(0, 0), 0x111111u);  // a larger picture starts at (0, 0)
  EXPECT_EQ(dc2.Pixel(9, 7), 0x222222u);

  PaintImage halves(2, 1);
  halves.SetPixel(0, 0, 0xFF0000);
  halves.SetPixel(1, 0, 0x0000FF);
  bg.Texture().SetImage(halves);
  bg.Texture().SetImageStyle(TLumavex_FormImageStyle::isStretched);
  PaintImage dc3(10, 4);
  bg.Paint(dc3, 10, 4, true, {});
  // Stretching 2 x 1 over 10 x 4 makes each source column cover 5 target columns on every row, so
  // x 0..4 is red and x 5..9 is blue.
  EXPECT_EQ(dc3.Pixel(4, 3), 0xFF0000u);
  EXPECT_EQ(dc3.Pixel(5, 0), 0x0000FFu);
}

TEST(FormBackground, WhatIsNotPaintedLeavesTheNormalErase) {
  TLumavex_FormBackground bg;
  PaintImage dc(4, 4, 0x777777);
  WindowMessage erase{wm::WM_ERASEBKGND, 0, 0, 0};
  EXPECT_FALSE(bg.Erase(erase, dc, 4, 4, {}, nullptr));  // bNormal
  bg.SetBackgroundStyle(Style::bTexture);                // no picture
  EXPECT_FALSE(bg.Erase(erase, dc, 4, 4, {}, nullptr));
  // When Erase paints nothing it leaves Result at 0 and leaves the image untouched.
  EXPECT_EQ(erase.Result, 0);
  EXPECT_EQ(dc.Pixel(1, 1), 0x777777u);

  bg.SetBackgroundStyle(Style::bGradient);
  EXPECT_TRUE(bg.Erase(erase, dc, 4, 4, {}, nullptr));
  // Result becomes 1 once the gradient has been painted.
  EXPECT_EQ(erase.Result, 1);
  // clBtnShadow (128) to clBtnHighlight (255), 32 steps over 4 rows (sh = 5):
  // the last band over row 0 is step 3 ([M(3,5), M(5,5)) = [0, 1)), whose
  // colour is 128 + MulDiv(3, 127, 31) = 140.
  EXPECT_EQ(dc.Pixel(0, 0), 0x8C8C8Cu);

  std::vector<std::string> reported;
  bg.Gradient().SetColorsInBetween({"not a colour"});
  WindowMessage again{wm::WM_ERASEBKGND, 0, 0, 0};
  PaintImage dc2(4, 4, 0x777777);
  // An unreadable colour text makes Erase return false and pass the EConvertError's message to the
  // callback. It also keeps Result at 0 and leaves dc2 unpainted.
  EXPECT_FALSE(
      bg.Erase(again, dc2, 4, 4, {}, [&](const std::exception& e) { reported.push_back(e.what()); }));
  EXPECT_EQ(reported, (std::vector<std::string>{"'not a colour' is not a valid integer value"}));
  EXPECT_EQ(again.Result, 0);
  EXPECT_EQ(dc2.Pixel(1, 1), 0x777777u);
}

// lines lists pixels expected in the brush colour, and gaps lists pixels expected in the gap
// colour.
struct BrushCase {
  const char* what;
  TBrushStyle style;
  std::vector<std::pair<int, int>> lines, gaps;
};
// Lets gtest print a case by its name.
void PrintTo(const BrushCase& row, std::ostream* os) { *os << row.what; }

class BrushFill : public ::testing::TestWithParam<BrushCase> {};

// Brush clRed over 16 x 16 on a clYellow form; hatch cells are 8 x 8 from
// the corner: horizontal row 3, vertical column 4, diagonals x = y and x + y = 7.
TEST_P(BrushFill, LinesInTheBrushColourGapsWhiteOrFormColour) {
  // Each pattern runs under both fill styles. UseCurrent paints the gaps white, and FormColor
  // paints them in the form colour handed to Paint.
  for (Style style : {Style::bBrushFillUseCurrent, Style::bBrushFillFormColor}) {
    TLumavex_FormBackground bg;
    bg.SetBackgroundStyle(style);
    bg.BrushFill().SetBrushStyle(GetParam().style);
    bg.BrushFill().SetBrushColor(clRed);
    PaintImage dc(16, 16);
    // The braces carry the form colour (clYellow) and the palette for system colours.
    EXPECT_TRUE(bg.Paint(dc, 16, 16, true, {clYellow, &ClassicPalette()}));
    const std::uint32_t gap = style == Style::bBrushFillUseCurrent ? 0xFFFFFFu : 0xFFFF00u;
    for (auto [x, y] : GetParam().lines) EXPECT_EQ(dc.Pixel(x, y), 0xFF0000u) << x << "," << y;
    for (auto [x, y] : GetParam().gaps) EXPECT_EQ(dc.Pixel(x, y), gap) << x << "," << y;
  }
}

// Clear draws no line pixels, so every listed pixel is gap colour. DiagCross draws both diagonals,
// so (7, 0) lies on x + y = 7.
INSTANTIATE_TEST_SUITE_P(
    Styles, BrushFill,
    ::testing::Values(
        BrushCase{"Solid", TBrushStyle::bsSolid, {{0, 0}, {15, 15}, {7, 3}}, {}},
        BrushCase{"Clear", TBrushStyle::bsClear, {}, {{0, 0}, {4, 3}, {15, 15}}},
        BrushCase{"Horizontal", TBrushStyle::bsHorizontal, {{0, 3}, {5, 11}}, {{0, 4}, {0, 0}}},
        BrushCase{"Vertical", TBrushStyle::bsVertical, {{4, 0}, {12, 9}}, {{5, 0}, {0, 0}}},
        BrushCase{"FDiagonal", TBrushStyle::bsFDiagonal, {{2, 2}, {10, 2}}, {{3, 2}, {0, 7}}},
        BrushCase{"BDiagonal", TBrushStyle::bsBDiagonal, {{0, 7}, {7, 0}, {15, 8}}, {{1, 7}, {0, 0}}},
        BrushCase{"Cross", TBrushStyle::bsCross, {{0, 3}, {4, 0}, {12, 11}}, {{0, 0}, {5, 4}}},
        BrushCase{"DiagCross", TBrushStyle::bsDiagCross, {{0, 0}, {7, 0}, {9, 9}}, {{1, 0}, {4, 0}}}),
    [](const ::testing::TestParamInfo<BrushCase>& info) { return std::string(info.param.what); });

// A white (or form-coloured) brush keeps its lines: the pattern, not the
// colour, tells lines from gaps.
TEST(BrushFill, BrushInTheGapColourStillDrawsSolid) {
  TLumavex_FormBackground bg;
  bg.SetBackgroundStyle(Style::bBrushFillFormColor);
  bg.BrushFill().SetBrushColor(clWhite);
  PaintImage dc(4, 4);
  bg.Paint(dc, 4, 4, true, {clYellow, &ClassicPalette()});
  // The solid pattern stays in the brush colour, white, even though the gap colour here would be
  // yellow.
  EXPECT_EQ(dc.Pixel(2, 2), 0xFFFFFFu);
}

}  // namespace
}  // namespace flickvane
