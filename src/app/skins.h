#pragma once

#include <array>
#include <string>

namespace flickvane {

// One skin of the main window's skin store. A skin is addressed by its
// number, its position in the store; "Settings\UsedSkin" holds the number,
// -1 meaning no skin.
struct SkinEntry {
  int number;
  // Item name in the store. The names skip 5 and 6: the store kept the names
  // of two skins that were taken out.
  const char* storeItem;
  // Name shown in the settings list and the hidden "Skins" menu.
  const char* name;
  // Object name of the hidden menu item that chooses it.
  const char* menuItem;
};

inline constexpr int kNoSkin = -1;
inline constexpr int kSkinStoreCount = 7;

inline constexpr std::array<SkinEntry, kSkinStoreCount> kSkinStore{{
    {0, "SkinItem0", "Aqua", "Default1"},
    {1, "SkinItem1", "Cool Skin", "CoolSkin1"},
    {2, "SkinItem2", "Light White", "LightWhite1"},
    {3, "SkinItem3", "Longhorn Blue", "Longhorn1"},
    {4, "SkinItem4", "Vista XP", "Vista1"},
    {5, "SkinItem7", "Light Green", "LightGreen1"},
    {6, "SkinItem8", "Light Silver", "LightSilver1"},
}};

inline constexpr const char* kNoSkinName = "No Skin";
inline constexpr const char* kNoSkinMenuItem = "NoSkin1";

// The stored skin of that number, or nullptr: a number outside the store
// (7 passes the configuration's range check but names no skin) loads nothing.
const SkinEntry* StoredSkin(int number);

// The settings dialog's skin list holds "No Skin" and then the seven names,
// so its index is the skin number + 1. A number that names no entry (7 edited
// into the file by hand) selects nothing: -1.
int SkinListIndex(int usedSkin);

// The style sheet of a stored skin ("" for a number outside the store). It is
// written for the main window's controls: list panel, tabs, buttons, combo
// boxes, lists, scroll bars and popup menus; the window's own background
// comes from SkinWindowGradient.
std::string SkinStyleSheet(int number);

// The window's own background, top to bottom, as "#rrggbb" colours (both
// empty for a number outside the store). It is kept out of the style sheet:
// a style sheet on the window would restyle the display area inside it too.
struct SkinGradient {
  std::string top;
  std::string bottom;
};
SkinGradient SkinWindowGradient(int number);

}  // namespace flickvane
