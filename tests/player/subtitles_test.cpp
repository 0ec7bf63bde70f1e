#include "player/subtitles.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

TEST(Subtitles, NameIsTakenFromTheUploadAnswer) {
  const std::pair<const char*, const char*> rows[] = {
      {"/done?c=ab12", "ab12"},
      {"http://www.flickvane.localhost:8750/upload_done.html?c=k3J9_x", "k3J9_x"},
      {"/done?c=ab@cd", "ab"},
      {"/done?x=1&c=first&c=second", "first&c=second"},
      {"/done?topic=7&c=ab", "7&c=ab"},
      {"/done", ""},
      {"", ""},
      {"/done?c=", ""},
  };
  for (const auto& [location, name] : rows) EXPECT_EQ(SubtitleNameFromLocation(location), name) << location;
}

TEST(Subtitles, FileIsReadWholeWhateverItHolds) {
  TempFolder folder;
  const std::string binary("\x00\xFF\x01\r\n\x89PNG\x00", 10);
  const std::pair<const char*, std::string> rows[] = {
      {"empty.srt", ""},
      {"binary.srt", binary},
      {"cue.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n"},
  };
  for (const auto& [name, content] : rows) {
    SCOPED_TRACE(name);
    WriteFileBytes(folder.File(name), content);
    const SubtitleFile file = ReadSubtitleFile(folder.File(name));
    EXPECT_FALSE(file.tooLarge);
    EXPECT_EQ(file.content, content);
  }
}

TEST(Subtitles, TenMegabytesAreReadOneByteMoreIsRefused) {
  TempFolder folder;
  WriteFileBytes(folder.File("limit.srt"), std::string(10 * 1024 * 1024, 'x'));
  const SubtitleFile atLimit = ReadSubtitleFile(folder.File("limit.srt"));
  EXPECT_FALSE(atLimit.tooLarge);
  EXPECT_EQ(atLimit.content.size(), 10u * 1024 * 1024);

  WriteFileBytes(folder.File("over.srt"), std::string(10 * 1024 * 1024 + 1, 'x'));
  const SubtitleFile over = ReadSubtitleFile(folder.File("over.srt"));
  EXPECT_TRUE(over.tooLarge);
  EXPECT_EQ(over.content, "");
}

TEST(Subtitles, MissingFileOrFolderRaisesAnErrorNamingIt) {
  TempFolder folder;
  for (const std::string& path : {folder.File("missing.srt"), folder.Path().string()}) {
    SCOPED_TRACE(path);
    try {
      ReadSubtitleFile(path);
      ADD_FAILURE() << "no error";
    } catch (const SubtitleReadError& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + path + "\"."), std::string::npos) << e.what();
    }
  }
}

}  // namespace
TEST(LooksLikeSubtitleTest, TellsSubtitlesFromOtherFiles) {
  struct Row {
    const char* name;
    std::string content;
    bool subtitle;
  };
  const std::string cue = "1\r\n00:00:00,100 --> 00:00:01,500\r\nHello\r\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : cue) utf16 += std::string{c, '\0'};
  const Row rows[] = {
      {"Srt", cue, true},
      {"Utf16Srt", utf16, true},
      {"BomAndLatin1", "\xEF\xBB\xBF" + cue + "Caf\xE9\r\n", true},
      {"Empty", "", false},
      {"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"ArrowWithoutTime", "a --> b\n", false},
      {"ArrowPastTheFirst64KB", std::string(70000, 'x') + cue, false},
  };
  for (const Row& row : rows) EXPECT_EQ(LooksLikeSubtitle(row.content), row.subtitle) << row.name;
}

}  // namespace flickvane
