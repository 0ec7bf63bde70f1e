// The thirteen gradient patterns of the form background.

#include <climits>
#include <cmath>
#include <cstdlib>

#include "components/lumavex_form_background.h"

namespace flickvane {

// Rounds a*b/c to the nearest integer, halves away from zero, working in 64 bits; returns -1 when
// c is 0 or the result leaves int range. Example: MulDiv(3, 10, 4) is (30 + 2) / 4 = 8, and
// MulDiv(-3, 10, 4) is -8.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long magnitude = (std::llabs(product) + std::llabs(static_cast<long long>(c)) / 2) /
                              std::llabs(static_cast<long long>(c));
  const long long result = (product < 0) != (c < 0) ? -magnitude : magnitude;
  if (result > INT_MAX || result < INT_MIN) return -1;
  return static_cast<int>(result);
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
int RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double rest = value - floor;
  double result = floor;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0)) result = floor + 1;
  return static_cast<int>(result);
}

namespace {

using Fill = TLumavex_FormFillStyle;

struct Rgb {
  int r, g, b;
};

Rgb Split(std::uint32_t rgb) {
  return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
          static_cast<int>(rgb & 0xFF)};
}

// Colours are packed as 0xRRGGBB; Join does no masking, so each part must already lie in 0..255.
std::uint32_t Join(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

// The colours of the gradient, first to last. They travel as colour texts
// (the form stores them so), so every one is read back here; an unreadable
// line raises before anything is painted.
std::vector<std::uint32_t> GradientColours(const TLumavex_FormGradient& gradient, bool direction,
                                           const SystemPalette& palette) {
  std::vector<std::string> texts;
  // With direction false the end colour comes first, but the in-between colours keep their listed
  // order either way.
  texts.push_back(ColorToString(direction ? gradient.BeginColor() : gradient.EndColor()));
  for (const std::string& line : gradient.ColorsInBetween()) texts.push_back(line);
  texts.push_back(ColorToString(direction ? gradient.EndColor() : gradient.BeginColor()));
  std::vector<std::uint32_t> colours;
  for (const std::string& text : texts) colours.push_back(ColorToRGB(StringToColor(text), palette));
  return colours;
}

// The lines of Circle and Spectral. Most lines are drawn again, identical,
// by the next step or two in a later colour; only the last drawing of each
// line can show, so the earlier ones are dropped and the rest drawn in their
// original order. The picture is the same, at a fraction of the cost. The
// lines are drawn band of rows by band, each band in the same order, so a
// steep line does not walk the whole picture's memory at every pixel.
class CircleLines {
 public:
  CircleLines(int w, int h) : w_(w), h_(h) {}
  // family 0: from (p, 0) to (W - p, H); family 1: from (0, p) to (W, H - p).
  void Add(int family, int p, std::uint32_t rgb) {
    // last_[family][p] holds the draws_ index of the newest drawing of line p, or -1; marking the
    // older one dead is what drops the overdrawn copies, while a negative p is never looked up and
    // is always drawn.
    std::vector<int>& last = last_[family];
    if (p >= 0) {
      if (static_cast<size_t>(p) >= last.size()) last.resize(static_cast<size_t>(p) + 1, -1);
      int& previous = last[static_cast<size_t>(p)];
      if (previous >= 0) draws_[static_cast<size_t>(previous)].alive = false;
      previous = static_cast<int>(draws_.size());
    }
    draws_.push_back({family, p, rgb, true});
  }
  void Draw(PaintImage& image) const {
    constexpr int kBandRows = 32;
    // Each band of 32 rows replays every live drawing in insertion order, so later colours still
    // cover earlier ones within the band.
    for (int band = 0; band < h_; band += kBandRows) {
      for (const Drawing& d : draws_) {
        if (!d.alive) continue;
        if (d.family == 0)
          image.LineInRows(d.p, 0, w_ - d.p, h_, d.rgb, band, band + kBandRows);
        else
          image.LineInRows(0, d.p, w_, h_ - d.p, d.rgb, band, band + kBandRows);
      }
    }
  }

 private:
  struct Drawing {
    int family, p;
    std::uint32_t rgb;
    bool alive;
  };
  int w_, h_;
  std::vector<int> last_[2];
  std::vector<Drawing> draws_;
};

}  // namespace

