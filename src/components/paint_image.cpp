#include "components/paint_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace flickvane {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// floor(a / b) and ceil(a / b), b not 0.
long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
long long CeilDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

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
// drawn and however it is cut into row bands; off-picture parts cost nothing.
void PaintImage::Line(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  LineInRows(x0, y0, x1, y1, rgb, 0, height_);
}

void PaintImage::LineInRows(int x0, int y0, int x1, int y1, std::uint32_t rgb, int rowFrom, int rowTo) {
  const std::uint32_t word = kOpaque | rgb;
  rowFrom = std::max(rowFrom, 0);
  rowTo = std::min(rowTo, height_);
  if (rowFrom >= rowTo) return;
  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  if (dx == 0 && dy == 0) return;
  const bool yMajor = std::llabs(dy) >= std::llabs(dx);
  // Major axis a (step +-1), minor axis b; b(t) = b0 + floor((2*t*db + da) / (2*da)).
  const long long da = yMajor ? std::llabs(dy) : std::llabs(dx);
  const long long db = yMajor ? dx : dy;
  const long long a0 = yMajor ? y0 : x0, b0 = yMajor ? x0 : y0;
  const int stepA = (yMajor ? dy : dx) < 0 ? -1 : 1;
  const long long aLo = yMajor ? rowFrom : 0, aHi = yMajor ? rowTo : width_;  // [lo, hi)
  const long long bLo = yMajor ? 0 : rowFrom, bHi = yMajor ? width_ : rowTo;
  long long tFirst = 0, tLast = da - 1;
  if (stepA > 0) {
    tFirst = std::max(tFirst, aLo - a0);
    tLast = std::min(tLast, aHi - 1 - a0);
  } else {
    tFirst = std::max(tFirst, a0 - (aHi - 1));
    tLast = std::min(tLast, a0 - aLo);
  }
  // Steps whose minor coordinate lies in [bLo, bHi), from the closed form of
  // b(t): b(t) >= bLo  <=>  2t*db >= (2(bLo - b0) - 1) * da, and
  //       b(t) <  bHi  <=>  2t*db <  (2(bHi - b0) - 1) * da.
  const long long lowBound = (2 * (bLo - b0) - 1) * da, highBound = (2 * (bHi - b0) - 1) * da;
  if (db == 0) {
    if (b0 < bLo || b0 >= bHi) return;
  } else if (db > 0) {
    tFirst = std::max(tFirst, CeilDiv(lowBound, 2 * db));
    tLast = std::min(tLast, CeilDiv(highBound, 2 * db) - 1);
  } else {
    tLast = std::min(tLast, FloorDiv(lowBound, 2 * db));
    tFirst = std::max(tFirst, FloorDiv(highBound, 2 * db) + 1);
  }
  if (tFirst > tLast) return;
  const long long twoDa = 2 * da;
  const long long num = 2 * tFirst * db + da;
  const long long q = FloorDiv(num, twoDa);
  const long long a = a0 + stepA * tFirst;
  std::uint32_t* row = pixels_.data() + (yMajor ? a * width_ : a);
  const std::ptrdiff_t alongA = yMajor ? stepA * static_cast<std::ptrdiff_t>(width_) : stepA;
  const std::ptrdiff_t alongB = yMajor ? 1 : width_;
  if (da < (1 << 15)) {
    // b(t) in 32.32 fixed point: the step db/da rounded up, so the sum never
    // falls below the exact value and stays less than 2^-17 above it, closer
    // than any two of the exact values (1/(2da) apart). Each pixel is then
    // independent of the last, which keeps the loop short.
    const long long step = CeilDiv(db * (1ll << 32), da);
    long long acc = (tFirst * step + (1ll << 31)) - (q << 32);  // b(t) - b(tFirst), fixed point
    std::uint32_t* line = row + (b0 + q) * alongB;
    for (long long t = tFirst; t <= tLast; ++t) {
      line[(acc >> 32) * alongB] = word;
      line += alongA;
      acc += step;
    }
    return;
  }
  // Very long lines: the exact running remainder.
  long long r = num - q * twoDa;  // 0 <= r < 2*da
  std::uint32_t* at = row + (b0 + q) * alongB;
  for (long long t = tFirst; t <= tLast; ++t) {
    *at = word;
    at += alongA;
    r += 2 * db;
    if (r >= twoDa) {
      r -= twoDa;
      at += alongB;
    } else if (r < 0) {
      r += twoDa;
      at -= alongB;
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
      pixels_[static_cast<size_t>(ty) * width_ + tx] =
          source.pixels_[static_cast<size_t>(sy) * source.width_ + sx];
    }
  }
}

}  // namespace flickvane
