#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace flickvane {

// Windows system colour indexes (COLOR_*), the part of a system colour value
// that names the entry of the palette.
namespace syscolor {
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;
inline constexpr int kCount = 31;
}  // namespace syscolor

// The current system colours as 0xRRGGBB, by COLOR_* index. A window passes
// its own palette in (the Qt side fills it from the widget palette); without
// one the classic Windows scheme applies.
struct SystemPalette {
  std::array<std::uint32_t, syscolor::kCount> rgb{};
  std::uint32_t Get(int index) const {
    return index >= 0 && index < syscolor::kCount ? rgb[static_cast<std::size_t>(index)] : 0;
  }
};

// The classic Windows ("Windows Standard") scheme: button face 0xD4D0C8,
// shadow 0x808080, highlight white, dark shadow 0x404040, active caption
// 0x0A246A, window white, text black.
const SystemPalette& ClassicPalette();

}  // namespace flickvane
