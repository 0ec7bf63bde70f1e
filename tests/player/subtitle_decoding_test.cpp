// Subtitle files as people have them: real short SRT texts written in the
// encodings their languages used, each read back to the original text
// whatever the user's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/subtitles.h"
#include "support/encode_text.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::EncodeText;

std::string Fixture(const std::string& name) {
  const std::string text = testing::ReadFileBytes(std::string(FLICKVANE_FIXTURES_DIR) + "/subtitles/" + name);
  if (text.empty()) throw std::runtime_error("missing fixture " + name);
  return text;
}

struct EncodingRow {
  const char* name;
  const char* fixture;    // UTF-8 text under tests/fixtures/subtitles
  const char* converter;  // how iconv writes it
  std::string mark;       // written before it
  const char* encoding;   // the encoding the file is read in
  EncodingSource source;
};

const std::vector<EncodingRow>& Rows() {
  using S = EncodingSource;
  static const std::vector<EncodingRow> rows = {
      {"Greek windows-1253", "greek.srt", "CP1253", "", "windows-1253", S::Detected},
      {"Greek ISO-8859-7", "greek_iso.srt", "ISO-8859-7", "", "ISO-8859-7", S::Detected},
      // ISO-8859-9 is read as its superset windows-1254.
      {"Turkish windows-1254", "turkish.srt", "CP1254", "", "windows-1254", S::Detected},
      {"Hebrew windows-1255", "hebrew.srt", "CP1255", "", "windows-1255", S::Detected},
      {"Arabic windows-1256", "arabic.srt", "CP1256", "", "windows-1256", S::Detected},
      // The detector says ISO-8859-13; the quotes at 0x84 and 0x93 are
      // windows-1257's.
      {"Lithuanian windows-1257", "lithuanian.srt", "CP1257", "", "windows-1257", S::Detected},
      {"Vietnamese windows-1258", "vietnamese.srt", "CP1258", "", "windows-1258", S::Detected},
      {"Thai windows-874", "thai.srt", "CP874", "", "windows-874", S::Detected},
      {"Thai TIS-620", "thai.srt", "TIS-620", "", "windows-874", S::Detected},
      {"Russian windows-1251", "russian.srt", "CP1251", "", "windows-1251", S::Detected},
      {"Ukrainian windows-1251", "ukrainian.srt", "CP1251", "", "windows-1251", S::Detected},
      {"Russian KOI8-R", "russian.srt", "KOI8-R", "", "KOI8-R", S::Detected},
      {"Russian IBM866", "russian_night.srt", "IBM866", "", "IBM866", S::Detected},
      {"Japanese Shift_JIS", "japanese.srt", "CP932", "", "Shift_JIS", S::Detected},
      {"Simplified Chinese GBK", "chinese_simplified.srt", "GBK", "", "gb18030", S::Detected},
      {"Traditional Chinese Big5", "chinese_traditional.srt", "BIG5", "", "Big5", S::Detected},
      {"Korean EUC-KR", "korean.srt", "EUC-KR", "", "EUC-KR", S::Detected},
      {"UTF-16LE with a mark", "greek.srt", "UTF-16LE", "\xFF\xFE", "UTF-16LE", S::ByteOrderMark},
      {"UTF-16BE with a mark", "japanese.srt", "UTF-16BE", "\xFE\xFF", "UTF-16BE", S::ByteOrderMark},
      {"UTF-32LE with a mark", "arabic.srt", "UTF-32LE", std::string("\xFF\xFE\0\0", 4), "UTF-32LE",
       S::ByteOrderMark},
      {"UTF-32BE with a mark", "korean.srt", "UTF-32BE", std::string("\0\0\xFE\xFF", 4), "UTF-32BE",
       S::ByteOrderMark},
      {"UTF-8 with a mark", "thai.srt", "UTF-8", "\xEF\xBB\xBF", "UTF-8", S::ByteOrderMark},
      {"UTF-8 without a mark", "hebrew.srt", "UTF-8", "", "UTF-8", S::ValidUtf8},
  };
  return rows;
}

// English reads undecided files as windows-1252, Russian as windows-1251,
// Polish as windows-1250: none of them may change what a file says.
const char* const kLanguages[] = {"English", "Russian", "Polish", "German"};

TEST(SubtitleDecodingTest, EachEncodingReadsBackToTheOriginalText) {
  for (const EncodingRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    const std::string original = Fixture(row.fixture);
    const std::string file = row.mark + EncodeText(original, row.converter);
    for (const char* language : kLanguages) {
      SCOPED_TRACE(language);
      const SubtitleText subtitle = DecodeSubtitleFile(file, language);
      EXPECT_EQ(subtitle.text, original);
      EXPECT_EQ(subtitle.encoding, row.encoding);
      EXPECT_EQ(EncodingSourceName(subtitle.source), std::string(EncodingSourceName(row.source)));
      EXPECT_TRUE(subtitle.hasCue);
    }
  }
}

// Bytes the detector makes nothing of are read in the code page of the
// user's language, as before.
TEST(SubtitleDecodingTest, UndecidedBytesFollowTheLanguage) {
  const std::string file = "1\r\n00:00:01,000 --> 00:00:02,000\r\n\x81\x8D\x8F\x90\x9D\r\n";
  const std::string timing = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
  struct Row {
    const char* language;
    const char* encoding;
    std::string line;
  };
  const Row rows[] = {
      {"English", "windows-1252", "?????"},
      {"Russian", "windows-1251", "\xD0\x83\xD0\x8C\xD0\x8F\xD1\x92\xD1\x9C"},
      {"Polish", "windows-1250", "?\xC5\xA4\xC5\xB9?\xC5\xA5"},
  };
  for (const Row& row : rows) {
    const SubtitleText subtitle = DecodeSubtitleFile(file, row.language);
    EXPECT_EQ(subtitle.encoding, row.encoding) << row.language;
    EXPECT_EQ(subtitle.source, EncodingSource::Fallback) << row.language;
    EXPECT_EQ(subtitle.text, timing + row.line + "\r\n") << row.language;
  }
}

}  // namespace
}  // namespace flickvane
