#pragma once

#include <functional>
#include <string>

#include "components/lumavex_color.h"
#include "components/paint_image.h"

namespace flickvane {

// A caption font: name (empty = the platform's interface font), point size,
// style and colour.
struct TLumavex_Font {
  enum Style : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
  std::string Name;
  int Size = 8;
  unsigned Styles = 0;
  TColor Color = clWindowText;

  bool operator==(const TLumavex_Font&) const = default;
};

// Text measuring and drawing: the one thing a plain image cannot do itself.
// The window side draws with the platform's fonts; tests record the calls.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // Width in pixels of the text in the font, on one line.
  virtual int TextWidth(const std::string& text, const TLumavex_Font& font) = 0;
  // The text on one line, centred both ways in [left, right) x [top, bottom),
  // transparent background, clipped to the picture.
  virtual void DrawCentred(PaintImage& image, int left, int top, int right, int bottom,
                           const std::string& text, const TLumavex_Font& font, std::uint32_t rgb) = 0;
};

}  // namespace flickvane
