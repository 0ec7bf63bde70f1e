/*
 * Converts colours between their stored 32-bit form, their text form and 0xRRGGBB. ColorToString
 * and StringToColor walk the same name table, so a named colour round-trips through its name and
 * any other value through a "$" hex text that ParseInt32 reads back. ColorToRGB swaps the bytes of
 * plain colours and sends system colours to the palette passed in.
 */
#include "components/lumavex_color.h"

#include <strings.h>

#include <cstdio>

#include "components/lumavex_persistent.h"
#include "net/text_helpers.h"

namespace flickvane {
namespace {

// One row of the name table: writing text compares the colour, reading text compares the name.
struct ColorName {
  TColor color;
  const char* name;
};

// The names the platform's colour texts use, plain colours first.
constexpr ColorName kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {SystemColor(syscolor::COLOR_ACTIVEBORDER), "clActiveBorder"},
    {SystemColor(syscolor::COLOR_ACTIVECAPTION), "clActiveCaption"},
    {SystemColor(syscolor::COLOR_APPWORKSPACE), "clAppWorkSpace"},
    {SystemColor(syscolor::COLOR_BACKGROUND), "clBackground"},
    {SystemColor(syscolor::COLOR_BTNFACE), "clBtnFace"},
    {SystemColor(syscolor::COLOR_BTNHIGHLIGHT), "clBtnHighlight"},
    {SystemColor(syscolor::COLOR_BTNSHADOW), "clBtnShadow"},
    {SystemColor(syscolor::COLOR_BTNTEXT), "clBtnText"},
    {SystemColor(syscolor::COLOR_CAPTIONTEXT), "clCaptionText"},
    {clDefault, "clDefault"},
    {SystemColor(syscolor::COLOR_GRADIENTACTIVECAPTION), "clGradientActiveCaption"},
    {SystemColor(syscolor::COLOR_GRADIENTINACTIVECAPTION), "clGradientInactiveCaption"},
    {SystemColor(syscolor::COLOR_GRAYTEXT), "clGrayText"},
    {SystemColor(syscolor::COLOR_HIGHLIGHT), "clHighlight"},
    {SystemColor(syscolor::COLOR_HIGHLIGHTTEXT), "clHighlightText"},
    {SystemColor(syscolor::COLOR_HOTLIGHT), "clHotLight"},
    {SystemColor(syscolor::COLOR_INACTIVEBORDER), "clInactiveBorder"},
    {SystemColor(syscolor::COLOR_INACTIVECAPTION), "clInactiveCaption"},
    {SystemColor(syscolor::COLOR_INACTIVECAPTIONTEXT), "clInactiveCaptionText"},
    {SystemColor(syscolor::COLOR_INFOBK), "clInfoBk"},
    {SystemColor(syscolor::COLOR_INFOTEXT), "clInfoText"},
    {SystemColor(syscolor::COLOR_MENU), "clMenu"},
    {SystemColor(syscolor::COLOR_MENUBAR), "clMenuBar"},
    {SystemColor(syscolor::COLOR_MENUHILIGHT), "clMenuHighlight"},
    {SystemColor(syscolor::COLOR_MENUTEXT), "clMenuText"},
    {clNone, "clNone"},
    {SystemColor(syscolor::COLOR_SCROLLBAR), "clScrollBar"},
    {SystemColor(syscolor::COLOR_3DDKSHADOW), "cl3DDkShadow"},
    {SystemColor(syscolor::COLOR_3DLIGHT), "cl3DLight"},
    {SystemColor(syscolor::COLOR_WINDOW), "clWindow"},
    {SystemColor(syscolor::COLOR_WINDOWFRAME), "clWindowFrame"},
    {SystemColor(syscolor::COLOR_WINDOWTEXT), "clWindowText"},
};

// Every rejected text in ParseInt32 ends here, so the message always quotes the whole input, not
// the offending character.
[[noreturn]] void NotANumber(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid integer value");
}

// A 32-bit integer text: decimal within the signed range, or up to eight hex
// digits after "$" / "0x" (which may set the top bit, as system colours do).
std::int32_t ParseInt32(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) NotANumber(text);
  std::int64_t value = 0;
  // The limit is checked after every digit, so overflow is caught before value can leave the
  // 64-bit range; a negative decimal may reach one past the positive maximum: "-2147483648"
  // passes, "2147483648" fails.
  const std::int64_t limit = hex ? 0xFFFFFFFFll : (negative ? 0x80000000ll : 0x7FFFFFFFll);
  for (; i < text.size(); ++i) {
    int d = hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) NotANumber(text);
    value = value * (hex ? 16 : 10) + d;
    if (value > limit) NotANumber(text);
  }
  if (negative) value = -value;
  // Going through uint32_t keeps the bit pattern, so "$FFFFFFFF" and "-$1" both give -1, and a hex
  // value with the top bit set comes out negative, as system colours are.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

std::string ColorToString(TColor color) {
  // The first matching row wins, so the table order picks the name if two rows ever share a value.
  for (const auto& n : kNames)
    if (n.color == color) return n.name;
  char text[16];
  // Eight digits are always written, e.g. 0x123456 gives "$00123456", which ParseInt32 reads back
  // to the same value.
  std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(color));
  return text;
}

TColor StringToColor(const std::string& text) {
  for (const auto& n : kNames)
    if (strcasecmp(n.name, text.c_str()) == 0) return n.color;
  return ParseInt32(text);
}

std::uint32_t ColorToRGB(TColor color, const SystemPalette& palette) {
  std::uint32_t bgr = color < 0 ? 0 : static_cast<std::uint32_t>(color);
  // A negative value has the top bit set, as the system-colour form does; its low byte picks the
  // palette entry.
  if (color < 0) {
    std::uint32_t rgb = palette.Get(color & 0xFF);
    return rgb;
  }
  // Swaps the red and blue bytes: clMaroon, 0x000080, becomes 0x800000.
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

}  // namespace flickvane
