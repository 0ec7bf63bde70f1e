#include "net/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flickvane {
namespace {

// The command-line tool prints addresses and the history file keeps page
// titles: whatever they hold, the output stays valid JSON.
TEST(JsonQuoteTest, EscapesWhatJsonMustAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"plain address", "http://a.example/v.mp4?x=1&y=2", "\"http://a.example/v.mp4?x=1&y=2\""},
      {"quote and backslash", "say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"named control characters", "a\nb\rc\td\be\ff", "\"a\\nb\\rc\\td\\be\\ff\""},
      {"other control characters",
       std::string("nul\x00"
                   "one\x01us\x1f",
                   11),
       "\"nul\\u0000one\\u0001us\\u001f\""},
      {"slash and delete stay", "a/b\x7f", "\"a/b\x7f\""},
      {"non-ASCII text stays", "Caf\xC3\xA9 \xE2\x80\xA8", "\"Caf\xC3\xA9 \xE2\x80\xA8\""},
      {"a stray byte", "bad\xFFtail", "\"bad?tail\""},
      {"empty", "", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.text), c.json) << c.name;
}

// What JsonQuote writes, ParseJson reads back as it was.
TEST(JsonQuoteTest, ParseJsonReadsBackWhatItWrote) {
  for (const std::string& text : {std::string("plain"), std::string("q\"b\\s\n\t\x01"), std::string("Caf\xC3\xA9")}) {
    const auto value = ParseJson(JsonQuote(text));
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(value->text, text);
  }
}

}  // namespace
}  // namespace flickvane
