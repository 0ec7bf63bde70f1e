/*
 * Table tests for the text helpers: Explode splits on a separator, ExtractBetween and
 * ExtractBetweenOverlap take text between markers, TrimBlanksAndControls cuts the ends,
 * WebAddressOrEmpty filters addresses, and ShortDecimal formats numbers. A large-input test splits
 * a million pieces and searches pages of many megabytes, so these helpers must stay close to
 * linear in the input size.
 */
#include "net/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flickvane;

TEST(ExplodeTest, Table) {
  struct Case {
    std::string separator, text;
    std::vector<std::string> pieces;
  };
  // For n separators Explode gives n + 1 pieces, so an empty text or a trailing separator yields
  // an empty piece; for example, ",," gives three empty pieces and returns 2.
  const std::vector<Case> cases = {
      {",", "a,b", {"a", "b"}},
      {",", "a,b,", {"a", "b", ""}},
      {",", "", {""}},
      {",", "abc", {"abc"}},
      {",", ",,", {"", "", ""}},
      {"',", "x',y", {"x", "y"}},
      {"<br>", "one<br>two<br><br>three", {"one", "two", "", "three"}},
      // A match that takes part of the added separator leaves a short tail.
      {"aa", "a", {"", ""}},
  };
  for (const auto& c : cases) {
    // Starts non-empty to show that Explode replaces the array's contents instead of appending to
    // them.
    TExplodeArray pieces = {"stale"};
    const int last = Explode(c.separator, c.text, pieces);
    EXPECT_EQ(pieces, c.pieces) << "'" << c.text << "' at '" << c.separator << "'";
    EXPECT_EQ(last, int(c.pieces.size()) - 1);
  }
}

