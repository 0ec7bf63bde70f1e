/*
 * Tests the skin store lookups StoredSkin, SkinListIndex, SkinStyleSheet and SkinWindowGradient.
 * Each is keyed by a skin number from 0 to 6, and each test also checks what the lookup gives for
 * numbers outside that range. A set of sheet texts shows that no two skins share a sheet.
 */
#include "app/skins.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace flickvane {
namespace {

TEST(SkinStore, SevenSkinsInStoreOrderWithTheirNamesAndMenuItems) {
  struct Row {
    const char* storeItem;
    const char* name;
    const char* menuItem;
  };
  // Store item names skip 5 and 6, so numbers 5 and 6 map to SkinItem7 and SkinItem8; a skin's
  // number is not always its store item suffix.
  const Row expected[] = {{"SkinItem0", "Aqua", "Default1"},          {"SkinItem1", "Cool Skin", "CoolSkin1"},
                          {"SkinItem2", "Light White", "LightWhite1"}, {"SkinItem3", "Longhorn Blue", "Longhorn1"},
                          {"SkinItem4", "Vista XP", "Vista1"},         {"SkinItem7", "Light Green", "LightGreen1"},
                          {"SkinItem8", "Light Silver", "LightSilver1"}};
  for (int number = 0; number < 7; ++number) {
    SCOPED_TRACE(number);
    const SkinEntry* skin = StoredSkin(number);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->number, number);
    EXPECT_STREQ(skin->storeItem, expected[number].storeItem);
    EXPECT_STREQ(skin->name, expected[number].name);
    EXPECT_STREQ(skin->menuItem, expected[number].menuItem);
  }
  // Numbers below 0 or from 7 up have no stored skin and give a null pointer.
  for (int outside : {-5, -1, 7, 99}) EXPECT_EQ(StoredSkin(outside), nullptr) << outside;
}

TEST(SkinStore, SettingsListIndexIsNumberPlusOneAndNothingForUnknownNumbers) {
  // Worked rows: used number 4 lists at index 5 and 6 lists at 7; -1 gives 0; 7, 99, -2 and -5
  // give -1.
  const std::pair<int, int> rows[] = {{-1, 0}, {0, 1}, {4, 5}, {6, 7}, {7, -1}, {99, -1}, {-2, -1}, {-5, -1}};
  for (const auto& [used, index] : rows) EXPECT_EQ(SkinListIndex(used), index) << used;
}

TEST(SkinStore, EverySkinStylesEveryKindOfControlAndNoTwoAreAlike) {
  std::set<std::string> sheets;
  for (int number = 0; number < 7; ++number) {
    SCOPED_TRACE(number);
    const std::string sheet = SkinStyleSheet(number);
    // Each sheet must contain the opening of every selector listed here, so a skin that leaves out
    // a kind of control fails.
    for (const char* selector :
         {"QPushButton {", "QPushButton:pressed", "QComboBox {", "QComboBox QAbstractItemView", "QLineEdit {",
          "QListWidget {", "QTabBar::tab {", "QTabBar::tab:selected", "QScrollBar::handle:vertical",
          "QMenu {", "QMenu::item:selected", "QRadioButton, QCheckBox", "#Panel1, #Panel24, #Panel11"})
      EXPECT_NE(sheet.find(selector), std::string::npos) << selector;
    sheets.insert(sheet);
  }
  // Identical sheets collapse in the set, so a size of seven means all seven sheets differ.
  EXPECT_EQ(sheets.size(), 7u);
  for (int outside : {-1, 7, 99}) {
    // Out-of-range numbers give an empty sheet and an empty gradient top colour.
    EXPECT_EQ(SkinStyleSheet(outside), "") << outside;
    EXPECT_EQ(SkinWindowGradient(outside).top, "") << outside;
  }
}

TEST(SkinStore, WindowGradientsRunFromLightToDarkForLightSkins) {
  EXPECT_EQ(SkinWindowGradient(0).top, "#f4f6f9");
  EXPECT_EQ(SkinWindowGradient(0).bottom, "#d9dee6");
  EXPECT_EQ(SkinWindowGradient(3).top, "#23355a");
  EXPECT_EQ(SkinWindowGradient(3).bottom, "#0f1a30");
}

// Glass skins draw a hard highlight edge halfway down their buttons; flat
// ones a plain gradient.
TEST(SkinStore, GlassSkinsHaveAGlossEdge) {
  // The two stops sit one hundredth apart (0.50 to 0.51 for skin 0, 0.48 to 0.49 for skin 3),
  // which draws the hard edge; the match includes six-decimal stop formatting, so a change in how
  // stops are printed breaks these checks.
  EXPECT_NE(SkinStyleSheet(0).find("stop:0.500000 #a9d2fa, stop:0.510000 #5aa6ee"), std::string::npos);
  EXPECT_NE(SkinStyleSheet(3).find("stop:0.480000 #2d4f8c, stop:0.490000 #1c3a70"), std::string::npos);
}

}  // namespace
}  // namespace flickvane
