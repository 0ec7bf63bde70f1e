/*
 * Checks the texts built for each series list: its address, loading text, window caption and share
 * text. Also covers trimming of search text, episode captions and share texts, and
 * JudgeListingPage, which sorts a page summary into a FetchFailure.
 */
#include "series/series_lists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace flickvane {
namespace {

// Base addresses passed to SeriesListAddress. MajorSeries builds on kTop, and the other lists
// build on kIndex.
const std::string kTop = "http://www.topseries.localhost:8750";
const std::string kIndex = "http://www.seriesindex.localhost:8750";
const std::string kHome = "http://www.flickvane.localhost:8750/index.html";

struct ListCase {
  const char* what;
  SeriesList list;
  std::string search;
  std::string address;
  std::string waitText;
  std::string caption;
  std::string shareText;
};
void PrintTo(const ListCase& row, std::ostream* os) { *os << row.what; }

class SeriesListTexts : public ::testing::TestWithParam<ListCase> {};

TEST_P(SeriesListTexts, AddressWaitTextCaptionAndShareText) {
  const ListCase& c = GetParam();
  EXPECT_EQ(SeriesListAddress(c.list, kTop, kIndex, c.search), c.address);
  EXPECT_EQ(SeriesListWaitText(c.list), c.waitText);
  EXPECT_EQ(SeriesListCaption(c.list, "Watching"), c.caption);
  EXPECT_EQ(SeriesListShareText(c.list, "Watching", kHome), c.shareText);
}

// The search rows show the text trimmed and then put into one path segment. Spaces stay as they
// are, while &, ?, /, #, % and double quotes are percent-encoded, so a/b?c gives a%2Fb%3Fc. UTF-8
// bytes are encoded one by one, and a search has no caption or share text.
INSTANTIATE_TEST_SUITE_P(
    Lists, SeriesListTexts,
    ::testing::Values(
        ListCase{"major_series", SeriesList::MajorSeries, "", kTop + "/tv-shows", "Loading TV Series",
                 "Flickvane - Watching TOP TV Series",
                 "Watching TOP TV Series with Flickvane, http://www.flickvane.localhost:8750/index.html"},
        ListCase{"latest_shows", SeriesList::LatestShows, "", kIndex + "/latest", "Loading TV Shows",
                 "Flickvane - Watching TV Shows",
                 "Watching TV Shows with Flickvane, http://www.flickvane.localhost:8750/index.html"},
        ListCase{"search_keeps_spaces", SeriesList::Search, "  the  night shift & co?\t\r\n",
                 kIndex + "/search/the  night shift %26 co%3F", "Seaching TV Shows", "", ""},
        ListCase{"search_is_one_path_segment", SeriesList::Search, "a/b?c#d%20\"e\"",
                 kIndex + "/search/a%2Fb%3Fc%23d%2520%22e%22", "Seaching TV Shows", "", ""},
        ListCase{"search_encodes_utf8", SeriesList::Search, "caf\xC3\xA9 50%",
                 kIndex + "/search/caf%C3%A9 50%25", "Seaching TV Shows", "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Only leading and trailing spaces and control characters are removed; inner blanks and bytes
// above 0x7f stay.
TEST(SearchText, TrimsSpacesAndControlCharactersOnly) {
  EXPECT_EQ(TrimSearchText(" \t\x01 a b \x1f "), "a b");
  EXPECT_EQ(TrimSearchText("   "), "");
  EXPECT_EQ(TrimSearchText(""), "");
  EXPECT_EQ(TrimSearchText("caf\xC3\xA9"), "caf\xC3\xA9");
}

// The first argument is the leading word ("Watching", "Regarder"), followed by the episode title.
// The share text ends with the home address.
TEST(EpisodeTexts, CaptionAndShareTextNameTheEpisode) {
  EXPECT_EQ(EpisodeCaption("Watching", "Some Show S2 E5"), "Flickvane - Watching Some Show S2 E5");
  EXPECT_EQ(EpisodeShareText("Regarder", "Harbour Nights", kHome),
            "Regarder Harbour Nights with Flickvane, http://www.flickvane.localhost:8750/index.html");
}

}  // namespace
}  // namespace flickvane

namespace flickvane {
namespace {

struct ListingPageCase {
  const char* name;
  const char* summary;  // as the page reports it: elements, own links, text
  FetchFailure expected;
};

// All zeros gives Empty. No own links alongside some text gives NotUnderstood, as with 3120 0
// 4800000 and 0 0 52. A summary with links, an empty summary or one that is not numbers gives
// None.
const ListingPageCase kListingPages[] = {
    {"ListingWithEpisodes", "412 57 9300", FetchFailure::None},
    {"SearchThatFoundNothingKeepsTheMenu", "14 4 120", FetchFailure::None},
    {"EmptyBody", "0 0 0", FetchFailure::Empty},
    {"RandomBytes", "3120 0 4800000", FetchFailure::NotUnderstood},
    {"PlainTextWithoutLinks", "0 0 52", FetchFailure::NotUnderstood},
    {"NoAnswerFromThePage", "", FetchFailure::None},
    {"UnreadableSummary", "a b c", FetchFailure::None},
};

class ListingPages : public ::testing::TestWithParam<ListingPageCase> {};

TEST_P(ListingPages, OnlyAnEmptyOrLinklessPageIsNotTheListing) {
  EXPECT_EQ(JudgeListingPage(GetParam().summary), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Summaries, ListingPages, ::testing::ValuesIn(kListingPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
