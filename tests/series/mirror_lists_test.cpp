/*
 * Tests the builders of an episode's mirror list. Filter words come once from
 * ActiveMirrorFilterWords on a default SiteConfig, and an address is kept only when it holds one
 * of them. Top-series pages are parsed from the embeds array inside their script. Show pages go
 * through a link-list answer resolved against the index address. The Fetch functions are driven
 * through FakeFetcher, which records each request so tests can check method, fields and referer.
 * Rows also pin order, duplicates, the abandon callback and the failure reason given when nothing
 * is found.
 */
#include "series/mirror_lists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/sites.h"

namespace flickvane {
namespace {

using Strings = std::vector<std::string>;

// A function-local static, so the filter words are built once and shared by every test;
// MirrorFilter pins their count at 12.
const Strings& Words() {
  static const Strings words = ActiveMirrorFilterWords(SiteConfig{});
  return words;
}

// Base of the index site. ParseShowLinks turns each "../" link into this base plus "/", so an
// empty link becomes kIndex + "/".
const std::string kIndex = "http://www.seriesindex.localhost:8750";

// Only an ASCII letter at the start or right after a space is raised. A tab does not start a word,
// letters already upper case stay, and UTF-8 bytes pass unchanged.
TEST(CapitalizeWords, UpperCasesTheFirstLetterAndEveryLetterAfterASpace) {
  const std::vector<std::pair<std::string, std::string>> rows{
      {"a quiet town s7 e1", "A Quiet Town S7 E1"},
      {"mAsH iI", "MAsH II"},
      {"", ""},
      {" x", " X"},
      {"double  space", "Double  Space"},
      {"1st try", "1st Try"},
      {"\xC3\xA9t\xC3\xA9 x", "\xC3\xA9t\xC3\xA9 X"},  // only ASCII letters change
      {"tab\tkeeps", "Tab\tkeeps"},
      {"z", "Z"},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(CapitalizeWords(in), out) << in;
}

// The word must appear exactly as written, so an upper-case host fails. A list of empty words
// matches nothing rather than everything.
TEST(MirrorFilter, NeedsOneWordAsACaseSensitivePart) {
  EXPECT_TRUE(PassesMirrorFilter("http://freeform1.localhost:8750/demo01", Words()));
  EXPECT_FALSE(PassesMirrorFilter("http://FREEFORM1.localhost:8750/demo01", Words()));
  EXPECT_FALSE(PassesMirrorFilter("http://packedform2.localhost:8750/demo01", Words()));
  EXPECT_FALSE(PassesMirrorFilter("anything", {"", ""}));
  EXPECT_EQ(Words().size(), 12u);
}

struct PageCase {
  const char* what;
  std::string page;
  std::string title;
  Strings mirrors;
};
void PrintTo(const PageCase& row, std::ostream* os) { *os << row.what; }

// Builds a minimal episode page: the title inside h3 with a CRLF after it, then a script that
// declares the embeds array, holds the given lines and ends with a loop. A second script follows,
// which the parser must not treat as part of the block.
std::string EpisodePage(const std::string& title, const std::string& embeds) {
  return "<html><body><div class=\"tt\">x</div><h3>" + title +
         "</h3>\r\n<script type=\"text/javascript\">\r\nvar embeds = new Array();\r\n" + embeds +
         "for (var i = 0; i < embeds.length; i++) {}\r\n</script><script>var other = "
         "1;</script></body></html>";
}

class TopSeriesPages : public ::testing::TestWithParam<PageCase> {};

// The title comes back trimmed of blanks and line breaks, as the first row shows. With no abandon
// callback, abandoned stays false.
TEST_P(TopSeriesPages, GiveTheTitleAndTheMirrorsInPageOrder) {
  const EpisodeMirrors got = ParseTopSeriesEpisode(GetParam().page, Words());
  EXPECT_EQ(got.title, GetParam().title);
  EXPECT_EQ(got.addresses, GetParam().mirrors);
  EXPECT_FALSE(got.abandoned);
}

// From the rows: window.open wins over SRC, which wins over src. A src address ends at a quote
// followed by a space, so with demo01"> no such end exists and the entry yields an empty string.
// An entry with no address marker at all yields nothing. Entries naming no filter word are
// dropped, text before the first embeds item is skipped, and nothing is read without a "var
// embeds" block closed by a script end.
INSTANTIATE_TEST_SUITE_P(
    Pages, TopSeriesPages,
    ::testing::Values(
        PageCase{
            "three_known_hosts_and_one_unknown",
            EpisodePage(
                " \t Harbour Nights S1 E2 \r\n",
                "embeds[0] = '<iframe src=\"http://freeform1.localhost:8750/demo01\" width=\"640\">';\r\n"
                "embeds[1] = '<iframe src=\"http://unknownhost.localhost:8750/x\" width=\"640\">';\r\n"
                "embeds[2] = '<IFRAME SRC=\"http://playerapi1.localhost:8750/video/demo03\" "
                "WIDTH=640>';\r\n"
                "embeds[3] = '<iframe src=\"http://slowform.localhost:8750/demo05/clip.html\" >';\r\n"),
            "Harbour Nights S1 E2",
            {"http://freeform1.localhost:8750/demo01", "http://playerapi1.localhost:8750/video/demo03",
             "http://slowform.localhost:8750/demo05/clip.html"}},
        PageCase{"window_open_wins_over_src",
                 EpisodePage("T",
                             "embeds[0] = '<img src=\"http://freeform2.localhost:8750/p.jpg\" "
                             "onclick=\"window.open(\"http://freeform2.localhost:8750/demo02\")\">';\r\n"),
                 "T",
                 {"http://freeform2.localhost:8750/demo02"}},
        PageCase{
            "upper_case_src_wins_over_lower_case",
            EpisodePage("T",
                        "embeds[0] = '<a src=\"http://a/\" SRC=\"http://packedpage.localhost:8750/demo04\" "
                        "x>';\r\n"),
            "T",
            {"http://packedpage.localhost:8750/demo04"}},
        PageCase{"duplicates_stay",
                 EpisodePage("T",
                             "embeds[0] = '<iframe src=\"http://freeform3.localhost:8750/demo07\" >';\r\n"
                             "embeds[1] = '<iframe src=\"http://freeform3.localhost:8750/demo07\" >';\r\n"),
                 "T",
                 {"http://freeform3.localhost:8750/demo07", "http://freeform3.localhost:8750/demo07"}},
        PageCase{"unprofiled_host_only",
                 EpisodePage("T", "embeds[0] = '<iframe src=\"http://other/x\" >';\r\n"),
                 "T",
                 {}},
        PageCase{
            "packed_form_2_is_no_filter_word",
            EpisodePage("T", "embeds[0] = '<iframe src=\"http://packedform2.localhost:8750/demo08\" >';\r\n"),
            "T",
            {}},
        PageCase{"known_host_without_any_address_marker",
                 EpisodePage("T", "embeds[0] = 'http://freeform1.localhost:8750/demo01';\r\n"),
                 "T",
                 {}},
        PageCase{
            "address_marker_without_end_gives_an_empty_entry",
            EpisodePage("T", "embeds[0] = '<iframe src=\"http://freeform1.localhost:8750/demo01\">';\r\n"),
            "T",
            {""}},
        PageCase{"declaration_before_first_item_is_skipped",
                 "<h3>T</h3><script>var embeds = 'http://freeform1.localhost:8750/demo01 src=\"http://a\" ';"
                 "</script>",
                 "T",
                 {}},
        PageCase{"no_embeds_block",
                 "<h3>Only A Title</h3><p>src=\"http://freeform1.localhost:8750/x\" </p>",
                 "Only A Title",
                 {}},
        PageCase{"block_without_script_end",
                 "<h3>T</h3><script>var embeds = new Array(); embeds[0] = '<iframe "
                 "src=\"http://freeform1.localhost:8750/demo01\" >';",
                 "T",
                 {}},
        PageCase{"title_without_end_and_empty_page", "", "", {}},
        PageCase{"single_byte_charset_bytes_pass_through",
                 EpisodePage("Caf\xE9 S\xE9rie",
                             "embeds[0] = '<iframe src=\"http://freeform1.localhost:8750/d\xE9mo\" >';"),
                 "Caf\xE9 S\xE9rie",
                 {"http://freeform1.localhost:8750/d\xE9mo"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Ten thousand entries in one block; the first and the last must keep their page order.
TEST(TopSeriesPages, TenThousandMirrorsKeepTheirOrder) {
  std::string embeds;
  for (int i = 0; i < 10000; ++i)
    embeds += "embeds[" + std::to_string(i) + "] = '<iframe src=\"http://freeform1.localhost:8750/m" +
              std::to_string(i) + "\" >';\r\n";
  const EpisodeMirrors got = ParseTopSeriesEpisode(EpisodePage("T", embeds), Words());
  ASSERT_EQ(got.addresses.size(), 10000u);
  EXPECT_EQ(got.addresses.front(), "http://freeform1.localhost:8750/m0");
  EXPECT_EQ(got.addresses.back(), "http://freeform1.localhost:8750/m9999");
}

// The callback's first answer is false: ++asked makes 1, and 1 < 1 fails. That single false stops
// the parse and sets abandoned, and asked staying at 1 shows the callback is not asked again.
TEST(TopSeriesPages, ANewerActionStopsTheParse) {
  int asked = 0;
  const EpisodeMirrors got =
      ParseTopSeriesEpisode(EpisodePage("T",
                                        "embeds[0] = '<iframe src=\"http://freeform1.localhost:8750/a\" >';"
                                        "embeds[1] = '<iframe src=\"http://freeform1.localhost:8750/b\" >';"),
                            Words(), [&] { return ++asked < 1; });
  EXPECT_TRUE(got.abandoned);
  EXPECT_EQ(asked, 1);
}

struct AddressCase {
  const char* what;
  std::string address;
  std::string code;
  std::string name;
};
void PrintTo(const AddressCase& row, std::ostream* os) { *os << row.what; }

class ShowEpisodeAddresses : public ::testing::TestWithParam<AddressCase> {};

// The code runs from the first "-" anywhere in the address to ".html". So a dash in the host pulls
// the path into the code, and a missing ".html" gives no code. The name is the episode part with
// underscores as spaces, capitalised, and it is empty when there is no dash.
TEST_P(ShowEpisodeAddresses, GiveCodeAndName) {
  EXPECT_EQ(ShowEpisodeCode(GetParam().address), GetParam().code);
  EXPECT_EQ(ShowEpisodeName(GetParam().address), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShowEpisodeAddresses,
    ::testing::Values(AddressCase{"plain", kIndex + "/episode/some_show_s2_e5-123456.html", "123456",
                                  "Some Show S2 E5"},
                      AddressCase{"already_capitalised", kIndex + "/episode/mAsH_iI-9.html", "9", "MAsH II"},
                      // The code starts after the first "-" anywhere in the address.
                      AddressCase{"dash_in_the_host", "http://www.series-index.localhost/episode/a_b-77.html",
                                  "index.localhost/episode/a_b-77", "A B"},
                      AddressCase{"no_dash", kIndex + "/episode/a_b.html", "", ""},
                      AddressCase{"no_html", kIndex + "/episode/a_b-77", "", "A B"}),
    [](const auto& info) { return std::string(info.param.what); });

struct AnswerCase {
  const char* what;
  std::string answer;
  Strings mirrors;
};
void PrintTo(const AnswerCase& row, std::ostream* os) { *os << row.what; }

// One piece of a link-list answer: the "linewrap" separator, the host in a div, then a link
// relative to the index, written "../" and closed by the quote before target.
std::string Piece(const std::string& host, const std::string& link) {
  return "\"linewrap\"<div class=\"host\">" + host + "</div><a href=\"../" + link +
         "\" target=\"_blank\">Watch</a>";
}

class ShowLinkAnswers : public ::testing::TestWithParam<AnswerCase> {};

// A piece is kept when its text holds a filter word. Its link runs from "../" to the quote before
// target and becomes kIndex plus "/" plus the link. A piece lacking that end counts as an empty
// link, and text before the first separator is never read.
TEST_P(ShowLinkAnswers, GiveTheSiteLinksOfKnownHosts) {
  EXPECT_EQ(ParseShowLinks(GetParam().answer, kIndex, Words()), GetParam().mirrors);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ShowLinkAnswers,
    ::testing::Values(
        AnswerCase{"two_known_one_unknown",
                   "{\"links\":" + Piece("freeform1.localhost:8750", "link/1001/1.html") +
                       Piece("elsewhere.example", "link/1001/2.html") +
                       Piece("configchain.localhost:8750", "link/1001/3.html") + "}",
                   {kIndex + "/link/1001/1.html", kIndex + "/link/1001/3.html"}},
        AnswerCase{"empty_link_still_counts", Piece("slowform.localhost:8750", ""), {kIndex + "/"}},
        AnswerCase{"link_without_end_counts_as_empty",
                   "\"linewrap\"freeform2.localhost:8750 <a href=\"../link/1/1.html\">",
                   {kIndex + "/"}},
        AnswerCase{"duplicates_stay",
                   Piece("freeform1.localhost:8750", "l/1") + Piece("freeform1.localhost:8750", "l/1"),
                   {kIndex + "/l/1", kIndex + "/l/1"}},
        AnswerCase{"text_before_the_first_separator_is_skipped",
                   "freeform1.localhost:8750 <a href=\"../l/0\" target=\"x\">",
                   {}},
        AnswerCase{"no_answer", "", {}},
        AnswerCase{"packed_form_2_dropped", Piece("packedform2.localhost:8750", "l/2"), {}}),
    [](const auto& info) { return std::string(info.param.what); });

// The first separator is followed by 50 MiB of filler (50u << 20 is 52,428,800 bytes) that names
// no host. That piece must be dropped without losing the 10,001 pieces behind it or their order.
TEST(ShowLinkAnswers, FiftyMegabytesAndTenThousandPieces) {
  std::string answer =
      "\"linewrap\"" + std::string(50u << 20, 'x') + Piece("freeform1.localhost:8750", "l/first");
  for (int i = 0; i < 10000; ++i) answer += Piece("freeform3.localhost:8750", "l/" + std::to_string(i));
  const Strings got = ParseShowLinks(answer, kIndex, Words());
  ASSERT_EQ(got.size(), 10001u);
  EXPECT_EQ(got[0], kIndex + "/l/first");
  EXPECT_EQ(got[10000], kIndex + "/l/9999");
}

// Records what the builders ask for and answers with fixed texts.
class FakeFetcher : public PageFetcher {
 public:
  // Texts handed back by GET and POST, whatever the address.
  std::string page, answer;
  // Returned by LastFailure, so a row can make a fetch report its own reason.
  FetchFailure failure = FetchFailure::None;
  // One line per request, naming method, address, POST fields and referer, so tests compare the
  // exact sequence.
  Strings calls;
  FetchFailure LastFailure() const override { return failure; }
  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    calls.push_back("GET " + url + " referer=" + referer);
    return page;
  }
  std::string PostWithReferer(const std::string& url, const Strings& fields,
                              const std::string& referer) override {
    std::string joined;
    for (const auto& f : fields) joined += "[" + f + "]";
    calls.push_back("POST " + url + " " + joined + " referer=" + referer);
    return answer;
  }
  std::string GetGatewayURL(const std::string&, const std::string&) override { return Unexpected(); }
  std::string GetRedirectLocation(const std::string&, const std::string&) override { return Unexpected(); }
  std::string PostURL(const std::string&, const Strings&) override { return Unexpected(); }

 private:
  // The other fetch methods record "unexpected", which breaks any exact comparison of calls, and
  // answer empty.
  std::string Unexpected() {
    calls.push_back("unexpected");
    return {};
  }
};

// The top-series builder reads the episode page with a single GET and an empty referer. It takes
// the title and the addresses from that page.
TEST(FetchMirrors, TopSeriesFetchesThePageWithoutReferer) {
  FakeFetcher fetcher;
  fetcher.page = EpisodePage("Harbour Nights S1 E1",
                             "embeds[0] = '<iframe src=\"http://freeform1.localhost:8750/demo01\" >';");
  const std::string episode = "http://www.topseries.localhost:8750/episode/harbour-nights/1/1";
  const EpisodeMirrors got = FetchTopSeriesMirrors(fetcher, episode, Words());
  EXPECT_EQ(fetcher.calls, Strings{"GET " + episode + " referer="});
  EXPECT_EQ(got.title, "Harbour Nights S1 E1");
  EXPECT_EQ(got.addresses, Strings{"http://freeform1.localhost:8750/demo01"});
}

// The show builder never fetches the episode page. It takes the code from the address and POSTs q
// and domain=all to getlinks.php under the index base, with the episode as referer. It names the
// episode from its address, since the answer holds no title.
TEST(FetchMirrors, ShowsPostTheCodeWithTheEpisodeAsReferer) {
  FakeFetcher fetcher;
  fetcher.answer = Piece("freeform1.localhost:8750", "link/123456/1.html");
  const std::string episode = kIndex + "/episode/some_show_s2_e5-123456.html";
  const EpisodeMirrors got = FetchShowMirrors(fetcher, episode, kIndex, Words());
  EXPECT_EQ(fetcher.calls,
            Strings{"POST " + kIndex + "/getlinks.php [q=123456][domain=all] referer=" + episode});
  EXPECT_EQ(got.title, "Some Show S2 E5");
  EXPECT_EQ(got.addresses, Strings{kIndex + "/link/123456/1.html"});
  EXPECT_FALSE(got.abandoned);
}

// The fetcher's page and answer both name a known host. So the empty lists here come from the
// callback's false, not from the texts.
TEST(FetchMirrors, ANewerActionDuringTheFetchAbandonsTheBuild) {
  FakeFetcher fetcher;
  fetcher.answer = Piece("freeform1.localhost:8750", "l/1");
  fetcher.page = EpisodePage("T", "embeds[0] = '<iframe src=\"http://freeform1.localhost:8750/a\" >';");
  const auto newer = [] { return false; };
  const EpisodeMirrors show = FetchShowMirrors(fetcher, kIndex + "/episode/a-1.html", kIndex, Words(), newer);
  EXPECT_TRUE(show.abandoned);
  EXPECT_TRUE(show.addresses.empty());
  const EpisodeMirrors top = FetchTopSeriesMirrors(fetcher, "http://t/episode/a", Words(), newer);
  EXPECT_TRUE(top.abandoned);
  EXPECT_TRUE(top.addresses.empty());
}

// Why an episode brought nothing: the fetch's own reason first, then an empty
// or unreadable answer; a page or list that was read but names no known
// host is no failure (nothing to play).
struct EpisodeFailureRow {
  const char* name;
  FetchFailure fetch;
  std::string text;
  // Expected failure of each builder. None with no addresses means the text was read but names no
  // known host.
  FetchFailure topSeries;
  FetchFailure shows;
};

TEST(FetchMirrors, SayWhyAnEpisodeBroughtNothing) {
  const std::string unknownHost = "embeds[0] = '<iframe src=\"http://elsewhere.localhost/x\" >';";
  const EpisodeFailureRow rows[] = {
      {"FetchFailed", FetchFailure::ServerError, "", FetchFailure::ServerError, FetchFailure::ServerError},
      {"Empty", FetchFailure::None, "", FetchFailure::Empty, FetchFailure::Empty},
      {"Garbage", FetchFailure::None, "\x13\x88garbage\x01", FetchFailure::NotUnderstood,
       FetchFailure::NotUnderstood},
      {"ReadWithoutKnownHosts", FetchFailure::None, EpisodePage("T", unknownHost), FetchFailure::None,
       FetchFailure::NotUnderstood},
      {"LinkListWithoutLinks", FetchFailure::None, "{\"code\":\"1\",\"html\":\"\"}\r\n",
       FetchFailure::NotUnderstood, FetchFailure::None},
  };
  for (const EpisodeFailureRow& row : rows) {
    FakeFetcher fetcher;
    // Both builders get the same text, one as a GET page and one as a POST answer, so each row
    // shows how each kind reads it. An episode page is understood only by the top-series builder,
    // and a link list only by the show builder.
    fetcher.page = fetcher.answer = row.text;
    fetcher.failure = row.fetch;
    const EpisodeMirrors top =
        FetchTopSeriesMirrors(fetcher, "http://www.topseries.localhost:8750/episode/a/1/1", Words());
    EXPECT_TRUE(top.addresses.empty()) << row.name;
    EXPECT_EQ(top.failure, row.topSeries) << row.name;
    const EpisodeMirrors shows = FetchShowMirrors(
        fetcher, "http://www.seriesindex.localhost:8750/episode/a_b-1.html", "http://s", Words());
    EXPECT_TRUE(shows.addresses.empty()) << row.name;
    EXPECT_EQ(shows.failure, row.shows) << row.name;
  }
}

}  // namespace
}  // namespace flickvane
