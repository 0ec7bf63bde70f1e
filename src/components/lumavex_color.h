#pragma once

#include <cstdint>
#include <string>

#include "platform/system_colors.h"

namespace flickvane {

// A colour as the component platform stores it: 0x00BBGGRR for a plain
// colour, 0xFF0000nn for system colour nn (resolved through the current
// palette when used), and the two special values clNone and clDefault.
using TColor = std::int32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor SystemColor(int index) { return clSystemColor | index; }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBtnFace = SystemColor(syscolor::COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SystemColor(syscolor::COLOR_BTNSHADOW);
inline constexpr TColor clBtnHighlight = SystemColor(syscolor::COLOR_BTNHIGHLIGHT);
inline constexpr TColor clBtnText = SystemColor(syscolor::COLOR_BTNTEXT);
inline constexpr TColor clWindowText = SystemColor(syscolor::COLOR_WINDOWTEXT);
inline constexpr TColor clWindow = SystemColor(syscolor::COLOR_WINDOW);
inline constexpr TColor clActiveCaption = SystemColor(syscolor::COLOR_ACTIVECAPTION);
inline constexpr TColor clCaptionText = SystemColor(syscolor::COLOR_CAPTIONTEXT);

// The colour text: the colour's name ("clRed", "clBtnFace") when it has one,
// else "$" and eight hex digits.
std::string ColorToString(TColor color);
// Reads a colour name (any letter case) or a number: decimal with an optional
// sign, or hex after "$" or "0x". Anything else raises EConvertError.
TColor StringToColor(const std::string& text);

// 0xRRGGBB of a colour; system colours come from the palette.
std::uint32_t ColorToRGB(TColor color, const SystemPalette& palette);

}  // namespace flickvane
