/*
 * Tests the tray rules: recognising the silent start switch, building the tray notice title and
 * text around a translated middle part, cutting long text at 255 bytes without splitting a UTF-8
 * character, and answering the two skin caption messages.
 */
#include "app/tray_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace flickvane {
namespace {

TEST(TrayRules, SilentSwitchIsTheWholeFirstParameterInAnyCase) {
  // Only the whole parameter equal to "/SILENT" in any case counts; a prefix, a longer word, a
  // leading blank or a dash instead of the slash are rejected.
  const std::pair<const char*, bool> rows[] = {{"/SILENT", true},  {"/silent", true},   {"/SiLeNt", true},
                                               {"", false},        {"SILENT", false},   {"/SILENTLY", false},
                                               {"/SILEN", false},  {" /SILENT", false}, {"-silent", false},
                                               {"/about", false}};
  for (const auto& [parameter, silent] : rows) EXPECT_EQ(IsSilentSwitch(parameter), silent) << parameter;
}

TEST(TrayRules, NoticeTitleAndTextAroundTheTranslation) {
  EXPECT_EQ(TrayNoticeTitle(), "Flickvane");
  EXPECT_EQ(TrayNoticeText(kTrayNoticeMiddle),
            "Flickvane has minimized to the systray for faster access on next use. DoubleClick on this icon to "
            "open Flickvane.");
  // The German row shows the shape: "Flickvane ", then the middle, then " Flickvane.".
  EXPECT_EQ(TrayNoticeText("ist in den Infobereich gewechselt."),
            "Flickvane ist in den Infobereich gewechselt. Flickvane.");
}

// A translation longer than the notice area takes is cut at 255 bytes, never
// inside a character.
TEST(TrayRules, LongTranslationIsCutAtACharacterBoundary) {
  const std::string text = TrayNoticeText(std::string(242, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9");
  // "Flickvane " (10) + 242 "a" = 252 bytes, then one two-byte character fits.
  EXPECT_EQ(text, "Flickvane " + std::string(242, 'a') + "\xC3\xA9");
  // With single-byte characters the cut can fall anywhere, so 300 bytes of middle give exactly 255
  // bytes.
  EXPECT_EQ(TrayNoticeText(std::string(300, 'b')).size(), 255u);
}

TEST(TrayRules, SkinCaptionButtonMessages) {
  struct Row {
    const char* name;
    std::uint32_t msg;
    std::uintptr_t wParam;
    SkinCaptionAction action;
    std::intptr_t result;
  };
  // Message 0x3514 pops the main menu at the cursor for both wParam values tried and leaves Result
  // 0. 0x3515 does nothing visible but sets Result 1 for kinds 1000 and 2000. Other messages give
  // None and Result 0.
  const Row rows[] = {
      {"click of any kind pops the menu up", 0x3514, 1500, SkinCaptionAction::PopupMainMenuAtCursor, 0},
      {"click of kind 0 too", 0x3514, 0, SkinCaptionAction::PopupMainMenuAtCursor, 0},
      {"query for kind 1000 answers yes", 0x3515, 1000, SkinCaptionAction::None, 1},
      {"query for kind 2000 answers yes", 0x3515, 2000, SkinCaptionAction::None, 1},
      {"other messages are left alone", wm::WM_SYSCOMMAND, 0xF020, SkinCaptionAction::None, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WindowMessage message;
    message.Msg = row.msg;
    message.WParam = row.wParam;
    EXPECT_EQ(AnswerSkinCaptionMessage(message), row.action);
    // The answer to the message travels back in its Result field, so that field is checked as well
    // as the action.
    EXPECT_EQ(message.Result, row.result);
  }
}

}  // namespace
}  // namespace flickvane
