#include "net/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flickvane {
namespace {

// Labels as pages and answers write them, and the encoding browsers read
// them as: the name, and what a byte that tells the encodings apart decodes
// to.
struct LabelRow {
  const char* label;
  const char* name;  // "" when browsers know no such label
  std::string bytes;
  std::string text;
};

const LabelRow kLabelRows[] = {
    {"utf-8", "UTF-8", "\xC3\xA9", "\xC3\xA9"},
    {"UTF8", "UTF-8", "\xC3\xA9", "\xC3\xA9"},
    {"unicode-1-1-utf-8", "UTF-8", "\xC3\xA9", "\xC3\xA9"},
    // Latin-1 and ASCII are read as windows-1252: 0x80 is the euro sign,
    // 0x93 and 0x94 are curly quotes, not control codes.
    {"iso-8859-1", "windows-1252", "\x80\x93x\x94", "\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D"},
    {"latin1", "windows-1252", "\x80", "\xE2\x82\xAC"},
    {"US-ASCII", "windows-1252", "caf\xE9", "caf\xC3\xA9"},
    {"ascii", "windows-1252", "\x85", "\xE2\x80\xA6"},
    {"  Windows-1252\t", "windows-1252", "\x80", "\xE2\x82\xAC"},
    // Shift_JIS is Microsoft's CP932: the circled digit one (87 40) and the
    // NEC and IBM rows that strict Shift_JIS lacks.
    {"Shift_JIS", "Shift_JIS", "\x87\x40\x82\xA0", "\xE2\x91\xA0\xE3\x81\x82"},
    {"sjis", "Shift_JIS", "\x87\x40", "\xE2\x91\xA0"},
    {"ms_kanji", "Shift_JIS", "\xFA\x40", "\xE2\x85\xB0"},
    {"windows-31j", "Shift_JIS", "\x87\x40", "\xE2\x91\xA0"},
    {"x-sjis", "Shift_JIS", "\x87\x40", "\xE2\x91\xA0"},
    // gb2312 is GBK (GB18030's two-byte part): 0x81 0x40 is outside GB2312.
    {"gb2312", "GBK", "\x81\x40\xB5\xE7", "\xE4\xB8\x82\xE7\x94\xB5"},
    {"GBK", "GBK", "\x81\x40", "\xE4\xB8\x82"},
    {"x-gbk", "GBK", "\x81\x40", "\xE4\xB8\x82"},
    {"chinese", "GBK", "\xB5\xE7", "\xE7\x94\xB5"},
    {"gb18030", "gb18030", "\x81\x30\x81\x30", "\xC2\x80"},
    {"big5", "Big5", "\xB9q\xBCv", "\xE9\x9B\xBB\xE5\xBD\xB1"},
    // euc-kr is windows-949: 0x8C 0x63 is a syllable EUC-KR lacks.
    {"euc-kr", "EUC-KR", "\x8C\x63\xC7\xD1", "\xEB\x98\xA0\xED\x95\x9C"},
    {"ks_c_5601-1987", "EUC-KR", "\xC7\xD1", "\xED\x95\x9C"},
    {"windows-949", "EUC-KR", "\x8C\x63", "\xEB\x98\xA0"},
    {"euc-jp", "EUC-JP", "\xB1\xC7\xB2\xE8", "\xE6\x98\xA0\xE7\x94\xBB"},
    {"iso-2022-jp", "ISO-2022-JP", "\x1B$B1G2h\x1B(B", "\xE6\x98\xA0\xE7\x94\xBB"},
    // iso-8859-9 is windows-1254, tis-620 and iso-8859-11 are windows-874.
    {"iso-8859-9", "windows-1254", "\x80\xFD", "\xE2\x82\xAC\xC4\xB1"},
    {"latin5", "windows-1254", "\xF0", "\xC4\x9F"},
    {"tis-620", "windows-874", "\x85\xA1", "\xE2\x80\xA6\xE0\xB8\x81"},
    {"iso-8859-11", "windows-874", "\xA1", "\xE0\xB8\x81"},
    {"cp1250", "windows-1250", "\x9C", "\xC5\x9B"},
    {"x-cp1251", "windows-1251", "\xCF", "\xD0\x9F"},
    {"windows-1253", "windows-1253", "\xA2", "\xCE\x86"},
    {"windows-1255", "windows-1255", "\xF9", "\xD7\xA9"},
    {"windows-1256", "windows-1256", "\xC7", "\xD8\xA7"},
    {"windows-1257", "windows-1257", "\xD0", "\xC5\xA0"},
    {"windows-1258", "windows-1258", "\xD0", "\xC4\x90"},
    {"koi8-r", "KOI8-R", "\xF0", "\xD0\x9F"},
    {"koi8-ru", "KOI8-U", "\xA6", "\xD1\x96"},
    {"cp866", "IBM866", "\x8F", "\xD0\x9F"},
    {"iso-8859-2", "ISO-8859-2", "\xA3", "\xC5\x81"},
    {"cyrillic", "ISO-8859-5", "\xBF", "\xD0\x9F"},
    {"greek", "ISO-8859-7", "\xB6", "\xCE\x86"},
    {"iso-8859-8-i", "ISO-8859-8-I", "\xF9", "\xD7\xA9"},
    {"l9", "ISO-8859-15", "\xA4", "\xE2\x82\xAC"},
    {"mac", "macintosh", "\x8E", "\xC3\xA9"},
    {"x-mac-cyrillic", "x-mac-cyrillic", "\x8F", "\xD0\x9F"},
    // utf-16 without an order is little-endian.
    {"utf-16", "UTF-16LE", std::string("A\0\x1F\x04", 4), "A\xD0\x9F"},
    {"unicodefffe", "UTF-16BE", std::string("\0A\x04\x1F", 4), "A\xD0\x9F"},
    // Labels browsers do not know.
    {"x-klingon", "", "", ""},
    {"utf-32", "", "", ""},
    {"windows-1251//IGNORE", "", "", ""},
    {"", "", "", ""},
};

TEST(EncodingLabelsTest, EachLabelNamesWhatBrowsersDecode) {
  for (const LabelRow& row : kLabelRows) {
    SCOPED_TRACE(row.label);
    const std::optional<TextEncoding> encoding = EncodingForLabel(row.label);
    if (*row.name == '\0') {
      EXPECT_FALSE(encoding.has_value()) << encoding->name;
      continue;
    }
    ASSERT_TRUE(encoding.has_value());
    EXPECT_EQ(encoding->name, row.name);
    EXPECT_EQ(DecodeToUtf8(*encoding, row.bytes), row.text);
  }
}

TEST(EncodingLabelsTest, ConverterNamesOnlyWhenPlainAndKnown) {
  const std::optional<TextEncoding> ucs4 = EncodingForConverterName("ucs-4le");
  ASSERT_TRUE(ucs4.has_value());
  EXPECT_EQ(DecodeToUtf8(*ucs4, std::string("A\0\0\0\x1F\x04\0\0", 8)), "A\xD0\x9F");
  EXPECT_TRUE(EncodingForConverterName("VISCII").has_value());
  EXPECT_FALSE(EncodingForConverterName("x-klingon").has_value());
  EXPECT_FALSE(EncodingForConverterName("CP1251//TRANSLIT").has_value());
  EXPECT_FALSE(EncodingForConverterName("").has_value());
}

TEST(Utf8Test, ValidityAndReplacement) {
  struct Row {
    const char* name;
    std::string bytes;
    bool valid;
    std::string sanitized;
  };
  const Row rows[] = {
      {"ascii", "plain text", true, "plain text"},
      {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC", true,
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC"},
      {"long ascii run then a bad byte", std::string(37, 'a') + "\xFF", false, std::string(37, 'a') + "?"},
      {"cut short", "ab\xE2\x82", false, "ab??"},
      {"overlong", "\xC0\xAF", false, "??"},
      {"surrogate", "\xED\xA0\x80", false, "???"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, "????"},
      {"lone continuation", "a\x80z", false, "a?z"},
      {"empty", "", true, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsValidUtf8(row.bytes), row.valid) << row.name;
    EXPECT_EQ(SanitizeUtf8(row.bytes), row.sanitized) << row.name;
  }
}

TEST(DecodeToUtf8Test, UndecodableBytesBecomeQuestionMarks) {
  // windows-1252 leaves 0x81 undefined; a UTF-16 unit that is half a
  // surrogate pair is skipped whole; Shift_JIS cut inside a character.
  EXPECT_EQ(DecodeToUtf8(*EncodingForLabel("windows-1252"), "a\x81z"), "a?z");
  EXPECT_EQ(DecodeToUtf8(Utf16LeEncoding(), std::string("a\0\x00\xD8z\0", 6)), "a?z");
  EXPECT_EQ(DecodeToUtf8(*EncodingForLabel("shift_jis"),
                         "\x89"
                         "f\x89"),
            "\xE6\x98\xA0?");
  EXPECT_EQ(DecodeToUtf8(Utf32BeEncoding(), std::string("\0\0\0A\0\x11\0\0\0\0\0B", 12)), "A?B");
}

}  // namespace
}  // namespace flickvane
