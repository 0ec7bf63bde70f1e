/*
 * Bridges PaintImage pictures to Qt. A picture's pixels are wrapped as a QImage without copying,
 * caption fonts become QFonts, and text is measured or drawn into a picture through a QPainter on
 * that wrapper. Whole pictures are drawn onto a window's QPainter in one drawImage call.
 */
#include "components/qt/lumavex_paint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace flickvane {

QImage WrapPaintImage(PaintImage& image) {
  // One 32-bit word per pixel gives a row stride of Width() * 4 bytes, and Format_RGB32 reads the
  // 0xFFRRGGBB words as they are stored.
  return QImage(reinterpret_cast<uchar*>(image.Data()), image.Width(), image.Height(), image.Width() * 4,
                QImage::Format_RGB32);
}

QImage WrapPaintImage(const PaintImage& image) {
  // The const overload uses QImage's read-only constructor, so writing to the result detaches a
  // copy instead of changing the picture.
  return QImage(reinterpret_cast<const uchar*>(image.Data()), image.Width(), image.Height(),
                image.Width() * 4, QImage::Format_RGB32);
}

QFont ToQFont(const TLumavex_Font& font) {
  QFont f = QGuiApplication::font();
  if (!font.Name.empty()) f.setFamily(QString::fromStdString(font.Name));
  // A size of 0 or less keeps the application font's point size, but the four style flags are
  // always set from Styles, replacing the application font's own.
  if (font.Size > 0) f.setPointSize(font.Size);
  f.setBold(font.Styles & TLumavex_Font::fsBold);
  f.setItalic(font.Styles & TLumavex_Font::fsItalic);
  f.setUnderline(font.Styles & TLumavex_Font::fsUnderline);
  f.setStrikeOut(font.Styles & TLumavex_Font::fsStrikeOut);
  return f;
}

int QtTextPainter::TextWidth(const std::string& text, const TLumavex_Font& font) {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromStdString(text));
}

void QtTextPainter::DrawCentred(PaintImage& image, int left, int top, int right, int bottom,
                                const std::string& text, const TLumavex_Font& font, std::uint32_t rgb) {
  QImage target = WrapPaintImage(image);
  // The painter is declared after target, so it ends before the wrapper is destroyed; the clip
  // stops text wider than the box from spilling outside it.
  QPainter painter(&target);
  const QRect box(left, top, right - left, bottom - top);
  painter.setClipRect(box);
  painter.setFont(ToQFont(font));
  painter.setPen(QColor::fromRgb(static_cast<QRgb>(rgb)));
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text));
}

void QPainterTarget::Blit(const PaintImage& source, int x, int y) {
  painter_.drawImage(QPoint(x, y), WrapPaintImage(source));
}

void QPainterTarget::StretchBlit(const PaintImage& source, int x, int y, int w, int h) {
  // Nearest pixel, as the plain picture scales.
  painter_.save();
  // save and restore confine the disabled smoothing to this one draw.
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.drawImage(QRect(x, y, w, h), WrapPaintImage(source));
  painter_.restore();
}

}  // namespace flickvane
