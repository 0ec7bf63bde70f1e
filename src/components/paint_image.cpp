#include "components/paint_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace flickvane {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// floor(a / b) for b > 0.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

PaintImage::PaintImage(int width, int height, std::uint32_t rgb)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kOpaque | rgb) {}

std::uint32_t PaintImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
}

void PaintImage::SetPixel(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = kOpaque | rgb;
}

void PaintImage::Span(int y, int x0, int x1, std::uint32_t word) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1) return;
  std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
  std::fill(row + x0, row + x1, word);
}

void PaintImage::FillRect(int left, int top, int right, int bottom, std::uint32_t rgb) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) Span(y, left, right, kOpaque | rgb);
}

// The pixels of a line: along the longer axis one pixel per unit, the other
// coordinate rounded (halves up) from the exact line; the end point is left
// out. Whole integer arithmetic, so a line is the same pixels wherever it is
// drawn, and off-picture parts cost nothing.
void PaintImage::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  const std::uint32_t word = kOpaque | rgb;
  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  if (dx == 0 && dy == 0) return;
  const bool yMajor = std::llabs(dy) >= std::llabs(dx);
  // Major axis a (step +-1), minor axis b; b(t) = b0 + floor((2*t*db + da) / (2*da)).
  const long long da = yMajor ? std::llabs(dy) : std::llabs(dx);
  const long long db = yMajor ? dx : dy;
  const int a0 = yMajor ? y0 : x0, b0 = yMajor ? x0 : y0;
  const int stepA = (yMajor ? dy : dx) < 0 ? -1 : 1;
  const int limitA = yMajor ? height_ : width_, limitB = yMajor ? width_ : height_;
  // First t whose major coordinate lies inside the picture.
  long long tFirst = 0, tLast = da - 1;
  if (stepA > 0) {
    tFirst = std::max(tFirst, static_cast<long long>(-a0));
    tLast = std::min(tLast, static_cast<long long>(limitA - 1 - a0));
  } else {
    tFirst = std::max(tFirst, static_cast<long long>(a0 - (limitA - 1)));
    tLast = std::min(tLast, static_cast<long long>(a0));
  }
  if (tFirst > tLast) return;
  long long num = 2 * tFirst * db + da;
  long long q = FloorDiv(num, 2 * da);
  long long r = num - q * 2 * da;  // 0 <= r < 2*da
  const long long inc = 2 * db;
  for (long long t = tFirst; t <= tLast; ++t) {
    const long long b = b0 + q;
    const long long a = a0 + stepA * t;
    if (b >= 0 && b < limitB) {
      if (yMajor)
        pixels_[static_cast<size_t>(a) * width_ + static_cast<size_t>(b)] = word;
      else
        pixels_[static_cast<size_t>(b) * width_ + static_cast<size_t>(a)] = word;
    }
    r += inc;
    while (r >= 2 * da) {
      r -= 2 * da;
      ++q;
    }
    while (r < 0) {
      r += 2 * da;
      --q;
    }
  }
}

// The ellipse inscribed in the box [left, right) x [top, bottom): a pixel
// belongs when its centre lies inside (or on) the ellipse.
void PaintImage::Ellipse(int left, int top, int right, int bottom, std::uint32_t rgb) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return;
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  const int yFrom = std::max(top, 0), yTo = std::min(bottom, height_);
  for (int y = yFrom; y < yTo; ++y) {
    const double v = (y + 0.5 - cy) / ry;
    const double h = 1.0 - v * v;
    if (h < 0) continue;
    const double half = rx * std::sqrt(h);
    const int x0 = static_cast<int>(std::ceil(cx - half - 0.5 - 1e-9));
    const int x1 = static_cast<int>(std::floor(cx + half - 0.5 + 1e-9)) + 1;
    Span(y, x0, x1, kOpaque | rgb);
  }
}

void PaintImage::ReplaceColor(std::uint32_t from, std::uint32_t to) {
  std::replace(pixels_.begin(), pixels_.end(), kOpaque | from, kOpaque | to);
}

void PaintImage::Blit(const PaintImage& source, int x, int y) {
  const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  const int sx1 = std::min(source.width_, width_ - x), sy1 = std::min(source.height_, height_ - y);
  if (sx0 >= sx1) return;
  for (int sy = sy0; sy < sy1; ++sy)
    std::memcpy(pixels_.data() + static_cast<size_t>(sy + y) * width_ + (sx0 + x),
                source.pixels_.data() + static_cast<size_t>(sy) * source.width_ + sx0,
                static_cast<size_t>(sx1 - sx0) * sizeof(std::uint32_t));
}

void PaintImage::StretchBlit(const PaintImage& source, int x, int y, int w, int h) {
  if (source.Empty() || w <= 0 || h <= 0) return;
  for (int ty = std::max(0, y); ty < std::min(height_, y + h); ++ty) {
    const int sy = static_cast<int>(static_cast<long long>(ty - y) * source.height_ / h);
    for (int tx = std::max(0, x); tx < std::min(width_, x + w); ++tx) {
      const int sx = static_cast<int>(static_cast<long long>(tx - x) * source.width_ / w);
      pixels_[static_cast<size_t>(ty) * width_ + tx] = source.pixels_[static_cast<size_t>(sy) * source.width_ + sx];
    }
  }
}

}  // namespace flickvane
