/*
 * Tests the movie album code. ParseMovieAlbum turns the video network's album answer into named
 * entries whose page addresses point at the mobile site. MovieAlbumURL, MovieAlbumFields and
 * GroupForSource build the album request, and the sort helpers order the list lines. Helpers here
 * build answers in the network's entry format. Parameterised cases cover title cleaning and what
 * counts as an entry, and limit tests cover item count, name length, very large answers and caller
 * cancellation.
 */
#include "catalogue/movie_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace flickvane {
namespace {

// Page addresses are this base, then "/video", then the group with its minus sign, "_" and the id:
// group "-1" and id "42" give kMobile + "/video-1_42".
const std::string kMobile = "http://m.videonet.test";

// One album entry as the video network writes it.
std::string Entry(const std::string& group, const std::string& id, const std::string& title) {
  // The fields are group, id, quoted image address, quoted title, then three more values; the
  // title is the fourth field.
  return "[" + group + "," + id + ",'http://img.test/" + id + ".jpg','" + title + "',120,'',0]";
}

std::string Album(const std::vector<std::string>& entries) {
  // Wraps the entries in the framing a real answer carries: a header split by <!> marks, then an
  // object whose "all" array holds the entries.
  std::string answer = "<!--12345<!>al_video.php<!>{\"all\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) answer += (i ? "," : "") + entries[i];
  return answer + "],\"count\":1}";
}

using Listed = std::vector<std::pair<std::string, std::string>>;

// Keeps only the name and page address of each parsed entry so cases can compare plain pairs.
Listed Parse(const std::string& answer, const std::string& group) {
  Listed out;
  for (const auto& e : ParseMovieAlbum(answer, group, kMobile)) out.emplace_back(e.name, e.pageAddress);
  return out;
}

struct AlbumCase {
  const char* what;
  std::string answer;
  std::string group;
  Listed expected;
};
// Test listings name the row, not its bytes.
void PrintTo(const AlbumCase& row, std::ostream* os) { *os << row.what; }

class AlbumParser : public ::testing::TestWithParam<AlbumCase> {};

TEST_P(AlbumParser, ListsTheEntries) {
  const AlbumCase& c = GetParam();
  EXPECT_EQ(Parse(c.answer, c.group), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlbumParser,
    ::testing::Values(
        AlbumCase{"the example entry",
                  "{[-1,42,'x.jpg','Some title',7,'']}",
                  "-1",
                  {{"Some title", kMobile + "/video-1_42"}}},
        AlbumCase{"answer order kept",
                  Album({Entry("-5", "2", "Zulu"), Entry("-5", "1", "alpha")}),
                  "-5",
                  {{"Zulu", kMobile + "/video-5_2"}, {"alpha", kMobile + "/video-5_1"}}},
        AlbumCase{"entities deleted, not decoded",
                  Album({Entry("-1", "7", "Tom &quot;Bud&quot; &#39;70")}),
                  "-1",
                  {{"Tom Bud 70", kMobile + "/video-1_7"}}},
        AlbumCase{
            "every listed entity and the slash-blank",
            Album({Entry("-1", "8", "A&#92;B&#092;C&#33;D&#9650;E&#9660;F&#9616;G&#9728;H&#4326;I/ J")}),
            "-1",
            {{"ABCDEFGHIJ", kMobile + "/video-1_8"}}},
        AlbumCase{"a ?? title is dropped, ??? keeps one ?",
                  Album({Entry("-1", "1", "??"), Entry("-1", "2", "???")}),
                  "-1",
                  {{"?", kMobile + "/video-1_2"}}},
        AlbumCase{"a trailing entity leaves no trailing blank",
                  Album({Entry("-1", "3", "Movie &#9650;")}),
                  "-1",
                  {{"Movie", kMobile + "/video-1_3"}}},
        AlbumCase{"blanks around the title",
                  Album({Entry("-1", "4", "  Padded  ")}),
                  "-1",
                  {{"Padded", kMobile + "/video-1_4"}}},
        AlbumCase{"the title ends at an @",
                  Album({Entry("-1", "5", "Mail@home")}),
                  "-1",
                  {{"Mail", kMobile + "/video-1_5"}}},
        AlbumCase{"UTF-8 titles stay as they are",
                  Album({Entry("-1", "6", "Amélie à Paris")}),
                  "-1",
                  {{"Amélie à Paris", kMobile + "/video-1_6"}}},
        AlbumCase{"an empty title adds nothing",
                  Album({Entry("-1", "1", ""), Entry("-1", "2", "Two")}),
                  "-1",
                  {{"Two", kMobile + "/video-1_2"}}},
        AlbumCase{"items of fewer than three fields add nothing",
                  "{[-1,1][-1,2,'only'" + Entry("-1", "3", "Three"),
                  "-1",
                  {{"Three", kMobile + "/video-1_3"}}},
        AlbumCase{"entries of another group are not entries", Album({Entry("-2", "1", "Other")}), "-1", {}},
        AlbumCase{"entries before the first brace are ignored",
                  Entry("-1", "1", "Before") + "{" + Entry("-1", "2", "After"),
                  "-1",
                  {{"After", kMobile + "/video-1_2"}}},
        AlbumCase{"an end mark $@$ ends the album",
                  "{" + Entry("-1", "1", "Kept") + "$@$" + Entry("-1", "2", "Cut"),
                  "-1",
                  {{"Kept", kMobile + "/video-1_1"}}},
        AlbumCase{"no brace at all", Entry("-1", "1", "Lost"), "-1", {}},
        AlbumCase{"empty answer", "", "-1", {}},
        AlbumCase{"an error page", "<html><body>502 Bad Gateway</body></html>", "-1", {}},
        AlbumCase{"a brace but no entries", "{\"error\":\"access denied\"}", "-1", {}}));

// From 300 entries only the first 254 are kept, in answer order.
TEST(AlbumParserLimits, KeepsTheFirst254Items) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 300; ++i)
    entries.push_back(Entry("-1", std::to_string(i), "Movie " + std::to_string(i)));
  const auto listed = Parse(Album(entries), "-1");
  ASSERT_EQ(listed.size(), 254u);
  EXPECT_EQ(listed.front().first, "Movie 1");
  EXPECT_EQ(listed.back(), (std::pair<std::string, std::string>{"Movie 254", kMobile + "/video-1_254"}));
}

