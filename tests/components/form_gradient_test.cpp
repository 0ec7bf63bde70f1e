#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "components/lumavex_form_background.h"

namespace flickvane {
namespace {

using Fill = TLumavex_FormFillStyle;

// The colours of a 40 x 30 picture, ColorCount 4, from black to
// RGB(100, 200, 50) (N = 2). Step s has c1 + MulDiv(s, c2 - c1, 3) per part:
constexpr std::uint32_t kBlack = 0x000000;  // the first fill, never raised
constexpr std::uint32_t kS0 = 0x010101;     // step 0: black raised to 1
constexpr std::uint32_t kS1 = 0x214311;     // step 1: 33, 67 (66.67), 17 (16.67)
constexpr std::uint32_t kS2 = 0x438521;     // step 2: 67 (66.67), 133 (133.33), 33 (33.33)
constexpr std::uint32_t kS3 = 0x64C832;     // step 3: 100, 200, 50
constexpr TColor kEnd = 0x32C864;           // RGB(100, 200, 50) as a colour value

// Geometry of that picture: Rw = 40, Rh = 30, sw = 41, sh = 31, and
// M(s, b) = MulDiv(s, b, 4), halves away from zero:
//   M(s, 41) = 0, 10, 21, 31, 41, 51    M(s, 31) = 0, 8, 16, 23, 31, 39
struct Px {
  int x, y;
  std::uint32_t rgb;
};

struct GradientCase {
  const char* what;
  Fill style;
  std::vector<Px> pixels;
};
void PrintTo(const GradientCase& row, std::ostream* os) { *os << row.what; }

class TwoColourGradient : public ::testing::TestWithParam<GradientCase> {};

TEST_P(TwoColourGradient, PixelsAsWorkedOut) {
  TLumavex_FormGradient gradient;
  gradient.SetBeginColor(clBlack);
  gradient.SetEndColor(kEnd);
  gradient.SetColorCount(4);
  gradient.SetFillStyle(GetParam().style);
  PaintImage dc(40, 30, 0x777777);
  PaintGradient(dc, 40, 30, gradient, true, ClassicPalette());
  for (const Px& p : GetParam().pixels)
    EXPECT_EQ(dc.Pixel(p.x, p.y), p.rgb) << "at (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    FillStyles, TwoColourGradient,
    ::testing::Values(
        // Bands [M(s,31), M(s+2,31)): [0,16) [8,23) [16,31) [23,39).
        GradientCase{"Horizontal",
                     Fill::Horizontal,
                     {{5, 0, kS0},
                      {5, 7, kS0},
                      {5, 8, kS1},
                      {39, 15, kS1},
                      {0, 16, kS2},
                      {0, 22, kS2},
                      {20, 23, kS3},
                      {20, 29, kS3}}},
        // Bands [M(s,41), M(s+2,41)): [0,21) [10,31) [21,41) [31,51).
        GradientCase{"Vertical",
                     Fill::Vertical,
                     {{0, 5, kS0},
                      {9, 5, kS0},
                      {10, 5, kS1},
                      {20, 29, kS1},
                      {21, 0, kS2},
                      {30, 0, kS2},
                      {31, 0, kS3},
                      {39, 29, kS3}}},
        // Rectangles from (M(s,41), M(s,31)) to the far corner.
        GradientCase{"LeftBottom",
                     Fill::LeftBottom,
                     {{9, 29, kS0},
                      {39, 7, kS0},
                      {10, 8, kS1},
                      {39, 15, kS1},
                      {20, 29, kS1},
                      {21, 16, kS2},
                      {30, 29, kS2},
                      {31, 23, kS3},
                      {39, 29, kS3}}},
        // Boxes (1 + x0, 1 + y0)-(39 - x0, 29 - y0), x0 = M(s, 21) = 0, 5, 11, 16
        // (round(20.5) = 20, plus 1), y0 = M(s, 17) = 0, 4, 9, 13. Row 14
        // spans: s0 1..38, s1 6..33, s2 12..27, s3 17..22; row 1 of s0: 15..24.
        GradientCase{"RoundMiddle",
                     Fill::RoundMiddle,
                     {{0, 14, kBlack},
                      {2, 14, kS0},
                      {5, 14, kS0},
                      {6, 14, kS1},
                      {11, 14, kS1},
                      {12, 14, kS2},
                      {16, 14, kS2},
                      {17, 14, kS3},
                      {22, 14, kS3},
                      {23, 14, kS2},
                      {20, 13, kS2},
                      {14, 1, kBlack},
                      {15, 1, kS0},
                      {24, 1, kS0},
                      {25, 1, kBlack},
                      {0, 0, kBlack}}},
        // hw = 20, hh = 15; x0 = M(s, 20) = 0, 5, 10, 15; y0 = M(s, 15) = 0, 4, 8, 11:
        // [0,40)x[0,30), [5,35)x[4,26), [10,30)x[8,22), [15,25)x[11,19).
        GradientCase{"SquareMiddle",
                     Fill::SquareMiddle,
                     {{4, 15, kS0},
                      {35, 25, kS0},
                      {5, 4, kS1},
                      {34, 25, kS1},
                      {9, 15, kS1},
                      {20, 7, kS1},
                      {10, 8, kS2},
                      {20, 8, kS2},
                      {25, 18, kS2},
                      {15, 11, kS3},
                      {24, 18, kS3}}},
        // u = 40, v = 30: boxes (M(s,40), M(s,30))-(40, 30), M(s,40) = 0, 10, 20, 30,
        // M(s,30) = 0, 8, 15, 23.
        GradientCase{"Singleflash",
                     Fill::Singleflash,
                     {{0, 0, kBlack}, {20, 0, kS0}, {20, 15, kS1}, {35, 26, kS3}, {39, 29, kBlack}}},
        // a = b = 1: box (1 + x0, 1 + y0)-(40, 30), then (39 - x0, 29 - y0)-(0, 0),
        // x0 = M(s, 41), y0 = M(s, 31).
        GradientCase{
            "DoppelFlash", Fill::DoppelFlash, {{36, 27, kS3}, {4, 3, kS3}, {20, 15, kS1}, {39, 29, kBlack}}},
        // by = 1, t = 16; a = M(s, 17) = 0, 4, 9, 13, 17, 21; b = M(s, 16) = 0, 4, 8, ...
        // Bands [28 - a1, 28 - a0) and [1 + b0, 2 + b1):
        // s0 [19,28) [1,10); s1 [15,24) [5,14); s2 [11,19) [9,18); s3 [7,15) [13,22).
        GradientCase{"MiddleHBar",
                     Fill::MiddleHBar,
                     {{5, 0, kBlack},
                      {5, 4, kS0},
                      {5, 5, kS1},
                      {5, 6, kS1},
                      {5, 7, kS3},
                      {5, 21, kS3},
                      {5, 22, kS1},
                      {5, 23, kS1},
                      {5, 24, kS0},
                      {5, 27, kS0},
                      {5, 28, kBlack}}},
        // bx = 1, t = 20; a = M(s, 21) = 0, 5, 11, 16, 21, 26; b = M(s, 20) = 0, 5, 10, ...
        // Bands [38 - a1, 38 - a0) and [1 + b0, 2 + b1):
        // s0 [27,38) [1,12); s1 [22,33) [6,17); s2 [17,27) [11,22); s3 [12,22) [16,27).
        GradientCase{"MiddleVBar",
                     Fill::MiddleVBar,
                     {{0, 5, kBlack},
                      {1, 5, kS0},
                      {5, 5, kS0},
                      {6, 5, kS1},
                      {10, 5, kS1},
                      {11, 5, kS2},
                      {12, 5, kS3},
                      {26, 5, kS3},
                      {27, 5, kS1},
                      {32, 5, kS1},
                      {33, 5, kS0},
                      {37, 5, kS0},
                      {38, 5, kBlack}}},
        // w3 = 41/3, bx = 1, u = 15, x = M(s, 15) = 0, 4, 8, 11, 15; T = 2 round(40/3) = 26.
        // Bars at 1 + x0, 25 - x1, 27 + x0, width x1 - x0:
        // s0 [1,5) [21,25) [27,31); s1 [5,9) [17,21) [31,35); s2 [9,12) [14,17) [35,38);
        // s3 [12,16) [10,14) [38,42).
        GradientCase{"VerticalDoppelBar",
                     Fill::VerticalDoppelBar,
                     {{0, 0, kBlack},
                      {1, 0, kS0},
                      {4, 0, kS0},
                      {5, 0, kS1},
                      {9, 0, kS2},
                      {10, 0, kS3},
                      {15, 0, kS3},
                      {16, 0, kS2},
                      {17, 0, kS1},
                      {21, 0, kS0},
                      {25, 0, kBlack},
                      {26, 9, kBlack},
                      {27, 0, kS0},
                      {31, 0, kS1},
                      {35, 0, kS2},
                      {38, 0, kS3}}},
        // w3 = 31/3, by = 1, u = 11, y = M(s, 11) = 0, 3, 6, 8, 11; T = 2 round(10) = 20.
        // Bars at 1 + y0, 19 - y1, 21 + y0, height y1 - y0:
        // s0 [1,4) [16,19) [21,24); s1 [4,7) [13,16) [24,27); s2 [7,9) [11,13) [27,29);
        // s3 [9,12) [8,11) [29,32).
        GradientCase{"HorizontalDoppelBar",
                     Fill::HorizontalDoppelBar,
                     {{0, 0, kBlack},
                      {0, 1, kS0},
                      {0, 4, kS1},
                      {0, 7, kS2},
                      {0, 8, kS3},
                      {0, 11, kS3},
                      {0, 12, kS2},
                      {0, 13, kS1},
                      {0, 16, kS0},
                      {0, 19, kBlack},
                      {0, 20, kBlack},
                      {0, 21, kS0},
                      {0, 24, kS1},
                      {0, 27, kS2},
                      {0, 29, kS3}}},
        // Lines from (p, 0) to (40 - p, 30) for p in [M(s,41), M(s+2,41)], and from
        // (0, q) to (40, 30 - q) for q in [M(s,31), M(s+2,31)]. A pixel (p, 0),
        // p <= 30, and (0, q), 1 <= q <= 24, lies only on line p (q); the last
        // step drawing it wins: p 0..9 s0, 10..20 s1, 21..30 s2; q 1..7 s0,
        // 8..15 s1, 16..22 s2, 23..24 s3.
        GradientCase{"Circle",
                     Fill::Circle,
                     {{9, 0, kS0},
                      {10, 0, kS1},
                      {20, 0, kS1},
                      {21, 0, kS2},
                      {30, 0, kS2},
                      {0, 7, kS0},
                      {0, 8, kS1},
                      {0, 15, kS1},
                      {0, 16, kS2},
                      {0, 22, kS2},
                      {0, 23, kS3}}},
        // The same lines; an even x (or y) takes the mirrored colour
        // c1 + MulDiv(3 - s, c2 - c1, 3), not raised: s0 RGB(100,200,50),
        // s1 RGB(67,133,33), s2 RGB(33,67,17), s3 RGB(0,0,0).
        GradientCase{"Spectral",
                     Fill::Spectral,
                     {{9, 0, kS0},
                      {8, 0, 0x64C832},
                      {10, 0, 0x438521},
                      {11, 0, kS1},
                      {21, 0, kS2},
                      {22, 0, 0x214311},
                      {0, 23, kS3},
                      {0, 24, 0x000000}}}),
    [](const ::testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.what); });

// Three colours (black, clRed, clWhite), 40 x 30, ColorCount 4: N = 3,
// sw = 21; M(s, 21) = 0, 5, 11 (10.5 away from zero), 16, 21, 26.
TEST(FormGradient, VerticalOverTwoSegmentsRoundsMulDivHalvesAwayFromZero) {
  TLumavex_FormGradient gradient;
  gradient.SetBeginColor(clBlack);
  gradient.SetEndColor(clWhite);
  gradient.SetColorsInBetween({"clRed"});
  gradient.SetColorCount(4);
  gradient.SetFillStyle(Fill::Vertical);
  PaintImage dc(40, 30);
  PaintGradient(dc, 40, 30, gradient, true, ClassicPalette());
  // Segment 0 bands [0,11) [5,16) [11,21) [16,26); segment 1 from x = 21:
  // [21,32) [26,37) [32,42) [37,47).
  const std::vector<Px> expected = {
      {0, 0, 0x010101},  {4, 0, 0x010101},  {5, 0, 0x550101},  {10, 0, 0x550101}, {11, 0, 0xAA0101},
      {16, 0, 0xFF0101}, {25, 0, 0xFF0101}, {26, 0, 0xFF5555}, {32, 0, 0xFFAAAA}, {37, 0, 0xFFFFFF},
  };
  for (const Px& p : expected) EXPECT_EQ(dc.Pixel(p.x, p.y), p.rgb) << "at (" << p.x << ", " << p.y << ")";
}

// With three colours sw = 21 is odd, so the second segment's line x = 1 is
// the picture's p = 22: the parity is the step's x, not the position.
TEST(FormGradient, SpectralParityFollowsTheStepNotThePosition) {
  TLumavex_FormGradient gradient;
  gradient.SetBeginColor(clBlack);
  gradient.SetEndColor(clWhite);
  gradient.SetColorsInBetween({"clRed"});
  gradient.SetColorCount(4);
  gradient.SetFillStyle(Fill::Spectral);
  PaintImage dc(40, 30);
  PaintGradient(dc, 40, 30, gradient, true, ClassicPalette());
  // Red to white, step 0: RGB(255, 0 -> 1, 0 -> 1); mirrored step 0: white;
  // step 1 (x = 5): RGB(255, 85, 85).
  EXPECT_EQ(dc.Pixel(22, 0), 0xFF0101u);
  EXPECT_EQ(dc.Pixel(21, 0), 0xFFFFFFu);
  EXPECT_EQ(dc.Pixel(26, 0), 0xFF5555u);
}

TEST(FormGradient, DirectionFalseStartsFromTheEndColour) {
  TLumavex_FormGradient gradient;
  gradient.SetBeginColor(clBlack);
  gradient.SetEndColor(kEnd);
  gradient.SetColorCount(4);
  PaintImage dc(40, 30);
  PaintGradient(dc, 40, 30, gradient, false, ClassicPalette());
  EXPECT_EQ(dc.Pixel(5, 0), 0x64C832u);   // first band: the end colour
  EXPECT_EQ(dc.Pixel(5, 29), 0x010101u);  // last band: black, raised
}

TEST(FormGradient, SystemColoursComeFromThePalette) {
  TLumavex_FormGradient gradient;  // clBtnShadow to clBtnHighlight by default
  gradient.SetColorCount(2);
  SystemPalette palette = ClassicPalette();
  palette.rgb[syscolor::COLOR_BTNSHADOW] = 0x102030;
  PaintImage dc(10, 10);
  PaintGradient(dc, 10, 10, gradient, true, palette);
  EXPECT_EQ(dc.Pixel(0, 0), 0x102030u);
  EXPECT_EQ(dc.Pixel(0, 9), 0xFFFFFFu);
}

TEST(FormGradient, UnreadableColourTextRaisesBeforePainting) {
  TLumavex_FormGradient gradient;
  gradient.SetColorsInBetween({"clRed", "clNoSuchColour"});
  PaintImage dc(10, 10, 0x123456);
  EXPECT_THROW(PaintGradient(dc, 10, 10, gradient, true, ClassicPalette()), EConvertError);
  EXPECT_EQ(dc.Pixel(5, 5), 0x123456u);
}

TEST(FormGradient, MulDivAndRounding) {
  struct Row {
    int a, b, c, expected;
  } rows[] = {{1, 6, 4, 2},      {3, 6, 4, 5},      {-3, 6, 4, -5}, {2, 21, 4, 11},
              {1, -100, 3, -33}, {2, -100, 3, -67}, {5, 7, 0, -1},  {0x7FFFFFFF, 4, 2, -1}};
  for (const Row& r : rows) EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected) << r.a << " " << r.b << " " << r.c;
  EXPECT_EQ(RoundHalfEven(20.5), 20);
  EXPECT_EQ(RoundHalfEven(15.5), 16);
  EXPECT_EQ(RoundHalfEven(13.667), 14);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
}

}  // namespace
}  // namespace flickvane