void PaintGradient(PaintTarget& dc, int width, int height, const TLumavex_FormGradient& gradient,
                   bool direction, const SystemPalette& palette) {
  const std::vector<std::uint32_t> colours = GradientColours(gradient, direction, palette);
  const int W = width, H = height, CC = gradient.ColorCount();
  // colours always holds the begin and end colours, so N is at least 2 and N - 1 is never 0.
  const int N = static_cast<int>(colours.size());
  const Fill style = gradient.FillStyle();
  PaintImage image(W, H, colours.front());

  // Rw and Rh are one colour-to-colour segment's width and height; sw and sh round them and add 1.
  // Example: W = 400 with N = 3 gives Rw = 200 and sw = 201.
  const double Rw = static_cast<double>(W) / (N - 1), Rh = static_cast<double>(H) / (N - 1);
  const int sw = RoundHalfEven(Rw) + 1, sh = RoundHalfEven(Rh) + 1;
  auto M = [CC](int a, int b) { return MulDiv(a, b, CC); };
  CircleLines lines(W, H);

  for (int k = 0; k + 1 < N; ++k) {
    const Rgb c1 = Split(colours[k]), c2 = Split(colours[k + 1]);
    for (int s = 0; s < CC; ++s) {
      // stepPart moves from a toward b by s of CC - 1 steps, and mirrorPart runs the other way, so
      // at s = 0 it gives b. Example: red 0 to 255 with CC = 4 gives 85 at s = 1.
      auto stepPart = [&](int a, int b) { return a + MulDiv(s, b - a, CC - 1); };
      auto mirrorPart = [&](int a, int b) { return a + MulDiv(CC - 1 - s, b - a, CC - 1); };
      // A zero channel of the main colour becomes 1; the mirrored colour is not raised.
      auto raise = [](int v) { return v == 0 ? 1 : v; };
      const std::uint32_t colour =
          Join(raise(stepPart(c1.r, c2.r)), raise(stepPart(c1.g, c2.g)), raise(stepPart(c1.b, c2.b)));

      switch (style) {
        case Fill::Circle:
        case Fill::Spectral: {
          const std::uint32_t mirrored =
              Join(mirrorPart(c1.r, c2.r), mirrorPart(c1.g, c2.g), mirrorPart(c1.b, c2.b));
          const bool spectral = style == Fill::Spectral;
          // Each step spans two steps' worth of lines. Example: sw = 201, CC = 4: step 0 covers
          // offsets 0 to 101, step 1 covers 50 to 151, so offsets 50 to 101 are drawn twice and
          // CircleLines keeps only the later drawing. Spectral uses the mirrored colour on even
          // offsets.
          for (int x = M(s, sw); x <= M(s + 2, sw); ++x)
            lines.Add(0, k * sw + x, spectral && x % 2 == 0 ? mirrored : colour);
          for (int y = M(s, sh); y <= M(s + 2, sh); ++y)
            lines.Add(1, k * sh + y, spectral && y % 2 == 0 ? mirrored : colour);
          break;
        }
        case Fill::Horizontal:
          // Each band is two steps tall, and the next step's band starts one step lower, covering
          // its lower half.
          image.FillRect(0, k * sh + M(s, sh), W, k * sh + M(s + 2, sh), colour);
          break;
        case Fill::Vertical:
          image.FillRect(k * sw + M(s, sw), 0, k * sw + M(s + 2, sw), H, colour);
          break;
        case Fill::LeftBottom: {
          const int x = k * sw + M(s, sw), y = k * sh + M(s, sh);
          // The rectangle keeps the image's size less the step offset, so for k above 0 its right
          // and bottom edges run past the image.
          image.FillRect(x, y, x + W - M(s, sw), y + H - M(s, sh), colour);
          break;
        }
        case Fill::RoundMiddle: {
          const double hw = sw / 2.0, hh = sh / 2.0;
          // bx and by move inward by half a segment per colour pair, x0 and y0 by the step's share
          // of that half; the ellipse is inset by the same amount on opposite sides.
          const int bx = RoundHalfEven(k * hw) + 1, by = RoundHalfEven(k * hh) + 1;
          const int x0 = M(s, RoundHalfEven(hw) + 1), y0 = M(s, RoundHalfEven(hh) + 1);
          image.Ellipse(bx + x0, by + y0, W - x0 - bx, H - y0 - by, colour);
          break;
        }
        case Fill::SquareMiddle: {
          // The half segment here has no +1, and the rectangle is inset by bx + x0 on both sides,
          // so its width is W - 2 * (bx + x0).
          const double hw = RoundHalfEven(Rw) / 2.0, hh = RoundHalfEven(Rh) / 2.0;
          const int bx = RoundHalfEven(k * hw), by = RoundHalfEven(k * hh);
          const int x0 = M(s, RoundHalfEven(hw)), y0 = M(s, RoundHalfEven(hh));
          const int x = bx + x0, y = by + y0;
          image.FillRect(x, y, x + W - 2 * x0 - 2 * bx, y + H - 2 * y0 - 2 * by, colour);
          break;
        }
        case Fill::DoppelFlash: {
          const int a = k * sw + 1, b = k * sh + 1, x0 = M(s, sw), y0 = M(s, sh);
          // Two ellipses mirrored about the centre: one from the moving corner to (W, H), the
          // other from the mirrored point to (0, 0).
          image.Ellipse(a + x0, b + y0, W, H, colour);
          image.Ellipse(W - x0 - a, H - y0 - b, 0, 0, colour);
          break;
        }
        case Fill::Singleflash: {
          const int u = RoundHalfEven(Rw), v = RoundHalfEven(Rh);
          image.Ellipse(k * u + M(s, u), k * v + M(s, v), W, H, colour);
          break;
        }
        case Fill::MiddleHBar:
        case Fill::MiddleVBar: {
          const bool across = style == Fill::MiddleHBar;  // full-width bands
          const int size = across ? sh : sw, extent = across ? H : W, other = across ? W : H;
          const double half = size / 2.0;
          const int b = RoundHalfEven(k * half) + 1, t = RoundHalfEven(half);
          const int a0 = M(s, t + 1), a1 = M(s + 2, t + 1), b0 = M(s, t), b1 = M(s + 2, t);
          // The first band is inset from the far edge and the second from the near edge, both
          // moving toward the middle as k and s grow.
          const int from1 = extent - a1 - 1 - b, to1 = extent - a0 - 1 - b;
          const int from2 = b + b0, to2 = b + b0 + (b1 - b0 + 1);
          if (across) {
            image.FillRect(0, from1, other, to1, colour);
            image.FillRect(0, from2, other, to2, colour);
          } else {
            image.FillRect(from1, 0, to1, other, colour);
            image.FillRect(from2, 0, to2, other, colour);
          }
          break;
        }
        case Fill::VerticalDoppelBar:
        case Fill::HorizontalDoppelBar: {
          const bool vertical = style == Fill::VerticalDoppelBar;  // full-height bars
          const int size = vertical ? sw : sh, extent = vertical ? W : H, other = vertical ? H : W;
          const double third = size / 3.0;
          const int b = RoundHalfEven(k * third) + 1, u = RoundHalfEven(third) + 1;
          // T is two thirds of the extent, rounded; the bars start at b + x0, at T - x1 - b and at
          // T + b + x0, each one step wide. Example: extent 300 gives T = 200.
          const int x0 = M(s, u), x1 = M(s + 1, u), T = 2 * RoundHalfEven(extent / 3.0);
          const int bar = x1 - x0;
          for (int at : {b + x0, T - x1 - b, T + b + x0}) {
            if (vertical)
              image.FillRect(at, 0, at + bar, other, colour);
            else
              image.FillRect(0, at, other, at + bar, colour);
          }
          break;
        }
      }
    }
  }
  // The lines go on last, over all fills; in Circle and Spectral only the first colour's
  // background lies beneath them.
  lines.Draw(image);
  dc.Blit(image, 0, 0);
}

}  // namespace flickvane
