#pragma once

#include <cstdint>
#include <vector>

namespace flickvane {

class PaintImage;

// Where a painter puts its finished picture: the window's device context in
// the program, a plain image in tests.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // Copies the whole image with its top-left corner at (x, y).
  virtual void Blit(const PaintImage& source, int x, int y) = 0;
  // Scales the whole image onto the rectangle (x, y, w, h), nearest pixel.
  virtual void StretchBlit(const PaintImage& source, int x, int y, int w, int h) = 0;
};

// A width x height RGB picture (one 0xFFRRGGBB word per pixel, rows top
// down, the layout of a 32-bit RGB QImage) with the few drawing operations
// the own components use. Coordinates follow the Windows rules: rectangles
// and ellipses exclude their right and bottom edges, a line excludes its end
// point, and everything is clipped to the picture.
class PaintImage : public PaintTarget {
 public:
  PaintImage() = default;
  PaintImage(int width, int height, std::uint32_t rgb = 0xFFFFFF);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  std::uint32_t* Data() { return pixels_.data(); }
  const std::uint32_t* Data() const { return pixels_.data(); }

  // 0xRRGGBB of a pixel; outside the picture 0.
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t rgb);

  // The rectangle between the two corners (in either order).
  void FillRect(int left, int top, int right, int bottom, std::uint32_t rgb);
  // A one-pixel line from (x0, y0) towards (x1, y1), the end point left out.
  void Line(int x0, int y0, int x1, int y1, std::uint32_t rgb);
  // The part of that line within rows [rowFrom, rowTo): a picture drawn band
  // by band gets the same pixels as one drawn line by line.
  void LineInRows(int x0, int y0, int x1, int y1, std::uint32_t rgb, int rowFrom, int rowTo);
  // The ellipse inscribed in the box between the two corners, filled.
  void Ellipse(int left, int top, int right, int bottom, std::uint32_t rgb);
  // Every pixel of colour from becomes colour to.
  void ReplaceColor(std::uint32_t from, std::uint32_t to);

  void Blit(const PaintImage& source, int x, int y) override;
  void StretchBlit(const PaintImage& source, int x, int y, int w, int h) override;

 private:
  void Span(int y, int x0, int x1, std::uint32_t word);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace flickvane
