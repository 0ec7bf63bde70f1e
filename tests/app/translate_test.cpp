/*
 * Tests Translate in three states: no translator installed, so the text is returned unchanged; an
 * installed translator, whose answer is used; and a throwing translator, which gives empty text
 * and writes an error line to the log file. The fixture points the program's home at a temp folder
 * and turns logging on, so the log can be read back.
 */
#include "app/translate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "platform/log.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

class TranslateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("FLICKVANE_HOME", folder_.Path().c_str(), 1);
    ResetLogForNewRun();
    SetLogEnabled(true);
  }
  void TearDown() override {
    // Clearing the translator keeps one test's translator from reaching the next test.
    SetTranslator(nullptr);
    SetLogEnabled(false);
    ResetLogForNewRun();
    ::unsetenv("FLICKVANE_HOME");
  }
  testing::TempFolder folder_;
};

TEST_F(TranslateTest, EnglishUntilALanguageIsInstalled) {
  EXPECT_EQ(Translate("Hide Channels List"), "Hide Channels List");
  SetTranslator([](const std::string& text) { return text == "Watching" ? "Regarder" : text; });
  EXPECT_EQ(Translate("Watching"), "Regarder");
  EXPECT_EQ(Translate("Loading stream"), "Loading stream");
}

TEST_F(TranslateTest, FailureLogsAndGivesEmptyText) {
  SetTranslator(
      [](const std::string&) -> std::string { throw std::runtime_error("language file unreadable"); });
  EXPECT_EQ(Translate("Watching"), "");
  std::string log = testing::ReadFileBytes(folder_.File("Flickvane.log"));
  // The error line ends in a carriage return and line feed.
  EXPECT_NE(log.find(": Err - Translate failed.\r\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace flickvane