TEST(AlbumParserLimits, ItemsWithoutNameCountTowardsTheLimit) {
  std::vector<std::string> entries{Entry("-1", "0", "??")};
  for (int i = 1; i <= 300; ++i) entries.push_back(Entry("-1", std::to_string(i), "M" + std::to_string(i)));
  const auto listed = Parse(Album(entries), "-1");
  ASSERT_EQ(listed.size(), 253u);
  EXPECT_EQ(listed.back().first, "M253");
}

// Names are cut at 255 characters: 255 bytes for ASCII, and 510 bytes for the two-byte "é".
TEST(AlbumParserLimits, NamesKeepTheir255FirstCharacters) {
  const std::string ascii(300, 'a');
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "é";
  const auto listed = Parse(Album({Entry("-1", "1", ascii), Entry("-1", "2", accented)}), "-1");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].first, std::string(255, 'a'));
  // Characters, not bytes: no UTF-8 sequence is cut in two.
  EXPECT_EQ(listed[1].first.size(), 255u * 2);
  EXPECT_EQ(listed[1].first.substr(0, 2), "é");
}

// A brace followed by 50 MB of noise gives nothing. 50 MB of repeated entries is still capped at
// 254.
TEST(AlbumParserLimits, HugeAnswersParseWithoutTrouble) {
  // 50 MB without a single entry, then 50 MB made of entries.
  std::string noise = "{" + std::string(50u << 20, 'x');
  EXPECT_TRUE(Parse(noise, "-1").empty());
  std::string album = "{";
  const std::string one = Entry("-1", "9", "Same");
  while (album.size() < (50u << 20)) album += one;
  EXPECT_EQ(Parse(album, "-1").size(), 254u);
}

TEST(AlbumParserLimits, StopsWhenTheCallerSaysSo) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 10; ++i) entries.push_back(Entry("-1", std::to_string(i), "M" + std::to_string(i)));
  int items = 0;
  // The callback is asked once per item. Here it answers true twice and false on the third call.
  // The item on which it first answers false is still listed, and no further call is made.
  const auto listed = ParseMovieAlbum(Album(entries), "-1", kMobile, [&] { return ++items < 3; });
  EXPECT_EQ(items, 3);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed.back().name, "M3");
}

