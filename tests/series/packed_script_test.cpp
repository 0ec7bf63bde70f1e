/*
 * Tests the reader of the common packer's output. UnpackPackedScript returns the unpacked source
 * for each printed form of the decoder it recognises. It returns nullopt whenever the call, its
 * numbers or its payload do not match what the engine would compute, leaving the script to the
 * engine. PackedScriptStart finds where the packer's eval begins on a page, falling back to the
 * first eval. Rows are built by Call from a decoder text, a payload, a base, a count and a word
 * list.
 */
#include "series/packed_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace flickvane {
namespace {

// The decoding functions as packers print them, one per way of writing codes.
const std::string kBase62 =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return(c<a?'':e(parseInt(c/a)))+((c=c%a)>35?String.fromCharCode(c+29):c.toString(36))};if(!''.replace(/^/,String)){while(c--){d[e(c)]=k[c]||e(c)}k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p})";
// Codes printed by c.toString(36), whatever the stated base.
const std::string kBase36 =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return c.toString(36)};if(!''.replace(/^/,String)){while(c--){d[e(c)]=k[c]||e(c)}k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p})";
// Codes written in the stated base itself through c.toString(a), so the base must be one that
// toString accepts.
const std::string kInlineBase =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return c.toString(36)};if(!''.replace(/^/,String)){while(c--){d[c.toString(a)]=k[c]||c.toString(a)}k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p})";
// Codes are plain decimal numbers.
const std::string kDecimal =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return c};if(!''.replace(/^/,String)){while(c--){d[c]=k[c]||c}k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p})";
// Codes are characters from 161 upward, one per digit in the stated base. They are matched by a
// character range rather than by word boundaries.
const std::string kHighAscii =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return(c<a?'':e(c/a))+String.fromCharCode(c%a+161)};if(!''.replace(/^/,String)){while(c--){d[e(c)]=k[c]||e(c)}k=[function(e){return d[e]}];e=function(){return'[\xa1-\xff]+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp(e(c),'g'),k[c])}}return p})";
// The older print: parameter r, loops without braces.
const std::string kBase62Loose =
    R"(eval(function(p,a,c,k,e,r){e=function(c){return(c<a?'':e(parseInt(c/a)))+((c=c%a)>35?String.fromCharCode(c+29):c.toString(36))};if(!''.replace(/^/,String)){while(c--)r[e(c)]=k[c]||e(c);k=[function(e){return r[e]}];e=function(){return'\\w+'};c=1};while(c--)if(k[c])p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c]);return p})";

// Without the fast dictionary: one replacement per code, from the last down.
const std::string kSlow =
    R"(eval(function(p,a,c,k,e,d){e=function(c){return(c<a?'':e(parseInt(c/a)))+((c=c%a)>35?String.fromCharCode(c+29):c.toString(36))};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p})";

// "w0|w1|...|w<n-1>": word i is "w" followed by i, so a code's word shows
// the index it names.
std::string Words(int n) {
  std::string list;
  for (int i = 0; i < n; ++i) list += (i ? "|w" : "w") + std::to_string(i);
  return list;
}

// Builds the call the packers print: the decoder, then the payload in single quotes, the base, the
// count, and the word list split on |. The payload is inserted as is, so rows escape their own
// quotes and backslashes.
std::string Call(const std::string& function, const std::string& payload, int base, int count,
                 const std::string& words) {
  return function + "('" + payload + "'," + std::to_string(base) + "," + std::to_string(count) + ",'" +
         words + "'.split('|'),0,{}))";
}

struct UnpackRow {
  const char* name;
  std::string script;
  std::optional<std::string> source;  // nullopt: for the script engine
};
void PrintTo(const UnpackRow& row, std::ostream* os) { *os << row.name; }

class UnpackTest : public ::testing::TestWithParam<UnpackRow> {};

// Worked codes: in base 62, digits run 0-9, a-z for 10-35 and A-Z for 36-61, so "10" is 62, "Z" is
// 61 and "100" is 3844. With base 40, "D" is 39 and "10" is 40. In the high-ASCII form, \xa1 is
// digit 0 and \xff digit 94, so \xa2\xa1 in base 95 is 95, and \xa2 then \xa5 is 1·95 + 4 = 99. In
// that form, ASCII letters are never codes. A code whose word is empty stays as written, and a
// non-ASCII byte bounds a code like any non-word character.
TEST_P(UnpackTest, GivesTheSourceOrLeavesTheScriptToTheEngine) {
  EXPECT_EQ(UnpackPackedScript(GetParam().script), GetParam().source);
}

// Every expected text here was worked out by hand from the codes.
INSTANTIATE_TEST_SUITE_P(
    Recognised, UnpackTest,
    ::testing::Values(
        UnpackRow{"base62_digits", Call(kBase62, "10(z,Z,A,0)", 62, 63, Words(63)), "w62(w35,w61,w36,w0)"},
        UnpackRow{"base62_three_digits", Call(kBase62, "100.11", 62, 3900, Words(3900)), "w3844.w63"},
        UnpackRow{"base62_stated_base_below_62", Call(kBase62, "D+10", 40, 80, Words(80)), "w39+w40"},
        UnpackRow{"base36", Call(kBase36, "10 z 1a", 36, 50, Words(50)), "w36 w35 w46"},
        UnpackRow{"base_below_36_inline", Call(kInlineBase, "j(i)", 20, 20, Words(20)), "w19(w18)"},
        UnpackRow{"decimal", Call(kDecimal, "11=10+0", 10, 12, Words(12)), "w11=w10+w0"},
        UnpackRow{"decimal_small_base", Call(kDecimal, "2(1)", 3, 3, "x|y|z"), "z(y)"},
        UnpackRow{"high_ascii_escapes", Call(kHighAscii, "\\xa2\\xa1 \\xff", 95, 100, Words(100)), "w95 w94"},
        UnpackRow{"high_ascii_utf8", Call(kHighAscii, "\xC2\xA2\xC2\xA5=\xC2\xA1", 95, 100, Words(100)),
                  "w99=w0"},
        UnpackRow{"high_ascii_latin1_bytes", Call(kHighAscii, "\xA2\xA5=\xA1", 95, 100, Words(100)),
                  "w99=w0"},
        UnpackRow{"high_ascii_one_letter_words_stay",
                  Call(kHighAscii, "x=\xC2\xA1(y,\xC2\xA3)", 3, 3, "ab|cd|ef"), "x=ab(y,ef)"},
        UnpackRow{"empty_word_is_its_own_code", Call(kBase62, "2(1,0,1)", 3, 3, "y||x"), "x(1,y,1)"},
        UnpackRow{"other_characters_stay",
                  Call(kBase62,
                       "0(\\'\xC3\xA9"
                       "1\xC3\xA9 \xE2\x80\x94 1\\')",
                       2, 2, "f|ok"),
                  "f('\xC3\xA9ok\xC3\xA9 \xE2\x80\x94 ok')"},
        UnpackRow{"escapes_in_the_payload", Call(kBase62, "0(\\\"\\\\\\\")\\n\\t\\x2b\\u00e9\\/", 1, 1, "f"),
                  "f(\"\\\")\n\t+\xC3\xA9/"},
        UnpackRow{"older_print", Call(kBase62Loose, "1.0", 2, 2, "setup|player"), "player.setup"},
        UnpackRow{"double_quotes", kBase62 + "(\"1(\\\"0\\\")\",2,2,\"go|run\".split(\"|\"),0,{}))",
                  "run(\"go\")"},
        UnpackRow{"slow_decoder_without_a_dictionary", kSlow + "('1(0)',2,2,'x|f'.split('|')))", "f(x)"},
        UnpackRow{
            "blanks_between_every_part",
            "eval( function ( p , a , c , k , e , d ) {\n  e = function (c) { return c.toString(36) };\n"
            "  if (!''.replace(/^/, String)) { while (c--) { d[e(c)] = k[c] || e(c) }\n"
            "  k = [function (e) { return d[e] }]; e = function () { return '\\\\w+' }; c = 1 };\n"
            "  while (c--) { if (k[c]) { p = p.replace(new RegExp('\\\\b' + e(c) + '\\\\b', 'g'), k[c]) } }\n"
            "  return p\n}\n( '1(0)' , 2 , 2 , 'x|f' . split ( '|' ) , 0 , { } ) )",
            "f(x)"},
        UnpackRow{"a_brace_in_a_comment_of_the_body",
                  "eval(function(p,a,c,k,e,d){/* } */e=function(c){return c};while(c--){if(k[c]){p=p.replace("
                  "new RegExp('\\\\b'+e(c)+'\\\\b','g'),k[c])}}return p}('0',1,1,'ok'.split('|'),0,{}))",
                  "ok"},
        UnpackRow{"text_after_the_call_is_ignored", Call(kBase62, "0", 1, 1, "ok") + ";\nvar later=1;",
                  "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// reserve makes room for the whole result at once; the megabyte and output_bomb rows use this for
// large inputs.
std::string Repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Each row here must give nullopt. The causes include: a count that differs from the number of
// words; a code at or past that number; a leading zero; a digit at or above the base; an
// underscore joined to a code; a base of 0, or above 62, or above 95 for the high-ASCII form; an
// empty separator; an unclosed call or deeply nested braces; an unterminated payload. Output that
// would grow to gigabytes is refused too, as 500,000 uses of a 100,000-byte word would.
INSTANTIATE_TEST_SUITE_P(
    ForTheEngine, UnpackTest,
    ::testing::Values(
        UnpackRow{"another_function", "eval(function(s){return s}('x'))", std::nullopt},
        UnpackRow{"empty_body", "eval(function(p,a,c,k,e,d){}('0',1,1,'x'.split('|')))", std::nullopt},
        UnpackRow{
            "body_is_not_the_decoder",
            "eval(function(p,a,c,k,e,d){return p.split('').reverse().join('')}('0',1,1,'x'.split('|'),0,{}))",
            std::nullopt},
        UnpackRow{"no_eval", Call(kBase62, "0", 1, 1, "x").substr(4), std::nullopt},
        UnpackRow{"cut_in_the_payload", Call(kBase62, "0(1)", 2, 2, "a|b").substr(0, kBase62.size() + 4),
                  std::nullopt},
        UnpackRow{"cut_before_the_end", Call(kBase62, "0(1)", 2, 2, "a|b").substr(0, kBase62.size() + 30),
                  std::nullopt},
        // The engine stops: the fast decoder has no dictionary to fill.
        UnpackRow{"fast_decoder_without_its_dictionary", kBase62 + "('1(0)',2,2,'x|f'.split('|')))",
                  std::nullopt},
        // Replaced one code after the other, "1" becomes "0" and then "a".
        UnpackRow{"slow_decoder_replaces_a_word_again", kSlow + "('0+1',2,2,'a|0'.split('|')))",
                  std::nullopt},
        UnpackRow{"missing_last_parenthesis", kBase62 + "('0',1,1,'x'.split('|'),0,{})", std::nullopt},
        UnpackRow{"line_break_in_the_payload", Call(kBase62, "0\n0", 1, 1, "x"), std::nullopt},
        UnpackRow{"count_above_the_words", Call(kBase62, "0", 62, 5, "a|b|c"), std::nullopt},
        UnpackRow{"count_below_the_words", Call(kBase62, "0", 62, 2, "a|b|c"), std::nullopt},
        UnpackRow{"huge_count", Call(kBase62, "0", 62, 999999999, "a|b|c"), std::nullopt},
        UnpackRow{"count_too_long", kBase62 + "('0',62,12345678901,'a'.split('|'),0,{}))", std::nullopt},
        UnpackRow{"zero_count", Call(kBase62, "x", 62, 0, ""), std::nullopt},
        UnpackRow{"code_beyond_the_list", Call(kBase62, "0+3", 62, 3, "a|b|c"), std::nullopt},
        UnpackRow{"code_with_a_leading_zero", Call(kBase62, "01", 62, 3, "a|b|c"), std::nullopt},
        UnpackRow{"digit_above_the_base", Call(kBase62, "z", 20, 40, Words(40)), std::nullopt},
        UnpackRow{"underscore_is_no_digit", Call(kBase62, "_0", 62, 3, "a|b|c"), std::nullopt},
        UnpackRow{"decimal_with_letters", Call(kDecimal, "a", 10, 12, Words(12)), std::nullopt},
        UnpackRow{"base_zero", Call(kBase62, "0", 0, 1, "a"), std::nullopt},
        UnpackRow{"base_above_62", Call(kBase62, "0", 63, 1, "a"), std::nullopt},
        UnpackRow{"high_ascii_base_above_95", Call(kHighAscii, "\\xa1", 96, 1, "ab"), std::nullopt},
        UnpackRow{"to_string_of_base_one", Call(kInlineBase, "0", 1, 1, "a"), std::nullopt},
        UnpackRow{"empty_separator", kBase62 + "('0',1,1,'a'.split(''),0,{}))", std::nullopt},
        UnpackRow{"deep_nesting",
                  "eval(function(p,a,c,k,e,d){" + std::string(200000, '{') + "}('0',1,1,'a'.split('|')))",
                  std::nullopt},
        UnpackRow{"unterminated_megabyte_payload", kBase62 + "('" + std::string(1 << 20, 'a'), std::nullopt},
        // One long word named over and over by a short code: gigabytes of output.
        UnpackRow{"output_bomb", Call(kBase62, Repeated("0 ", 500000), 1, 1, std::string(100000, 'x')),
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes 0 to 3 name x, player, setup and a. So each repeated piece of payload unpacks to
// player.setup(x,'a'); once its escaped quotes are read.
TEST(UnpackTest, AMegabytePayloadUnpacks) {
  const std::string payload = Repeated("1.2(0,\\'3\\');", 80000);  // 1.2 MB
  const auto source = UnpackPackedScript(Call(kBase62, payload, 62, 4, "x|player|setup|a"));
  ASSERT_TRUE(source.has_value());
  EXPECT_EQ(*source, Repeated("player.setup(x,'a');", 80000));
}

struct StartRow {
  const char* name;
  std::string page;
  size_t start;
};
void PrintTo(const StartRow& row, std::ostream* os) { *os << row.name; }

class PackedScriptStartTest : public ::testing::TestWithParam<StartRow> {};

TEST_P(PackedScriptStartTest, FindsThePackersEval) {
  EXPECT_EQ(PackedScriptStart(GetParam().page), GetParam().start);
}

// The packer's head is the last eval( on this page, so rfind gives the expected offset; the form
// handler and analytics evals come first.
const std::string kFormThenPacker =
    "<form onsubmit=\"return eval(check(this))\"></form><script>eval(function(){track()}())</script>"
    "<script>eval(function(p,a,c,k,e,d){}</script>";

// A head may hold blanks and may end in r as well as d. One with only five parameters, or with a
// longer parameter name, is not a head. Without a head the first eval is taken, so those rows
// expect the first eval's offset, and a page without eval gives npos. The last row puts 40,000
// five-parameter heads of 24 bytes each before the real one, at 960,000.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackedScriptStartTest,
    ::testing::Values(
        StartRow{"after_a_form_handler_and_an_analytics_snippet", kFormThenPacker,
                 kFormThenPacker.rfind("eval(")},
        StartRow{"blanks_in_the_head", "eval(x) eval(\n function ( p ,a, c,k , e , r)", 8},
        StartRow{"no_packer_the_first_eval", "a eval(function(p,a,c,k,e){}) eval(function(x){})", 2},
        StartRow{"a_longer_parameter_name_is_another_function", "eval(function(p,a,c,k,ee,d){})", 0},
        StartRow{"no_eval", "<script>var x=1;</script>", std::string::npos},
        StartRow{"after_many_almost_packers",
                 Repeated("eval(function(p,a,c,k,e)", 40000) + "eval(function(p,a,c,k,e,d)", 40000 * 24}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
