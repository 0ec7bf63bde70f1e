/*
 * Tests the two decoders with tables of content types, raw bytes and the UTF-8 each must give.
 * DecodeByDeclaredCharset converts by the charset parameter of the content type. It falls back to
 * UTF-8 when no charset is given or the name is not known, and writes ? for bytes it cannot
 * convert. DecodePageBody also honours byte-order marks, which win over the declared charset,
 * turns every line ending into CRLF, and trims blanks and control characters at both ends.
 */
#include "net/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flickvane;

TEST(DecodeByDeclaredCharsetTest, EachDeclaredCharsetBecomesUtf8) {
  struct Case {
    const char* name;
    std::string contentType;
    std::string bytes;
    std::string text;
  };
  // The charset name matches in any case and may be quoted or followed by more parameters. A name
  // carrying a suffix such as //IGNORE is unknown, so UTF-8 rules apply and each invalid byte
  // becomes ?. A text ending partway through a character gives one ? for the cut bytes. Strings
  // built with an explicit length keep the NUL bytes at which a literal would end. In the UCS-4
  // rows, the ten ? are one per byte of the two forms named above, 4 plus 6, between A and B.
  const std::vector<Case> cases = {
      {"windows-1251", "text/html; charset=windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xd0\xbc\xd0\xb8\xd1\x80"},
      {"koi8-r", "text/html; charset=KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
      {"iso-8859-2", "text/html;charset=iso-8859-2",
       "\xa3\xf3"
       "d\xbc",
       "\xc5\x81\xc3\xb3"
       "d\xc5\xba"},
      {"gb2312", "text/html; charset=gb2312", "\xb5\xe7\xd3\xb0", "\xe7\x94\xb5\xe5\xbd\xb1"},
      {"shift_jis", "text/html; charset=Shift_JIS",
       "\x89"
       "f\x89\xe6",
       "\xe6\x98\xa0\xe7\x94\xbb"},
      {"big5", "text/html; charset=big5", "\xb9q\xbcv", "\xe9\x9b\xbb\xe5\xbd\xb1"},
      {"windows-1252 euro sign", "text/html; charset=windows-1252", "caf\xe9 \x80",
       "caf\xc3\xa9 \xe2\x82\xac"},
      {"quoted, upper case, more parameters", "text/html; charset=\"ISO-8859-1\"; format=flowed", "caf\xe9",
       "caf\xc3\xa9"},
      {"utf-16le", "text/plain; charset=utf-16le",
       std::string("\x1a\x04"
                   "8\x04=\x04>\x04",
                   8),
       "\xd0\x9a\xd0\xb8\xd0\xbd\xd0\xbe"},
      {"invalid byte inside a charset", "text/html; charset=windows-1251", "\xcf\x98\xe8",
       "\xd0\x9f?\xd0\xb8"},
      {"text ending inside a character", "text/html; charset=shift_jis",
       "\x89"
       "f\x89",
       "\xe6\x98\xa0?"},
      {"no charset: utf-8, invalid bytes as ?", "text/html", "caf\xc3\xa9 \xff", "caf\xc3\xa9 ?"},
      {"utf-8 declared", "text/html; charset=UTF-8", "\xc3\xa9\xcf\xf0", "\xc3\xa9??"},
      {"unknown charset: utf-8 rules", "text/html; charset=x-klingon", "\xc3\xa9\xcf\xf0", "\xc3\xa9??"},
      {"iconv suffix in the name is no charset", "text/html; charset=windows-1251//IGNORE", "\xcf\xf0", "??"},
      {"empty body", "text/html; charset=windows-1251", "", ""},
      // The C library writes these as 4- and 6-byte forms past U+10FFFF.
      {"ucs-4 values past the last character", "text/html; charset=ucs-4",
       std::string("\0\0\0A\0\x11\0\0YYYY\0\0\0B", 16), "A??????????B"},
      {"ucs-4le values past the last character", "text/html; charset=ucs-4le",
       std::string("A\0\0\0\0\0\x11\0YYYYB\0\0\0", 16), "A??????????B"},
  };
  // The case name is printed on failure, since one test covers every row.
  for (const auto& c : cases) EXPECT_EQ(DecodeByDeclaredCharset(c.bytes, c.contentType), c.text) << c.name;
}

TEST(DecodePageBodyTest, ByteOrderMarksCharsetLinesAndTrimming) {
  struct Case {
    const char* name;
    std::string contentType;
    std::string bytes;
    std::string text;
  };
  // Lone LF, lone CR and CRLF all become CRLF. Leading blanks and trailing line breaks go, but
  // blank lines between text stay. A byte-order mark is removed, and UTF-16 text with one becomes
  // UTF-8, a surrogate pair included. Under a declared UTF-8 each invalid byte becomes one ?, so
  // the three bytes of a surrogate form give three, and an FF FE pair inside the text is not a
  // mark.
  const std::vector<Case> cases = {
      {"plain lines", "", "  a\nb\rc\r\nd\n\n", "a\r\nb\r\nc\r\nd"},
      {"blank lines inside stay", "", "a\n\n\nb", "a\r\n\r\n\r\nb"},
      {"control characters trimmed", "", std::string("\x01\t x \x1f", 6), "x"},
      {"utf-8 bom", "", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9"},
      {"utf-16le bom", "",
       std::string("\xFF\xFE"
                   "a\0\xE9\0\n\0b\0",
                   10),
       "a\xC3\xA9\r\nb"},
      {"utf-16be bom", "", std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8), "a\xF0\x9F\x98\x80"},
      {"byte-order mark wins over the declared charset", "text/html; charset=windows-1251",
       "\xEF\xBB\xBF\xC3\xA9", "\xC3\xA9"},
      {"declared charset without a mark", "text/html; charset=windows-1251", "\xcf\xf0\xe8\r\n",
       "\xd0\x9f\xd1\x80\xd0\xb8"},
      // Undeclared, such bytes are guessed at (encoding_detect_test.cpp);
      // declared UTF-8, each invalid byte becomes "?".
      {"invalid utf-8 replaced", "text/html; charset=utf-8", "ok \xC3 \xFF\xFE end", "ok ? ?? end"},
      {"overlong and surrogate forms replaced", "text/html; charset=utf-8", "\xC0\xAF|\xED\xA0\x80", "??|???"},
      {"empty", "", "", ""},
      {"only blanks", "", " \r\n\t ", ""},
  };
  for (const auto& c : cases) {
    // Starting from a non-empty string checks that the output replaces what was there rather than
    // being appended to it.
    std::string text = "stale";
    // Every row, even an empty or blank body, must decode with a true result.
    EXPECT_TRUE(DecodePageBody(c.bytes, c.contentType, text)) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}