TEST(MovieAlbumRequest, SendsTheGroupOfTheChosenSource) {
  // The album address is the base plus "/al_video.php". The body joins act, al and the oid group
  // with "&".
  EXPECT_EQ(MovieAlbumURL("http://videonet.test"), "http://videonet.test/al_video.php");
  const auto fields = MovieAlbumFields(GroupForSource(1));
  std::string body;
  for (const auto& f : fields) body += (body.empty() ? "" : "&") + f;
  EXPECT_EQ(body, "act=load_videos_silent&al=1&oid=-36346468");
  // Each source maps to its group as a negative-number string; source 1 is the group sent in the
  // body above.
  EXPECT_EQ(GroupForSource(0), "-27153864");
  EXPECT_EQ(GroupForSource(5), "-10320864");
  EXPECT_EQ(std::string(kMovieSources[0].caption), "Source 1 - High Quality ");
}

// Index 0 is Name order and index 1 is LatestAdded, which keeps answer order. Name order folds
// case and keeps ties in answer order, so "apple" (u3) stays before "Apple" (u4).
TEST(MovieSortOrders, NameSortsWithoutRegardToCaseLatestAddedKeepsTheAnswer) {
  const std::vector<Tmovie_channel> entries{
      {"banana", "u1"}, {"Cherry", "u2"}, {"apple", "u3"}, {"Apple", "u4"}, {"Élan", "u5"}};
  EXPECT_EQ(SortOrderForIndex(0), MovieSortOrder::Name);
  EXPECT_EQ(SortOrderForIndex(1), MovieSortOrder::LatestAdded);
  EXPECT_EQ(MovieListLines(entries, MovieSortOrder::LatestAdded),
            (std::vector<std::string>{"banana", "Cherry", "apple", "Apple", "Élan"}));
  EXPECT_EQ(MovieListLines(entries, MovieSortOrder::Name),
            (std::vector<std::string>{"apple", "Apple", "banana", "Cherry", "Élan"}));
  const auto sorted = SortedMovieEntries(entries, MovieSortOrder::Name);
  EXPECT_EQ(sorted[0].pageAddress, "u3");
  EXPECT_EQ(sorted[1].pageAddress, "u4");
}

// "Name" is the order a reader expects in any script, not the order of bytes.
TEST(MovieSortOrders, NameOrderIsLocaleAwareAndIgnoresCaseInEveryScript) {
  struct Case {
    const char* name;
    std::vector<std::string> answer;  // answer order
    std::vector<std::string> lines;   // "Name" order
  };
  // Ties are broken by accent and then by answer order: "Evasion" sorts before "Évasion", and both
  // sort before "Ever". Case never decides, in Latin or Cyrillic.
  const std::vector<Case> cases = {
      {"accented capital among plain letters",
       {"Zebra Crossing", "\xc3\x89vasion", "Apple"},
       {"Apple", "\xc3\x89vasion", "Zebra Crossing"}},
      {"accent only tells otherwise equal titles apart",
       {"\xc3\x89vasion", "Evasion", "Ever"},
       {"Evasion", "\xc3\x89vasion", "Ever"}},
      // "Борис", "аист", "Вода", "берег": upper and lower case fold together.
      {"cyrillic case folded",
       {"\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81", "\xd0\xb0\xd0\xb8\xd1\x81\xd1\x82",
        "\xd0\x92\xd0\xbe\xd0\xb4\xd0\xb0", "\xd0\xb1\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb3"},
       {"\xd0\xb0\xd0\xb8\xd1\x81\xd1\x82", "\xd0\xb1\xd0\xb5\xd1\x80\xd0\xb5\xd0\xb3",
        "\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81", "\xd0\x92\xd0\xbe\xd0\xb4\xd0\xb0"}},
      {"ascii case ignored, equal titles keep the answer order",
       {"the River", "The river", "THE ARK"},
       {"THE ARK", "the River", "The river"}},
  };
  for (const auto& c : cases) {
    std::vector<Tmovie_channel> entries;
    for (const auto& title : c.answer) entries.push_back({title, "u"});
    EXPECT_EQ(MovieListLines(entries, MovieSortOrder::Name), c.lines) << c.name;
  }
}

}  // namespace
}  // namespace flickvane
