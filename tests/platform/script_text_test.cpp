/*
 * Tests the escaping of text placed inside a JavaScript string literal or an HTML attribute value.
 * JsStringContent escapes quotes, backslashes, CR, LF, U+2028, U+2029 and the start of a closing
 * script tag, and leaves other bytes, tabs and a cut-off UTF-8 sequence as they are.
 * HtmlAttributeContent escapes only double quotes and '<'.
 */
#include "platform/script_text.h"

#include <gtest/gtest.h>

namespace flickvane {
namespace {

TEST(ScriptText, JavaScriptStringContent) {
  const struct {
    const char* name;
    std::string in, out;
  } rows[] = {
      {"plain address", "http://v/a b&c='d'.mp4?x=1", "http://v/a b&c='d'.mp4?x=1"},
      {"quote", "a\"b", "a\\\"b"},
      {"backslash", "a\\b", "a\\\\b"},
      {"script end", "</script>", "\\x3c/script>"},
      {"line breaks", "a\r\nb", "a\\r\\nb"},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u2028b\\u2029"},
      {"other three-byte characters stay", "\xE2\x80\xA6\xE2\x82\xAC", "\xE2\x80\xA6\xE2\x82\xAC"},
      {"cut sequence at the end stays", "a\xE2\x80", "a\xE2\x80"},
      {"tab stays", "a\tb", "a\tb"},
  };
  for (const auto& row : rows) EXPECT_EQ(JsStringContent(row.in), row.out) << row.name;
  // JsStringLiteral is the escaped content wrapped in double quotes.
  EXPECT_EQ(JsStringLiteral("a\"b"), "\"a\\\"b\"");
}

TEST(ScriptText, HtmlAttributeContent) {
  EXPECT_EQ(HtmlAttributeContent("file:///a b/j.js?x=1&y='2'"), "file:///a b/j.js?x=1&y='2'");
  EXPECT_EQ(HtmlAttributeContent("a\"><script>"), "a&quot;>&lt;script>");
}

}  // namespace
}  // namespace flickvane
