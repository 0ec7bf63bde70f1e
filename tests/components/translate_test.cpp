/*
 * Tests the Translate hook and language-file lookup. The fixture points FLICKVANE_HOME, the
 * program folder, at a temporary folder and turns logging on, so a failed translation leaves a
 * line in Flickvane.log there. Language files are read through a caller's TLumavex_IniCtrl,
 * converted to UTF-8 when they are not already, and listed by AvailableLanguages. Further tests
 * check the UTF-8 validator, the shipped .lng files and the failure message texts.
 */
#include "components/translate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/failure_texts.h"
#include "components/lumavex_ini_ctrl.h"
#include "components/translated_texts.h"
#include "net/fetch_failure.h"
#include "net/text_encoding.h"
#include "platform/ini_file.h"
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
    // Removing the translator keeps later tests in English.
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

// A translator that throws makes Translate return "" and log an error line; the exception does not
// reach the caller.
TEST_F(TranslateTest, FailureLogsAndGivesEmptyText) {
  SetTranslator(
      [](const std::string&) -> std::string { throw std::runtime_error("language file unreadable"); });
  EXPECT_EQ(Translate("Watching"), "");
  std::string log = testing::ReadFileBytes(folder_.File("Flickvane.log"));
  EXPECT_NE(log.find(": Err - Translate failed.\r\n"), std::string::npos) << log;
}

// Keys are read from the [Messages] section, and an empty value counts as a translation. A missing
// key, file or section, or a directory named like a language file, leaves the English text. Files
// that are not valid UTF-8 are converted from windows-1252 unless [Language] CodePage names
// another code page.
TEST_F(TranslateTest, ReadsTheLanguageFileThroughTheIniControl) {
  std::filesystem::create_directories(folder_.Path() / "Languages");
  testing::WriteFileBytes(folder_.File("Languages/German.lng"),
                          "[Messages]\r\nWatching=Sie sehen\r\nLoading stream=\r\n");
  testing::WriteFileBytes(folder_.File("Languages/Latin1.lng"), "[Messages]\nWatching=Gr\xFC\xDF\x65\n");
  testing::WriteFileBytes(folder_.File("Languages/NoSection.lng"), "[Other]\nWatching=Sie sehen\n");
  testing::WriteFileBytes(folder_.File("Languages/Russian.lng"),
                          "[Language]\nCodePage=windows-1251\n[Messages]\nWatching=\xd1\xec\xee\xf2\xf0\xe8\xf2\xe5\n");
  std::filesystem::create_directories(folder_.Path() / "Languages/Folder.lng");
  struct Row {
    const char* name;
    const char* language;
    const char* text;
    const char* expected;
  } rows[] = {
      {"translated", "German", "Watching", "Sie sehen"},
      {"missing key stays English", "German", "Loading TV Show", "Loading TV Show"},
      {"empty translation is a translation", "German", "Loading stream", ""},
      {"no such file stays English", "Klingon", "Watching", "Watching"},
      {"no Messages section stays English", "NoSection", "Watching", "Watching"},
      {"not UTF-8: windows-1252", "Latin1", "Watching", "Gr\xC3\xBC\xC3\x9F" "e"},
      {"not UTF-8: the code page the file names", "Russian", "Watching",
       "\xD0\xA1\xD0\xBC\xD0\xBE\xD1\x82\xD1\x80\xD0\xB8\xD1\x82\xD0\xB5"},
      {"a directory named .lng stays English", "Folder", "Watching", "Watching"},
  };
  // langIni is set up as a caller's control would be. TranslateWithLanguageFile points it at the
  // language file only for the lookup and restores ".INI" afterwards, as each row checks.
  TLumavex_IniCtrl langIni;
  langIni.SetIniFile(".INI");
  langIni.SetIniPrefix(TPathPrefix::ppFixed);
  langIni.SetTarget(TLumavexIniTarget::itIniFile);
  for (const Row& row : rows) {
    EXPECT_EQ(TranslateWithLanguageFile(langIni, row.language, row.text), row.expected) << row.name;
    EXPECT_EQ(langIni.IniFile(), ".INI") << row.name;  // put back
  }
  // The path is the program folder, then "Languages", then the name plus ".lng".
  EXPECT_EQ(LanguageFilePath("German"), folder_.Path().string() + "/Languages/German.lng");
}

