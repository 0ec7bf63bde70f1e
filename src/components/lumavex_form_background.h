#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "components/lumavex_color.h"
#include "components/lumavex_persistent.h"
#include "components/paint_image.h"
#include "platform/system_colors.h"
#include "platform/window_messages.h"

namespace flickvane {

enum class TLumavex_FormBackStyle { bNormal, bGradient, bTexture, bBrushFillUseCurrent, bBrushFillFormColor };

enum class TLumavex_FormFillStyle {
  Circle,
  Horizontal,
  Vertical,
  LeftBottom,
  RoundMiddle,
  SquareMiddle,
  Spectral,
  DoppelFlash,
  Singleflash,
  MiddleHBar,
  MiddleVBar,
  VerticalDoppelBar,
  HorizontalDoppelBar
};

enum class TLumavex_FormImageStyle { isTile, isCenter, isStretched };

enum class TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

// Base of the three setting objects: every setter stores its value and fires
// OnChange, which the background passes on as its OnChanged.
class TLumavex_GraphicsSettings : public LumavexPersistent {
 public:
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }
};

class TLumavex_FormGradient : public TLumavex_GraphicsSettings {
 public:
  const char* ClassName() const override { return "TLumavex_FormGradient"; }

  TColor BeginColor() const { return beginColor_; }
  void SetBeginColor(TColor value);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor value);
  TLumavex_FormFillStyle FillStyle() const { return fillStyle_; }
  void SetFillStyle(TLumavex_FormFillStyle value);
  int ColorCount() const { return colorCount_; }
  // Outside 2..255 the old value stays; the change notification fires anyway.
  void SetColorCount(int value);
  // One colour text per line (a name such as clRed, or a number).
  const std::vector<std::string>& ColorsInBetween() const { return colorsInBetween_; }
  void SetColorsInBetween(const std::vector<std::string>& lines);

 private:
  TColor beginColor_ = clBtnShadow;
  TColor endColor_ = clBtnHighlight;
  TLumavex_FormFillStyle fillStyle_ = TLumavex_FormFillStyle::Horizontal;
  int colorCount_ = 32;
  std::vector<std::string> colorsInBetween_;
};

class TLumavex_FormTexture : public TLumavex_GraphicsSettings {
 public:
  const char* ClassName() const override { return "TLumavex_FormTexture"; }

  const PaintImage& Image() const { return image_; }
  void SetImage(const PaintImage& value);
  TLumavex_FormImageStyle ImageStyle() const { return imageStyle_; }
  void SetImageStyle(TLumavex_FormImageStyle value);
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor value);
  TColor TransparentBackground() const { return transparentBackground_; }
  void SetTransparentBackground(TColor value);

 private:
  PaintImage image_;
  TLumavex_FormImageStyle imageStyle_ = TLumavex_FormImageStyle::isTile;
  TColor transparentColor_ = clNone;
  TColor transparentBackground_ = clBtnFace;
};

class TLumavex_FormBrushFill : public TLumavex_GraphicsSettings {
 public:
  const char* ClassName() const override { return "TLumavex_FormBrushFill"; }

  TBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(TBrushStyle value);
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor value);

 private:
  TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
  TColor brushColor_ = clBtnFace;
};

// What the background needs of the owner form at an erase.
struct BackgroundFormState {
  TColor Color = clBtnFace;
  const SystemPalette* Palette = &ClassicPalette();
};

// The client background painter of the application-settings component.
class TLumavex_FormBackground : public LumavexPersistent {
 public:
  TLumavex_FormBackground();
  TLumavex_FormBackground(const TLumavex_FormBackground&) = delete;
  TLumavex_FormBackground& operator=(const TLumavex_FormBackground&) = delete;
  const char* ClassName() const override { return "TLumavex_FormBackground"; }

  // The settings are filled in place; assigning a whole object is refused.
  TLumavex_FormTexture& Texture() { return texture_; }
  TLumavex_FormGradient& Gradient() { return gradient_; }
  TLumavex_FormBrushFill& BrushFill() { return brushFill_; }
  void SetTexture(const TLumavex_FormTexture& value) { texture_.Assign(value); }
  void SetGradient(const TLumavex_FormGradient& value) { gradient_.Assign(value); }
  void SetBrushFill(const TLumavex_FormBrushFill& value) { brushFill_.Assign(value); }

  TLumavex_FormBackStyle BackgroundStyle() const { return style_; }
  void SetBackgroundStyle(TLumavex_FormBackStyle value);
  std::function<void()> OnChanged;

  // Paints the background (width x height, the form's outer size) onto dc;
  // false when the window should erase as usual. A colour text that cannot
  // be read raises EConvertError.
  bool Paint(PaintTarget& dc, int width, int height, bool direction, const BackgroundFormState& form);

  // WM_ERASEBKGND of the client window: paints and, when it painted, sets the
  // result to 1 and reports the message handled. An error goes to report and
  // leaves the normal erase in place.
  bool Erase(WindowMessage& msg, PaintTarget& dc, int width, int height, const BackgroundFormState& form,
             const std::function<void(const std::exception&)>& report);

 private:
  void Changed() {
    if (OnChanged) OnChanged();
  }

  TLumavex_FormTexture texture_;
  TLumavex_FormGradient gradient_;
  TLumavex_FormBrushFill brushFill_;
  TLumavex_FormBackStyle style_ = TLumavex_FormBackStyle::bNormal;
};

// The gradient of the settings over width x height onto dc. direction True
// runs BeginColor to EndColor (the client handler always passes True).
void PaintGradient(PaintTarget& dc, int width, int height, const TLumavex_FormGradient& gradient,
                   bool direction, const SystemPalette& palette);
// The picture of the settings over width x height onto dc.
void PaintTexture(PaintTarget& dc, int width, int height, const TLumavex_FormTexture& texture,
                  TColor formColor, const SystemPalette& palette);
// The brush pattern over width x height onto dc; gaps white, or the form
// colour when formColorGaps.
void PaintBrushFill(PaintTarget& dc, int width, int height, const TLumavex_FormBrushFill& brush,
                    bool formColorGaps, TColor formColor, const SystemPalette& palette);

// a * b / c rounded as the Windows MulDiv does (halves away from zero);
// -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);
// Round to the nearest integer, halves to even.
int RoundHalfEven(double value);

}  // namespace flickvane
