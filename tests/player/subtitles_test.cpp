/*
 * Tests the subtitle helpers: pulling an uploaded subtitle's name out of the upload answer's
 * location, reading a subtitle file whole up to a size cap, reporting a path that cannot be
 * opened, and deciding whether content holds a cue. The reading tests write real files into a
 * TempFolder and read them back through the same path. The cue test works on in-memory strings
 * only, so no file access is involved.
 */
#include "player/subtitles.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

TEST(Subtitles, NameIsTakenFromTheUploadAnswer) {
  // The rows show that the name starts right after the first "c=" anywhere in the location, even
  // inside "topic=". A "&" or "=" stays in the name, while "@" ends it. A missing "c=", or nothing
  // after it, gives an empty name.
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
  // The location is streamed into the failure message so a failing row can be told apart from the
  // others.
  for (const auto& [location, name] : rows) EXPECT_EQ(SubtitleNameFromLocation(location), name) << location;
}

TEST(Subtitles, FileIsReadWholeWhateverItHolds) {
  TempFolder folder;
  // The length is passed explicitly because the literal starts with a NUL byte; built from the
  // pointer alone the string would be empty.
  const std::string binary("\x00\xFF\x01\r\n\x89PNG\x00", 10);
  const std::pair<const char*, std::string> rows[] = {
      {"empty.srt", ""},
      {"binary.srt", binary},
      {"cue.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n"},
  };
  for (const auto& [name, content] : rows) {
    SCOPED_TRACE(name);
    WriteFileBytes(folder.File(name), content);
    // Content must come back byte for byte: an empty file gives empty content, and NUL, CR and
    // high bytes are kept as they are.
    const SubtitleFile file = ReadSubtitleFile(folder.File(name));
    EXPECT_FALSE(file.tooLarge);
    EXPECT_EQ(file.content, content);
  }
}

// The cap is exactly 10 * 1024 * 1024 = 10485760 bytes. A file of that size is read whole, and one
// of 10485761 bytes is flagged tooLarge.
TEST(Subtitles, TenMegabytesAreReadOneByteMoreIsRefused) {
  TempFolder folder;
  WriteFileBytes(folder.File("limit.srt"), std::string(10 * 1024 * 1024, 'x'));
  const SubtitleFile atLimit = ReadSubtitleFile(folder.File("limit.srt"));
  EXPECT_FALSE(atLimit.tooLarge);
  EXPECT_EQ(atLimit.content.size(), 10u * 1024 * 1024);

  WriteFileBytes(folder.File("over.srt"), std::string(10 * 1024 * 1024 + 1, 'x'));
  const SubtitleFile over = ReadSubtitleFile(folder.File("over.srt"));
  EXPECT_TRUE(over.tooLarge);
  // An oversized file yields empty content, not a truncated prefix.
  EXPECT_EQ(over.content, "");
}

TEST(Subtitles, MissingFileOrFolderRaisesAnErrorNamingIt) {
  TempFolder folder;
  // A folder fails to open as a file just like a missing file, and both must raise the same error
  // type.
  for (const std::string& path : {folder.File("missing.srt"), folder.Path().string()}) {
    SCOPED_TRACE(path);
    try {
      ReadSubtitleFile(path);
      // Reached only when no exception was thrown. An exception of another type escapes the try
      // and fails the test on its own.
      ADD_FAILURE() << "no error";
    } catch (const SubtitleReadError& e) {
      // The message must contain the exact path in double quotes, followed by a full stop.
      EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + path + "\"."), std::string::npos) << e.what();
    }
  }
}

}  // namespace
// Whether the player would find a cue, read in the file's own encoding.
TEST(HasSubtitleCueTest, TellsSubtitlesFromOtherFiles) {
  struct Row {
    const char* name;
    std::string content;
    bool subtitle;
  };
  const std::string cue = "1\r\n00:00:00,100 --> 00:00:01,500\r\nHello\r\n";
  // Widens each byte of the ASCII cue into a code unit of the given width. The byte goes in the
  // last position for big-endian and the first for little-endian, with the rest zero. For example,
  // 'H' at width 2 big-endian becomes "\0H", and the result is prefixed with the given byte-order
  // mark.
  auto wide = [&](const std::string& bom, size_t width, bool bigEndian) {
    std::string out = bom;
    for (char c : cue) {
      std::string unit(width, '\0');
      unit[bigEndian ? width - 1 : 0] = c;
      out += unit;
    }
    return out;
  };
  // The rows tell which cues count. A cue may follow more than 70000 bytes of other text. Its
  // timing may sit inside a line and may use dots, one-digit fields or no milliseconds, but not
  // four-digit milliseconds. Its end must come after its start, and a backwards first block does
  // not hide a valid later one. Its text must be non-blank and come before any blank or
  // whitespace-only line. Style codes and space characters alone do not count as text.
  const Row rows[] = {
      {"Srt", cue, true},
      {"Utf16LeSrt", wide("\xFF\xFE", 2, false), true},
      {"Utf16BeSrt", wide("\xFE\xFF", 2, true), true},
      {"Utf32LeSrt", wide(std::string("\xFF\xFE\0\0", 4), 4, false), true},
      {"Utf32BeSrt", wide(std::string("\0\0\xFE\xFF", 4), 4, true), true},
      {"BomAndLatin1", "\xEF\xBB\xBF" + cue + "Caf\xE9\r\n", true},
      {"CueAfterALongPreamble", std::string(70000, 'x') + "\n\n" + cue, true},
      {"DotsAndOneDigitOfMilliseconds", "0:0:1.5 --> 0:0:2.5\nHi\n", true},
      {"NoMilliseconds", "00:00:01 --> 00:00:02\nHi\n", true},
      {"TimingInsideALine", "at 00:00:01,000 --> 00:00:02,000 X:1\nHi\n", true},
      {"CarriageReturnsOnly", "1\r00:00:01,000 --> 00:00:02,000\rHi\r", true},
      {"SecondBlockHasTheCue", "1\n00:00:05,000 --> 00:00:01,000\nBackwards\n\n2\n00:00:06,000 --> 00:00:07,000\nHi\n",
       true},
      {"Empty", "", false},
      {"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"ShoppingList", "shopping list: bread, milk\n", false},
      {"ArrowWithoutTime", "a --> b\nHi\n", false},
      {"EndBeforeStart", "1\n00:00:05,000 --> 00:00:01,000\nBackwards\n", false},
      {"EndAtStart", "1\n00:00:05,000 --> 00:00:05,000\nNo time\n", false},
      {"NoText", "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\n", false},
      {"TextBeyondABlankLine", "1\n00:00:01,000 --> 00:00:02,000\n \t \nHi\n", false},
      {"OnlyStyleCodesAndSpaces", "1\n00:00:01,000 --> 00:00:02,000\n{\\an8} \xC2\xA0\xE3\x80\x80\n", false},
      {"FourDigitsOfMilliseconds", "00:00:01,0000 --> 00:00:02,0000\nHi\n", false},
  };
  // Only hasCue is compared, and every row passes the same second argument.
  for (const Row& row : rows) EXPECT_EQ(DecodeSubtitleFile(row.content, "English").hasCue, row.subtitle) << row.name;
}

}  // namespace flickvane