// A portable run or a test moves the program folder; the languages shipped
// beside the executable (this test's own bin/Languages) still load.
TEST_F(TranslateTest, ShippedLanguagesLoadFromBesideTheExecutable) {
  TLumavex_IniCtrl langIni;
  langIni.SetIniFile(".INI");
  langIni.SetIniPrefix(TPathPrefix::ppFixed);
  langIni.SetTarget(TLumavexIniTarget::itIniFile);
  EXPECT_EQ(TranslateWithLanguageFile(langIni, "German", "Watching"), "Sie sehen");
  // AvailableLanguages puts English first and the rest in name order. A name found in both folders
  // appears once, and files without the .lng extension are left out.
  EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"English", "German", "Spanish"}));

  // A user's own file in the program folder wins and joins the list.
  std::filesystem::create_directories(folder_.Path() / "Languages");
  testing::WriteFileBytes(folder_.File("Languages/German.lng"), "[Messages]\nWatching=Eigene\n");
  testing::WriteFileBytes(folder_.File("Languages/Dutch.lng"), "[Messages]\nWatching=Kijken\n");
  testing::WriteFileBytes(folder_.File("Languages/notes.txt"), "not a language");
  // The German.lng in the program folder is read ahead of the shipped one.
  EXPECT_EQ(TranslateWithLanguageFile(langIni, "German", "Watching"), "Eigene");
  EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"English", "Dutch", "German", "Spanish"}));
}

TEST(Utf8Test, WellFormedOnly) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x8E\xAC"));
  EXPECT_FALSE(IsValidUtf8("\xFC"));
  EXPECT_FALSE(IsValidUtf8("\xC3"));              // cut short
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
}

// Every shipped language file covers every text the program translates,
// with a translation that is not empty and is valid UTF-8.
TEST(ShippedLanguagesTest, EveryFileCoversEveryText) {
  // FLICKVANE_LANGUAGES_DIR comes from the build. Only .lng files count, and "<missing>" as the
  // default tells an absent key apart from an empty translation.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FLICKVANE_LANGUAGES_DIR)) {
    if (entry.path().extension() != ".lng") continue;
    ++files;
    const IniFile ini = IniFile::Load(entry.path().string());
    for (std::string_view text : kTranslatedTexts) {
      const std::string translated = ini.ReadString("Messages", text, "<missing>");
      EXPECT_NE(translated, "<missing>") << entry.path().filename() << ": " << text;
      EXPECT_FALSE(translated.empty()) << entry.path().filename() << ": " << text;
      EXPECT_TRUE(IsValidUtf8(translated)) << entry.path().filename() << ": " << text;
    }
  }
  EXPECT_GE(files, 2);  // German and Spanish at least
}

}  // namespace
}  // namespace flickvane

namespace flickvane {
namespace {

// Linear search of kTranslatedTexts for an exact match.
bool Listed(std::string_view text) {
  for (std::string_view t : kTranslatedTexts)
    if (t == text) return true;
  return false;
}

// Every piece of a failure message goes through Translate, so each must be a
// key the language files carry.
TEST(FailureTextsTest, EveryPieceIsATranslatedText) {
  for (const char* text : {kMovieListFailed, kMovieListAdvice, kMovieFailed, kMovieAdvice, kListingFailed, kListingAdvice, kEpisodeFailed,
                           kEpisodeAdvice, kNothingToPlay, kNothingToPlayAdvice, kSubtitlesFailed,
                           kSubtitlesAdvice, kNoSubtitlesInFile, kTryAgain})
    EXPECT_TRUE(Listed(text)) << text;
  // Each FetchFailure's reason text also goes into a failure message, so it must be listed as
  // well.
  for (FetchFailure f :
       {FetchFailure::NoAnswer, FetchFailure::Unreachable, FetchFailure::ServerError, FetchFailure::FileTooLarge,
        FetchFailure::TooLarge, FetchFailure::RedirectLoop, FetchFailure::Empty, FetchFailure::NotUnderstood})
    EXPECT_TRUE(Listed(FailureReasonText(f))) << FailureReasonText(f);
}

}  // namespace
}  // namespace flickvane
