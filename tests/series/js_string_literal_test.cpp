/*
 * Checks ReadJsStringLiteral against a table of literals. The function reads a JavaScript string
 * or template literal that begins at the given offset. It returns the decoded value as UTF-8
 * bytes, or nullopt where the language would refuse the literal. It sets end just past the closing
 * quote, or at the byte where reading stopped. A second test checks that the start offset is
 * honoured and that an offset past the text gives nullopt.
 */
#include "series/js_string_literal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace flickvane {
namespace {

struct LiteralRow {
  const char* name;
  std::string text;                  // the literal starts at its first byte
  std::optional<std::string> value;  // nullopt: the engine refuses it
  size_t end;                        // after the closing quote, or where reading stopped
};
// Lets gtest print a failing row by its name instead of dumping its raw text.
void PrintTo(const LiteralRow& row, std::ostream* os) { *os << row.name; }

class JsStringLiteralTest : public ::testing::TestWithParam<LiteralRow> {};

TEST_P(JsStringLiteralTest, ReadsAsTheEngineDoes) {
  // Seeded with a value no row expects, so a call that never writes end fails the second check.
  size_t end = 12345;
  EXPECT_EQ(ReadJsStringLiteral(GetParam().text, 0, end), GetParam().value);
  EXPECT_EQ(end, GetParam().end);
}

// Worked end values: in escaped_quotes_and_backslash, the 17 bytes run up to and through the
// closing quote. In bad_hex, reading stops at 3, on the Z that is no hex digit. legacy_octal reads
// \400 as \40, a space, followed by a plain 0, because 400 lies beyond octal 377, and its 16 bytes
// give end 16.
INSTANTIATE_TEST_SUITE_P(
    Rows, JsStringLiteralTest,
    ::testing::Values(
        LiteralRow{"single_quotes", "'a\"b' tail", "a\"b", 5},
        LiteralRow{"double_quotes", "\"a'b\"", "a'b", 5},
        LiteralRow{"escaped_quotes_and_backslash", R"('it\'s \"x\" \\ ')", "it's \"x\" \\ ", 17},
        LiteralRow{"control_escapes", R"('\n\r\t\b\f\v\0')", std::string("\n\r\t\b\f\v\0", 7), 16},
        LiteralRow{"slash_and_other_identity_escapes", R"('http:\/\/h\/a\.mp4\8')", "http://h/a.mp48", 22},
        LiteralRow{"hex_and_unicode", R"('\x41\x2f\u00e9\u20AC\u{1F600}')",
                   "A/\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 31},
        LiteralRow{"surrogate_pair", R"('\ud83d\ude00')", "\xF0\x9F\x98\x80", 14},
        LiteralRow{"lone_surrogate", R"('\ud83dx')", "\xEF\xBF\xBDx", 9},
        LiteralRow{"legacy_octal", R"('\101\60\7a\400')",
                   "A0\x07"
                   "a 0",
                   16},
        LiteralRow{"line_continuation", "'a\\\nb\\\r\nc'", "abc", 10},
        LiteralRow{"utf8_kept", "'\xC3\xA9\xE2\x80\x94'", "\xC3\xA9\xE2\x80\x94", 7},
        LiteralRow{"template_keeps_line_breaks", "`a\r\nb`", "a\nb", 6},
        LiteralRow{"template_with_substitution", "`a${b}`", std::nullopt, 2},
        LiteralRow{"raw_line_break", "'a\nb'", std::nullopt, 2},
        LiteralRow{"unterminated", "'abc", std::nullopt, 4},
        LiteralRow{"escape_at_the_end", "'abc\\", std::nullopt, 5},
        LiteralRow{"bad_hex", R"('\xZ1')", std::nullopt, 3},
        LiteralRow{"bad_unicode", R"('\u12')", std::nullopt, 3},
        LiteralRow{"not_a_quote", "abc", std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsStringLiteralTest, StartsWhereItIsTold) {
  size_t end = 0;
  EXPECT_EQ(ReadJsStringLiteral("f('x')", 2, end), "x");
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(ReadJsStringLiteral("f('x')", 9, end), std::nullopt);
}

}  // namespace
}  // namespace flickvane
