#include "components/paint_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace flickvane {
namespace {

std::vector<std::pair<int, int>> Painted(const PaintImage& image) {
  std::vector<std::pair<int, int>> at;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) == 0) at.push_back({x, y});
  return at;
}

using Pixels = std::vector<std::pair<int, int>>;

TEST(PaintImageLine, EndPointLeftOutAndHalvesRoundedUp) {
  PaintImage a(8, 6);
  a.Line(1, 2, 5, 2, 0);  // horizontal
  EXPECT_EQ(Painted(a), (Pixels{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));

  // (0, 0) to (4, 3): y = floor((2t*3 + 4) / 8) = 0, 1, 2, 2.
  PaintImage b(8, 6);
  b.Line(0, 0, 4, 3, 0);
  EXPECT_EQ(Painted(b), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 2}}));

  // Steep and upwards to the left: (3, 5) to (1, 0); x = 3 + floor((-4t + 5) / 10).
  PaintImage c(8, 6);
  c.Line(3, 5, 1, 0, 0);
  EXPECT_EQ(Painted(c), (Pixels{{1, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}}));

  PaintImage d(8, 6);
  d.Line(2, 2, 2, 2, 0);  // a point-long line draws nothing
  EXPECT_TRUE(Painted(d).empty());
}

TEST(PaintImageLine, ClippedLinesKeepTheirPixels) {
  // (-4, -3) to (4, 3) passes (0, 0) at t = 4: floor((8*6 + 8)/16) - 3 = 0.
  PaintImage a(3, 3);
  a.Line(-4, -3, 4, 3, 0);
  EXPECT_EQ(Painted(a), (Pixels{{0, 0}, {1, 1}, {2, 2}}));
  PaintImage b(3, 3);
  b.Line(100, 1, -100, 1, 0);
  EXPECT_EQ(Painted(b), (Pixels{{0, 1}, {1, 1}, {2, 1}}));
}

// A picture drawn band of rows by band equals the one drawn line by line.
TEST(PaintImageLine, BandsGiveTheSamePixels) {
  PaintImage whole(53, 41), banded(53, 41);
  const int lines[][4] = {
      {0, 0, 53, 41}, {60, -5, -9, 47}, {3, 40, 50, 2}, {-20, 10, 80, 12}, {7, -3, 9, 60}};
  for (const auto& l : lines) whole.Line(l[0], l[1], l[2], l[3], 0);
  for (int band = 0; band < 41; band += 7)
    for (const auto& l : lines) banded.LineInRows(l[0], l[1], l[2], l[3], 0, band, band + 7);
  EXPECT_EQ(std::memcmp(whole.Data(), banded.Data(), 53 * 41 * 4), 0);
  EXPECT_GT(Painted(whole).size(), 0u);
}

TEST(PaintImage, RectanglesExcludeRightAndBottom) {
  PaintImage a(5, 5);
  a.FillRect(3, 3, 1, 1, 0);  // corners in either order
  EXPECT_EQ(Painted(a), (Pixels{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST(PaintImage, EllipseCoversPixelCentresInside) {
  // Box (0, 0)-(6, 2): centre (3, 1), radii 3 and 1; rows 0 and 1 have
  // v = -0.5 and 0.5, half width 3 * sqrt(0.75) = 2.6: x 0.5..5.5 -> 0..5.
  PaintImage a(8, 3);
  a.Ellipse(0, 0, 6, 2, 0);
  EXPECT_EQ(Painted(a).size(), 12u);
  EXPECT_EQ(a.Pixel(6, 0), 0xFFFFFFu);
  EXPECT_EQ(a.Pixel(0, 1), 0u);
}

}  // namespace
}  // namespace flickvane