TEST(ExtractBetweenTest, Table) {
  struct Case {
    std::string text, start, end, between, overlap;
  };
  // The end marker is searched only after the first start marker, and an empty start or end marker
  // gives an empty result. In "[[x]]" the first [ starts the text and the first ] after it ends
  // it, giving "[x". The rows agree for both functions except the quoted-file row, where the
  // overlap variant returns empty.
  const std::vector<Case> cases = {
      {"k=1; k=2;", "k=", ";", "1", "1"},
      {"no start; here", "k=", ";", "", ""},
      {"k=1 but no end", "k=", ";", "", ""},
      // The end marker before the start marker does not count.
      {"; k=5", "k=", ";", "", ""},
      // Only the first start marker is considered, even when a later one would match.
      {"k=1 k=2;", "k=", ";", "1 k=2", "1 k=2"},
      {"abc", "", "c", "", ""},
      {"abc", "a", "", "", ""},
      {"file=\"movie.mp4\"", "file=\"", "\"", "movie.mp4", ""},
      {"<b></b>", "<b>", "</b>", "", ""},
      {"xABy", "A", "B", "", ""},
      {"[[x]]", "[", "]", "[x", "[x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractBetween(c.text, c.start, c.end), c.between)
        << c.text << " | " << c.start << " | " << c.end;
    EXPECT_EQ(ExtractBetweenOverlap(c.text, c.start, c.end), c.overlap)
        << c.text << " | " << c.start << " | " << c.end;
  }
}

// The one trim of the program (list names, search text, scripts, addresses,
// configuration values, decoded pages): every byte up to 32 goes at either
// end, nothing else anywhere.
TEST(TrimBlanksAndControlsTest, Table) {
  // Only bytes up to 32 count. DEL (127), printable punctuation and the no-break space in both
  // UTF-8 and single-byte form stay. The byte 0xA0 staying shows that bytes are compared as
  // unsigned, since a signed 0xA0 would be below 32.
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } rows[] = {
      {"empty", "", ""},
      {"nothing_to_trim", "abc", "abc"},
      {"blanks_and_tabs", " \t abc\t ", "abc"},
      {"line_breaks", "\r\nabc\r\n", "abc"},
      {"every_control_up_to_31", "\x01\x1f\x1b abc \x07\x1f", "abc"},
      {"nul_bytes", std::string("\0abc\0", 5), "abc"},
      {"only_blanks_and_controls", " \t\r\n\x01 ", ""},
      {"inner_blanks_and_controls_stay", " a \t\x01 b ", "a \t\x01 b"},
      {"del_stays", "\x7f abc \x7f", "\x7f abc \x7f"},
      {"first_byte_above_32_stays", "!abc!", "!abc!"},
      {"no_break_space_in_utf8_stays",
       "\xC2\xA0"
       "xyz\xC2\xA0",
       "\xC2\xA0"
       "xyz\xC2\xA0"},
      {"latin1_no_break_space_stays",
       "\xA0"
       "xyz\xA0",
       "\xA0"
       "xyz\xA0"},
  };
  for (const auto& row : rows) EXPECT_EQ(TrimBlanksAndControls(row.in), row.out) << row.name;
}

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesPass) {
  const struct {
    std::string in;
    std::string out;
  } rows[] = {
      {"http://cdn.example/v.mp4", "http://cdn.example/v.mp4"},
      {" \t HTTPS://cdn.example/v.mp4?a=1&b=2\r\n", "HTTPS://cdn.example/v.mp4?a=1&b=2"},
      {"javascript:alert(document.cookie)", ""},
      {"JavaScript:alert(1)//http://x", ""},
      {"file:///etc/passwd", ""},
      {"data:text/html,<script>alert(1)</script>", ""},
      {"/relative/v.mp4", ""},
      {"http://", ""},
      {"http:cdn.example/v.mp4", ""},
      {"http://cdn.example/v\n.mp4", ""},
      {"", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(WebAddressOrEmpty(row.in), row.out) << row.in;
    EXPECT_EQ(IsWebAddress(row.in), !row.out.empty() && row.out == row.in) << row.in;
  }
}

TEST(TextHelpersTest, LargeInputs) {
  // A million pieces; a quadratic cut would not finish in a test's time.
  std::string text;
  for (int i = 0; i < 1000000; ++i) text += std::to_string(i) + ",";
  TExplodeArray pieces;
  EXPECT_EQ(Explode(",", text, pieces), 1000000);
  EXPECT_EQ(pieces[0], "0");
  EXPECT_EQ(pieces[999999], "999999");
  EXPECT_EQ(pieces[1000000], "");

  // A 20 MiB run of '<' before the marker, and later 3 MiB of x after it. The end marker "xxx"
  // matches only at the closing quote followed by the x run, and an absent start marker must
  // return empty in reasonable time.
  std::string page(20u << 20, '<');
  page += "file: \"http://host/v.mp4\"";
  EXPECT_EQ(ExtractBetween(page, "file: \"", "\""), "http://host/v.mp4");
  EXPECT_EQ(ExtractBetweenOverlap(page, "file: ", "\""), "");
  page.append(3u << 20, 'x');
  EXPECT_EQ(ExtractBetween(page, "file: \"", "\"xxx"), "http://host/v.mp4");
  EXPECT_EQ(ExtractBetween(page, "never", "\""), "");
}

TEST(ShortDecimalTest, Table) {
  struct Row {
    double in;
    const char* out;
  };
  // Rounded to three decimals, then trailing decimal zeros and a bare point are dropped: 0.9999
  // rounds to 1.000 and prints as 1, and 0.0004 rounds to 0.
  const Row rows[] = {
      {0, "0"},
      {12, "12"},
      // Zeros before the point stay; only the decimals' trailing zeros go.
      {100, "100"},
      {5400, "5400"},
      {1000000000, "1000000000"},
      {0.5, "0.5"},
      {0.55, "0.55"},
      {90.1, "90.1"},
      {3600.25, "3600.25"},
      // Three decimals at most, rounded.
      {3.14159, "3.142"},
      {1234.5678, "1234.568"},
      {0.9999, "1"},
      {0.0004, "0"},
      {-2.5, "-2.5"},
      {-40, "-40"},
      {-0.125, "-0.125"},
  };
  for (const Row& row : rows) EXPECT_EQ(ShortDecimal(row.in), row.out) << row.in;
}
