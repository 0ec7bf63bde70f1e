/*
 * Turns the seven stored skins into Qt style sheets and window gradients. Each skin's colours,
 * radii and extra rules sit in a constant table whose entries line up one for one with the skin
 * store by number, so every lookup first checks the number through StoredSkin and only then
 * indexes the table. SkinStyleSheet assembles one sheet from an entry, using helpers that write
 * vertical gradients, the two-part button gradient and pixel sizes, while IsLight picks the
 * combo-box arrow icon to match the button text. The window's own background gradient is handed
 * out separately by SkinWindowGradient.
 */
#include "app/skins.h"

#include <cstdlib>
#include <string_view>

namespace flickvane {
namespace {

// What makes one skin: colours, the shape of its gradients, corner radii and
// a few rules of its own. Each skin is a whole theme of the window's controls,
// built from these by SkinStyleSheet.
struct SkinLook {
  // Window and panels.
  const char* windowTop;
  const char* windowBottom;
  const char* panel;
  const char* pane;
  const char* text;
  // Drawn as a 1px solid line round panels, tabs, buttons, fields, lists, scroll handles and
  // menus, and also used as the colour of the menu separator.
  const char* border;
  // Strips at the top of the list tabs.
  const char* headerTop;
  const char* headerBottom;
  const char* headerText;
  // Buttons: a two-part gradient; gloss > 0 gives a hard highlight edge at
  // that height, as glass buttons have.
  const char* buttonTop;
  // The upper part of the button gradient ends in this colour, and the lower part starts with
  // buttonLowerStart just 0.01 further down, which makes the hard edge.
  const char* buttonUpperEnd;
  const char* buttonLowerStart;
  const char* buttonBottom;
  // Where that edge sits, from 0 at the top to 1 at the bottom; ButtonGradient treats 0 or less as
  // 0.5, so the split also falls at the middle for skins with no gloss.
  double gloss;
  // Also chooses the combo-box arrow: a text colour that IsLight calls light picks the light arrow
  // icon.
  const char* buttonText;
  // The hover gradient runs from this colour to buttonLowerStart; the pressed one runs from
  // buttonPressed to buttonBottom.
  const char* buttonHover;
  const char* buttonPressed;
  // Button corner radius in pixels; half of it, rounded down, rounds the header panels and the tab
  // tops.
  int buttonRadius;
  // Edit fields, lists and combo boxes.
  const char* field;
  const char* fieldText;
  const char* selection;
  const char* selectionText;
  // Corner radius in pixels of edit fields, combo boxes and lists.
  int fieldRadius;
  // Tabs.
  const char* tabTop;
  const char* tabBottom;
  const char* tabSelectedTop;
  const char* tabSelectedBottom;
  const char* tabSelectedText;
  // Scroll bars.
  const char* track;
  // Vertical scroll handles run these two colours left to right, horizontal ones top to bottom.
  const char* handleTop;
  const char* handleBottom;
  // Menus.
  const char* menu;
  const char* menuText;
  const char* menuSelectedTop;
  const char* menuSelectedBottom;
  const char* menuSelectedText;
  // Text colour of disabled buttons, edit fields, combo boxes and menu items.
  const char* disabledText;
  // Rules of this skin alone, after the common ones.
  const char* extra;
};

// One look per store entry, in the same order, so kLooks[n] is the look of kSkinStore[n]; each
// initialiser lists its values in SkinLook's field order with the extra rules last. Reordering
// either array without the other gives skins the wrong look.
constexpr SkinLook kLooks[kSkinStoreCount] = {
    // Aqua: glass pill buttons on pinstriped light grey, blue selection.
    {"#f4f6f9", "#d9dee6", "#eceff3", "#f7f8fa", "#1c1c1c", "#8a97a8", "#cfe6fd", "#7ab5ef", "#0b2f57",
     "#e9f4ff", "#a9d2fa", "#5aa6ee", "#bfe6ff", 0.5, "#082a4d", "#d4ecff", "#4f93d6", 11, "#ffffff",
     "#111111", "#3a8ee6", "#ffffff", 4, "#f6f7f9", "#d7dce3", "#e9f4ff", "#8cc4f7", "#082a4d", "#e4e8ee",
     "#bcd9f7", "#6aa9e6", "#fbfcfd", "#1c1c1c", "#72b3f3", "#2f7fd6", "#ffffff", "#9aa3ad",
     "QTabBar::tab { border-top-left-radius: 8px; "
     "border-top-right-radius: 8px; }"},
    // Cool Skin: charcoal with teal light, flat square edges.
    {"#2b2f33", "#1d2023", "#272b2f", "#30353a", "#d8dee4", "#101214", "#3a4249", "#24292d", "#5fd4c9",
     "#4a535b", "#3b434a", "#343b41", "#2a3035", 0.0, "#e7edf2", "#52707a", "#1b8f86", 2, "#1e2226",
     "#e2e8ee", "#1fa89c", "#ffffff", 2, "#353b41", "#2a2f34", "#3f4a52", "#2f3b42", "#5fd4c9", "#202427",
     "#4b565e", "#3a434a", "#23272b", "#dfe5ea", "#25b3a6", "#1a8d83", "#ffffff", "#6c757d",
     "QLabel#Label22 { color: #8f9aa3; } QRadioButton, QCheckBox { color: #d8dee4; }"},
    // Light White: paper white, hairline borders, soft blue accents.
    {"#ffffff", "#f5f6f7", "#ffffff", "#ffffff", "#2b2b2b", "#cfd3d8", "#ffffff", "#eef1f4", "#2b2b2b",
     "#ffffff", "#ffffff", "#f3f4f6", "#e9ebee", 0.0, "#2b2b2b", "#eaf2fc", "#d5e4f7", 3, "#ffffff",
     "#202020", "#cfe2fa", "#0f2e57", 3, "#f7f8f9", "#eceef1", "#ffffff", "#ffffff", "#1d5fb8", "#f4f5f7",
     "#e1e4e8", "#cfd3d8", "#ffffff", "#2b2b2b", "#e6effb", "#d8e6f8", "#0f2e57", "#a5abb2",
     "QTabBar::tab:selected { border-bottom: 2px solid #1d5fb8; }"},
    // Longhorn Blue: deep navy glass with light text.
    {"#23355a", "#0f1a30", "#16233f", "#1b2b4c", "#e6eefb", "#07101f", "#41639c", "#1c2f55", "#ffffff",
     "#5c7fbd", "#2d4f8c", "#1c3a70", "#2f5aa0", 0.48, "#ffffff", "#3c6fc2", "#12285a", 5, "#0e1830",
     "#e9f0ff", "#3d7ae0", "#ffffff", 3, "#2a4272", "#18294a", "#4a72b8", "#2a4d8d", "#ffffff", "#101c35",
     "#4f74b3", "#2c4b85", "#13203b", "#e6eefb", "#4d86e6", "#2a5bb5", "#ffffff", "#62708a",
     "QRadioButton, QCheckBox { color: #e6eefb; } QLabel#Label22 { color: #9db0d4; }"},
    // Vista XP: beige dialog face, blue title strips, rounded bright buttons.
    {"#f1efe2", "#e3dfc8", "#ece9d8", "#fcfcfe", "#000000", "#7f9db9", "#3d83e5", "#0a4fc0", "#ffffff",
     "#ffffff", "#f5f4ee", "#ecebe2", "#d6d0bc", 0.0, "#000000", "#fff4d0", "#e3e0d0", 4, "#ffffff",
     "#000000", "#316ac5", "#ffffff", 0, "#fefefe", "#ecebe6", "#ffffff", "#fcfcfe", "#000000", "#f4f3ee",
     "#c8d9f6", "#9fbce9", "#ffffff", "#000000", "#316ac5", "#2a5fb8", "#ffffff", "#aca899",
     "QPushButton { border-color: #003c74; } QPushButton:hover { border-color: #f8b330; } "
     "QTabBar::tab:selected { border-top: 2px solid #ffc83c; }"},
    // Light Green: spring green gloss on a pale mint face.
    {"#f3fbf1", "#dcefd6", "#eaf6e6", "#f8fdf6", "#1f3a1a", "#7fae73", "#bfe8b2", "#6dbd5b", "#133d0b",
     "#f0fde9", "#c3ecb2", "#86cf6c", "#b2e59a", 0.5, "#133d0b", "#dcf7cf", "#5ea84a", 8, "#ffffff",
     "#1a2f16", "#5fb347", "#ffffff", 4, "#f2faef", "#d6ecd0", "#f0fde9", "#b0e09c", "#133d0b", "#e3f1de",
     "#b9e2a9", "#7fc26a", "#fbfefa", "#1f3a1a", "#8fd676", "#5fb347", "#ffffff", "#9fb39a", ""},
    // Light Silver: brushed metal gradients, graphite text.
    {"#f2f2f2", "#c9c9c9", "#e3e3e3", "#f4f4f4", "#222222", "#8c8c8c", "#fafafa", "#bdbdbd", "#222222",
     "#fdfdfd", "#e6e6e6", "#d2d2d2", "#bababa", 0.5, "#1e1e1e", "#f0f0f0", "#a8a8a8", 4, "#ffffff",
     "#1a1a1a", "#7b8894", "#ffffff", 2, "#f7f7f7", "#d4d4d4", "#ffffff", "#e9e9e9", "#111111", "#e6e6e6",
     "#cfcfcf", "#a3a3a3", "#f7f7f7", "#222222", "#9aa6b2", "#6d7a87", "#ffffff", "#9c9c9c",
     "QPushButton { border-bottom-color: #6a6a6a; }"},
};

// A top-to-bottom two-stop gradient in style-sheet syntax: Vertical("#ffffff", "#000000") gives
// qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #000000).
std::string Vertical(std::string_view top, std::string_view bottom) {
  return "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 " + std::string(top) + ", stop:1 " +
         std::string(bottom) + ")";
}

// Four stops: buttonTop at 0, buttonUpperEnd at the edge, buttonLowerStart 0.01 lower, and
// buttonBottom at 1. With a gloss of 0.5, std::to_string writes the edge as 0.500000 and the next
// stop as 0.510000; a gloss of 0 uses the same 0.5.
std::string ButtonGradient(const SkinLook& l) {
  const std::string edge = std::to_string(l.gloss > 0 ? l.gloss : 0.5);
  const std::string after = std::to_string((l.gloss > 0 ? l.gloss : 0.5) + 0.01);
  return std::string("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ") + l.buttonTop + ", stop:" + edge + " " +
         l.buttonUpperEnd + ", stop:" + after + " " + l.buttonLowerStart + ", stop:1 " + l.buttonBottom + ")";
}

// A pixel length for the sheet: Px(5) gives "5px".
std::string Px(int value) { return std::to_string(value) + "px"; }

}  // namespace

// The bounds check that every other lookup here relies on before it indexes kLooks: -1 (no skin),
// 7 or any other number outside 0 to 6 gives nullptr.
const SkinEntry* StoredSkin(int number) {
  if (number < 0 || number >= kSkinStoreCount) return nullptr;
  return &kSkinStore[static_cast<size_t>(number)];
}

// Shifts by one for the leading "No Skin" row: -1 gives 0, 0 gives 1 and 6 gives 7, while 7 gives
// 8, which lies past the list and so becomes -1.
int SkinListIndex(int usedSkin) {
  const int index = usedSkin + 1;
  return index >= 0 && index <= kSkinStoreCount ? index : -1;
}

// A number outside the store gets a default-constructed gradient, with both strings empty.
SkinGradient SkinWindowGradient(int number) {
  if (StoredSkin(number) == nullptr) return {};
  return {kLooks[number].windowTop, kLooks[number].windowBottom};
}

// A colour "#rrggbb" of more than middle brightness.
static bool IsLight(const char* colour) {
  // Skips the leading '#' and reads the six hex digits as one number, with red in the top byte.
  const unsigned value = static_cast<unsigned>(std::strtoul(colour + 1, nullptr, 16));
  const unsigned r = value >> 16, g = (value >> 8) & 0xFF, b = value & 0xFF;
  // The weights sum to 1000, so the sum is 1000 times the weighted brightness, compared with 128.
  // For #ffffff the sum is 255000, so the colour is light. For #808080 it is exactly 128000, which
  // is not above the limit, so the colour counts as dark.
  return r * 299 + g * 587 + b * 114 > 128000;
}

std::string SkinStyleSheet(int number) {
  // With no look there are no rules, so the result is an empty sheet.
  if (StoredSkin(number) == nullptr) return "";
  const SkinLook& l = kLooks[number];
  const std::string border = std::string("1px solid ") + l.border;
  // Integer division: a button radius of 11 rounds the header panels and tab tops at 5px, and a
  // radius of 0 leaves them square.
  const std::string halfRadius = Px(l.buttonRadius / 2);
  // The rules are joined in order, with this skin's extra rules appended at the very end. By the
  // style-sheet cascade, they then win over any common rule of equal specificity.
  const std::string s = std::string() +
      // Panels and labels.
      ".QFrame { background: " + l.panel + "; }\n"
      "QLabel { color: " + l.text + "; background: transparent; }\n"
      "QRadioButton, QCheckBox { color: " + l.text + "; spacing: 6px; background: transparent; }\n"
      "#Panel1, #Panel24, #Panel11 { background: " + Vertical(l.headerTop, l.headerBottom) +
      "; border: " + border + "; border-radius: " + halfRadius + "; }\n"
      "#Panel1 QLabel, #Panel24 QLabel, #Panel11 QLabel { color: " + l.headerText + "; font-weight: bold; }\n"
      "#Panel1 QToolButton, #Panel24 QToolButton, #Panel11 QToolButton { color: " + l.headerText +
      "; background: transparent; border: none; padding: 0; font-weight: bold; }\n"
      // Tabs.
      "QTabWidget::pane { background: " + l.pane + "; border: " + border + "; top: -1px; }\n"
      "QTabBar::tab { background: " + Vertical(l.tabTop, l.tabBottom) + "; color: " + l.text +
      "; border: " + border + "; border-bottom: none; border-top-left-radius: " + halfRadius +
      "; border-top-right-radius: " + halfRadius + "; padding: 4px 9px; margin-right: 2px; }\n"
      "QTabBar::tab:selected { background: " + Vertical(l.tabSelectedTop, l.tabSelectedBottom) +
      "; color: " + l.tabSelectedText + "; font-weight: bold; }\n"
      "QTabBar::tab:!selected { margin-top: 3px; }\n"
      // Buttons.
      "QPushButton { background: " + ButtonGradient(l) + "; color: " + l.buttonText + "; border: " + border +
      "; border-radius: " + Px(l.buttonRadius) + "; padding: 2px 1px; }\n"
      "QPushButton:hover { background: " + Vertical(l.buttonHover, l.buttonLowerStart) + "; }\n"
      "QPushButton:pressed { background: " + Vertical(l.buttonPressed, l.buttonBottom) + "; }\n"
      "QPushButton:disabled { color: " + l.disabledText + "; background: " + l.panel + "; }\n"
      // Edit fields, combo boxes and lists.
      "QLineEdit { background: " + l.field + "; color: " + l.fieldText + "; border: " + border +
      "; border-radius: " + Px(l.fieldRadius) + "; padding: 2px 4px; selection-background-color: " +
      l.selection + "; selection-color: " + l.selectionText + "; }\n"
      "QLineEdit:disabled, QComboBox:disabled { color: " + l.disabledText + "; background: " + l.panel +
      "; }\n"
      "QComboBox { background: " + l.field + "; color: " + l.fieldText + "; border: " + border +
      "; border-radius: " + Px(l.fieldRadius) + "; padding: 2px 20px 2px 5px; }\n"
      "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 17px; "
      "border-left: " + border + "; background: " + ButtonGradient(l) + "; }\n"
      // A styled drop-down loses the platform's arrow: ours, dark or light
      // as the button text is.
      "QComboBox::down-arrow { image: url(:/icons/arrow-down-" + (IsLight(l.buttonText) ? "light" : "dark") +
      ".svg); width: 9px; height: 6px; }\n"
      "QRadioButton::indicator { width: 11px; height: 11px; border: " + border + "; border-radius: 6px; "
      "background: " + l.field + "; }\n"
      "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, "
      "fy:0.5, stop:0 " + l.fieldText + ", stop:0.45 " + l.fieldText + ", stop:0.55 " + l.field + ", stop:1 " +
      l.field + "); }\n"
      "QComboBox QAbstractItemView { background: " + l.field + "; color: " + l.fieldText +
      "; border: " + border + "; selection-background-color: " + l.selection + "; selection-color: " +
      l.selectionText + "; }\n"
      "QListWidget { background: " + l.field + "; color: " + l.fieldText + "; border: " + border +
      "; border-radius: " + Px(l.fieldRadius) + "; selection-background-color: " + l.selection +
      "; selection-color: " + l.selectionText + "; }\n"
      "QListWidget::item { padding: 2px 3px; }\n"
      "QListWidget::item:selected { background: " + l.selection + "; color: " + l.selectionText + "; }\n"
      // Scroll bars.
      "QScrollBar:vertical { background: " + l.track + "; width: 13px; margin: 0; border: none; }\n"
      "QScrollBar:horizontal { background: " + l.track + "; height: 13px; margin: 0; border: none; }\n"
      "QScrollBar::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " +
      l.handleTop + ", stop:1 " + l.handleBottom + "); border: " + border + "; border-radius: 5px; "
      "min-height: 24px; margin: 1px; }\n"
      "QScrollBar::handle:horizontal { background: " + Vertical(l.handleTop, l.handleBottom) +
      "; border: " + border + "; border-radius: 5px; min-width: 24px; margin: 1px; }\n"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }\n"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n"
      // Popup menus.
      "QMenu { background: " + l.menu + "; color: " + l.menuText + "; border: " + border +
      "; padding: 3px; }\n"
      "QMenu::item { padding: 4px 26px 4px 22px; background: transparent; }\n"
      "QMenu::item:selected { background: " + Vertical(l.menuSelectedTop, l.menuSelectedBottom) +
      "; color: " + l.menuSelectedText + "; border-radius: 3px; }\n"
      "QMenu::item:disabled { color: " + l.disabledText + "; }\n"
      "QMenu::separator { height: 1px; background: " + l.border + "; margin: 4px 8px; }\n" + l.extra + "\n";
  return s;
}

}  // namespace flickvane
