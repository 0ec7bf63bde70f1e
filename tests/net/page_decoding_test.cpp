// Pages as real sites send them, decoded as a browser decodes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/charset.h"
#include "net/encoding_detect.h"
#include "net/fetch.h"
#include "support/encode_text.h"
#include "support/net_test_env.h"
#include "support/raw_http_server.h"

namespace flickvane {
namespace {

using testing::EncodeText;

const std::string kRussian =
    "<h1>Мастер и Маргарита</h1>\n"
    "<p>Однажды весною, в час небывало жаркого заката, в Москве, на Патриарших прудах, появились два "
    "гражданина. Первый из них, одетый в летнюю серенькую пару, был маленького роста, упитан, лыс, "
    "свою приличную шляпу пирожком нёс в руке.</p>\n"
    "<p>Серия 1. Смотреть онлайн в хорошем качестве. Зеркало 1, зеркало 2.</p>\n";
const std::string kChinese =
    "<h1>电视剧 第一集</h1>\n<p>这是一个关于家庭和友谊的故事。请选择下面的播放源观看。</p>\n";
const std::string kJapanese = "<h1>映画 ① 第二話</h1>\n<p>こちらのミラーから再生してください。</p>\n";

std::string Page(const std::string& head, const std::string& body) {
  return "<!DOCTYPE html>\n<html>\n<head>\n" + head + "<title>Episode</title>\n</head>\n<body>\n" + body +
         "<script>var embeds = new Array();</script>\n</body>\n</html>";
}

struct PageRow {
  const char* name;
  std::string contentType;
  std::string bytes;
  const char* encoding;  // the name chosen
  EncodingSource source;
  std::string text;  // the page as UTF-8
};

std::vector<PageRow> PageRows() {
  const std::string metaEquiv1251 =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n";
  const std::string sjisMeta = "<meta charset=\"Shift_JIS\">\n";
  return {
      {"windows-1251, charset only in meta http-equiv", "text/html",
       EncodeText(Page(metaEquiv1251, kRussian), "CP1251"), "windows-1251", EncodingSource::MetaTag,
       Page(metaEquiv1251, kRussian)},
      {"gb2312 in meta charset", "text/html", EncodeText(Page("<meta charset=gb2312>\n", kChinese), "GBK"),
       "GBK", EncodingSource::MetaTag, Page("<meta charset=gb2312>\n", kChinese)},
      // The circled digit one exists only in CP932, which browsers read for
      // "Shift_JIS".
      {"Shift_JIS with a CP932 character", "text/html", EncodeText(Page(sjisMeta, kJapanese), "CP932"),
       "Shift_JIS", EncodingSource::MetaTag, Page(sjisMeta, kJapanese)},
      {"windows-1251 without any declaration", "text/html", EncodeText(Page("", kRussian), "CP1251"),
       "windows-1251", EncodingSource::Detected, Page("", kRussian)},
      {"windows-1251 text after 200 KB of markup", "",
       EncodeText(Page("", std::string(200000, ' ') + kRussian), "CP1251"), "windows-1251",
       EncodingSource::Detected, Page("", std::string(200000, ' ') + kRussian)},
      {"koi8-r without any declaration", "", EncodeText(Page("", kRussian), "KOI8-R"), "KOI8-R",
       EncodingSource::Detected, Page("", kRussian)},
      {"gbk without any declaration", "", EncodeText(Page("", kChinese + kChinese), "GBK"), "gb18030",
       EncodingSource::Detected, Page("", kChinese + kChinese)},
      {"utf-8 without any declaration", "text/html", Page("", kRussian + kChinese + kJapanese), "UTF-8",
       EncodingSource::ValidUtf8, Page("", kRussian + kChinese + kJapanese)},
      {"windows-1252 tag soup without any declaration", "text/html",
       "<html><body><p>Caf\xE9 \x93Noir\x94 \x96 la cr\xE8me br\xFBl\xE9"
       "e<p>Voil\xE0 tout</body>",
       "windows-1252", EncodingSource::Detected,
       "<html><body><p>Caf\xC3\xA9 \xE2\x80\x9CNoir\xE2\x80\x9D \xE2\x80\x93 la cr\xC3\xA8me "
       "br\xC3\xBBl\xC3\xA9"
       "e<p>Voil\xC3\xA0 tout</body>"},
      // Bytes no encoding the detector knows makes sense of: the old rule.
      {"nothing declared, nothing guessed", "text/html", "<p>\x81\x8D\x8F\x90\x9D</p>", "UTF-8",
       EncodingSource::Fallback,
       "<p>?????"
       "</p>"},
      // What the answer declares comes before the page's own <meta>, a
      // byte-order mark before both.
      {"HTTP charset over meta", "text/html; charset=windows-1251",
       EncodeText(Page("<meta charset=koi8-r>\n", kRussian), "CP1251"), "windows-1251",
       EncodingSource::Declared, Page("<meta charset=koi8-r>\n", kRussian)},
      {"HTTP label read as browsers do", "text/html; charset=sjis", "\x87\x40", "Shift_JIS",
       EncodingSource::Declared, "\xE2\x91\xA0"},
      {"HTTP iso-8859-1 is windows-1252", "text/html; charset=ISO-8859-1", "\x93x\x94", "windows-1252",
       EncodingSource::Declared, "\xE2\x80\x9Cx\xE2\x80\x9D"},
      {"HTTP charset unknown to browsers but to iconv", "text/html; charset=ucs-4le",
       std::string("A\0\0\0", 4), "ucs-4le", EncodingSource::Declared, "A"},
      {"HTTP charset nobody knows: meta", "text/html; charset=x-klingon",
       EncodeText(Page(metaEquiv1251, kRussian), "CP1251"), "windows-1251", EncodingSource::MetaTag,
       Page(metaEquiv1251, kRussian)},
      {"byte-order mark over HTTP and meta", "text/html; charset=windows-1251",
       "\xEF\xBB\xBF<meta charset=koi8-r>\xD0\x9F", "UTF-8", EncodingSource::ByteOrderMark,
       "<meta charset=koi8-r>\xD0\x9F"},
      // A meta that names the wrong encoding is still obeyed, as browsers do.
      {"meta over valid UTF-8", "", "<meta charset=windows-1251>\xD0\x9F", "windows-1251",
       EncodingSource::MetaTag, "<meta charset=windows-1251>\xD0\xA0\xD1\x9F"},
  };
}

TEST(PageDecodingTest, EachPageReadsAsABrowserReadsIt) {
  for (const PageRow& row : PageRows()) {
    SCOPED_TRACE(row.name);
    const EncodingChoice choice = ChoosePageEncoding(row.bytes, DeclaredCharset(row.contentType));
    EXPECT_EQ(choice.encoding.name, row.encoding);
    EXPECT_EQ(EncodingSourceName(choice.source), std::string(EncodingSourceName(row.source)));
    EXPECT_EQ(DecodeAnswerBody(row.bytes, row.contentType), row.text);
  }
}

// The page as GetFilefromURL hands it on: lines joined with CR LF.
TEST(PageDecodingTest, PageBodyJoinsTheDecodedLines) {
  const std::string page = "<meta charset=koi8-r>\n\xF0\xD2\xC9\xD7\xC5\xD4\n";
  std::string text;
  ASSERT_TRUE(DecodePageBody(page, "text/html", text));
  EXPECT_EQ(text, "<meta charset=koi8-r>\r\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
}

TEST(PageDecodingTest, ByteOrderMarksOfPages) {
  struct Row {
    std::string bytes;
    const char* encoding;  // "" for none
    size_t length;
  };
  const Row rows[] = {
      {"\xEF\xBB\xBFx", "UTF-8", 3},
      {"\xFF\xFEx", "UTF-16LE", 2},
      {"\xFE\xFFx", "UTF-16BE", 2},
      // Pages know no UTF-32 mark: FF FE is UTF-16LE.
      {std::string("\xFF\xFE\0\0", 4), "UTF-16LE", 2},
      {"\xEF\xBBx", "", 0},
      {"", "", 0},
  };
  for (const Row& row : rows) {
    const std::optional<EncodingChoice> mark = EncodingFromByteOrderMark(row.bytes, false);
    EXPECT_EQ(mark ? mark->encoding.name : "", row.encoding);
    EXPECT_EQ(mark ? mark->markLength : 0, row.length);
  }
}

class PageFetchDecodingTest : public testsupport::NetTestEnv {};

// Through the real HTTP client: a page that names windows-1251 only in its
// <meta>, sent as plain "text/html", arrives as Cyrillic.
TEST_F(PageFetchDecodingTest, MetaOnlyWindows1251PageArrivesAsCyrillic) {
  const std::string head = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n";
  const std::string bytes = EncodeText(Page(head, kRussian), "CP1251");
  testsupport::RawHttpServer server([&](const testsupport::RawRequest&) {
    return testsupport::Answer(200, bytes, "Content-Type: text/html\r\n");
  });
  std::string expected;
  for (char c : Page(head, kRussian)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string page = GetFilefromURL(server.Url("/episode.html"), "");
  EXPECT_EQ(page, expected);
  EXPECT_NE(page.find("Мастер и Маргарита"), std::string::npos);
  EXPECT_NE(page.find("Зеркало 1, зеркало 2."), std::string::npos);
  EXPECT_EQ(page.find('?'), std::string::npos);
  // The other operations read it the same way.
  EXPECT_NE(PostURL(server.Url("/p"), {}).find("Мастер и Маргарита"), std::string::npos);
}

}  // namespace
}  // namespace flickvane
