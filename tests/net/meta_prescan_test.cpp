#include "net/meta_prescan.h"

#include <gtest/gtest.h>

#include <string>

namespace flickvane {
namespace {

struct PrescanRow {
  const char* name;
  std::string head;      // the start of a page
  const char* encoding;  // the name found, "" for none
};

const std::string kFiller(1000, 'x');

const PrescanRow kPrescanRows[] = {
    {"charset attribute", "<html><head><meta charset=\"windows-1251\">", "windows-1251"},
    {"unquoted, upper case", "<HTML><HEAD><META CHARSET=KOI8-R>", "KOI8-R"},
    {"single quotes and blanks", "<meta   charset = ' gb2312 ' >", "GBK"},
    {"self-closing", "<meta charset=\"Shift_JIS\"/>", "Shift_JIS"},
    {"http-equiv first", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
     "windows-1251"},
    {"content first, no quotes around http-equiv",
     "<meta content=\"text/html;charset=euc-kr\" http-equiv=content-type>", "EUC-KR"},
    {"quoted charset inside content",
     "<meta http-equiv='content-type' content='text/html; charset=\"big5\"'>", "Big5"},
    {"blanks around = inside content",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; CHARSET = latin1\">", "windows-1252"},
    {"line breaks between attributes",
     "<meta\nhttp-equiv=\"Content-Type\"\r\n\tcontent=\"text/html; charset=koi8-r\">", "KOI8-R"},
    {"other attributes around",
     "<meta name=\"x\" http-equiv=\"Content-Type\" id=a content=\"text/html; charset=cp1251\">",
     "windows-1251"},
    {"after a doctype, comments and other tags",
     "<!DOCTYPE html>\n<!-- a comment <meta charset=koi8-r> --><html lang=\"ru\"><head>"
     "<title>x</title><meta charset=\"windows-1251\">",
     "windows-1251"},
    {"the shortest comment", "<!--><meta charset=\"koi8-r\">", "KOI8-R"},
    {"utf-16 named means utf-8", "<meta charset=\"utf-16le\">", "UTF-8"},
    {"unknown label, then a known one", "<meta charset=\"x-klingon\"><meta charset=\"windows-1251\">",
     "windows-1251"},
    {"first of two", "<meta charset=\"koi8-r\"><meta charset=\"windows-1251\">", "KOI8-R"},
    {"the first charset attribute counts", "<meta charset=\"koi8-r\" charset=\"windows-1251\">", "KOI8-R"},
    {"just inside the first 1024 bytes", kFiller + "<meta charset=gbk>", "GBK"},
    // No declaration.
    {"content without http-equiv", "<meta name=\"description\" content=\"text/html; charset=koi8-r\">", ""},
    {"http-equiv of another kind", "<meta http-equiv=\"refresh\" content=\"5; charset=koi8-r\">", ""},
    {"only in a comment", "<!-- <meta charset=\"koi8-r\"> -->", ""},
    {"inside another tag's attribute", "<a title='<meta charset=koi8-r>'>link</a>", ""},
    {"unclosed comment", "<!-- <meta charset=\"koi8-r\">", ""},
    {"empty charset", "<meta charset=\"\">", ""},
    {"charset without =", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset\">", ""},
    {"unclosed quote in content", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset='koi8-r\">",
     ""},
    {"a name that only starts with meta", "<metadata charset=\"koi8-r\">", ""},
    {"cut by the 1024-byte limit", kFiller + "<meta charset=\"windows-1251\">", ""},
    {"past the first 1024 bytes", kFiller + kFiller + "<meta charset=\"windows-1251\">", ""},
    {"empty page", "", ""},
};

TEST(MetaPrescanTest, FindsTheEncodingBrowsersFind) {
  for (const PrescanRow& row : kPrescanRows) {
    const std::optional<TextEncoding> found = EncodingFromMetaPrescan(row.head + "</head><body>text</body>");
    EXPECT_EQ(found ? found->name : "", row.encoding) << row.name;
  }
}

TEST(MetaPrescanTest, CharsetInAContentValue) {
  const std::pair<const char*, const char*> rows[] = {
      {"text/html; charset=koi8-r", "koi8-r"},
      {"text/html;charset=koi8-r; x=y", "koi8-r"},
      {"text/html; CharSet = 'windows-1251' ", "windows-1251"},
      {"text/html; charsets; charset=gbk", "gbk"},
      {"text/html; charset=\"big5", ""},
      {"text/html", ""},
      {"text/html; charset=", ""},
  };
  for (const auto& [content, label] : rows) EXPECT_EQ(CharsetInContentValue(content), label) << content;
}

}  // namespace
}  // namespace flickvane
