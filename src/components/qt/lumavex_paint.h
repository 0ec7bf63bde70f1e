#pragma once

#include <QImage>

#include "components/lumavex_font.h"
#include "components/paint_image.h"

class QPainter;

namespace flickvane {

// A QImage sharing the picture's pixels (no copy): QPainter draws straight
// into it. Valid while the picture lives and keeps its size.
QImage WrapPaintImage(PaintImage& image);
QImage WrapPaintImage(const PaintImage& image);

// The font a caption font stands for (empty name: the application's font).
QFont ToQFont(const TLumavex_Font& font);

// Caption text through Qt's fonts.
class QtTextPainter : public TextPainter {
 public:
  int TextWidth(const std::string& text, const TLumavex_Font& font) override;
  void DrawCentred(PaintImage& image, int left, int top, int right, int bottom, const std::string& text,
                   const TLumavex_Font& font, std::uint32_t rgb) override;
};

// A window's painter as the target of the own painters: each picture goes
// to the window in one drawImage.
class QPainterTarget : public PaintTarget {
 public:
  explicit QPainterTarget(QPainter& painter) : painter_(painter) {}
  void Blit(const PaintImage& source, int x, int y) override;
  void StretchBlit(const PaintImage& source, int x, int y, int w, int h) override;

 private:
  QPainter& painter_;
};

}  // namespace flickvane
