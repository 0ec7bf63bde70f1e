/*
 * Checks ScriptPageText, which wraps a script in a minimal HTML page that writes the script's
 * value into a paragraph, and TrimControl.
 */
#include <gtest/gtest.h>

#include "series/script_page.h"

namespace flickvane {
namespace {

struct PageRow {
  const char* name;
  std::string script;
  std::string page;
};

class ScriptPageTest : public ::testing::TestWithParam<PageRow> {};

// The comparison is byte for byte, so the \r before </script> and the single-quoted type attribute
// are part of the expected page.
TEST_P(ScriptPageTest, BuildsThePageByteForByte) { EXPECT_EQ(ScriptPageText(GetParam().script), GetParam().page); }

// The rows show that each lowercase eval is dropped (eval(1) becomes (1)) and divx becomes diva.
// Matching is case-sensitive, and an empty script leaves ++ between the two strings.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScriptPageTest,
    ::testing::Values(
        PageRow{"plain",
                "eval(function(p){return p}('x'))",
                "<html><body><script type='text/javascript'>document.write(\"<p>\"+(function(p){return p}('x'))+"
                "\"</p>\")\r</script></body></html>"},
        PageRow{"trimmed_of_blanks_and_controls", " \t\r\neval(1)\n\x01 ",
                "<html><body><script type='text/javascript'>document.write(\"<p>\"+(1)+\"</p>\")\r</script>"
                "</body></html>"},
        PageRow{"every_eval_and_divx_replaced", "eval(a('divx',eval(b)))+divxdivx",
                "<html><body><script type='text/javascript'>document.write(\"<p>\"+(a('diva',(b)))+divadiva+"
                "\"</p>\")\r</script></body></html>"},
        PageRow{"case_sensitive", "EVAL(x)+DivX+Eval(y)",
                "<html><body><script type='text/javascript'>document.write(\"<p>\"+EVAL(x)+DivX+Eval(y)+"
                "\"</p>\")\r</script></body></html>"},
        PageRow{"empty", "",
                "<html><body><script type='text/javascript'>document.write(\"<p>\"++\"</p>\")\r</script>"
                "</body></html>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimControlTest, KeepsInnerBlanks) {
  // Characters up to the space are trimmed at both ends, but 0x7f is kept and inner blanks stay.
  EXPECT_EQ(TrimControl("\x1f a b \x7f"), "a b \x7f");
  EXPECT_EQ(TrimControl(" \r\n"), "");
}

}  // namespace
}  // namespace flickvane
