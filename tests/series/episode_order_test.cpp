/*
 * Tests how the player finds the next episode from a listing page's links. EpisodeAfter takes the
 * page's link addresses in page order, the playing episode and the NavigationFragments for the
 * sites. It returns the next distinct episode link, or nullopt. EpisodeGroupOf sorts a single
 * address into one of the two sites' episode groups. SplitLinkLines turns newline-separated text
 * into the address list. The fragments are built once from a default SiteConfig and shared by all
 * tests.
 */
#include "series/episode_order.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "net/sites.h"
#include "player/navigation_rules.h"

namespace flickvane {
namespace {

// A function-local static, built on first use and reused by every row afterwards.
const NavigationFragments& Fragments() {
  static const NavigationFragments f = NavigationFragmentsFrom(SiteConfig{});
  return f;
}

const std::string kTop = "http://www.topseries.localhost:8750";
const std::string kIndex = "http://www.seriesindex.localhost:8750";
// Top-series episodes use /episode/<show>/<season>/<episode> paths, while series-index episodes
// (kShow1 to kShow3) end in an .html name with a number.
const std::string kTop1 = kTop + "/episode/lantern-bay/1/1";
const std::string kTop2 = kTop + "/episode/lantern-bay/1/2";
const std::string kTop3 = kTop + "/episode/lantern-bay/1/3";
const std::string kShow1 = kIndex + "/episode/lantern_bay_s1_e1-100801.html";
const std::string kShow2 = kIndex + "/episode/lantern_bay_s1_e2-100802.html";
const std::string kShow3 = kIndex + "/episode/lantern_bay_s1_e3-100803.html";

// A top-series listing as its document holds it: the site's own menu links
// around the episodes, each episode linked from its picture and its title.
const std::vector<std::string> kTopListing = {
    kTop + "/",         kTop + "/tv-shows", kTop1, kTop1, "javascript:void(0)", kTop2,
    kTop + "/schedule", kTop2,              kTop3, kTop + "/login"};
// A series index listing with the request page, a feed and an ad between.
const std::vector<std::string> kShowListing = {
    kIndex + "/episode/tv_requests", kShow1, "http://ads.localhost:8750/click?id=3", kShow2,
    "http://feeds.seriesindex.localhost:8750/rss/latest.xml", kShow3};

// In each row, next holds the expected following episode, and nullopt means there is none.
struct OrderCase {
  const char* what;
  std::vector<std::string> links;
  std::string episode;
  std::optional<std::string> next;
};
// Makes gtest show the row's description instead of a dump of its bytes.
void PrintTo(const OrderCase& row, std::ostream* os) { *os << row.what; }

class EpisodeOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EpisodeOrder, TheEpisodeAfterInTheListing) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(EpisodeAfter(c.links, c.episode, Fragments()), c.next) << c.what;
}

// Tracing the first listing: kTop2 first appears at index 5, and the links after it are the
// schedule page, a repeat of kTop2 and then kTop3. So non-episode links and repeats of the playing
// episode are skipped and kTop3 is returned. Each episode keeps the place of its first link, and a
// "#..." part is ignored on both the playing episode and the links. The next episode may belong to
// the other site.
INSTANTIATE_TEST_SUITE_P(
    Rows, EpisodeOrder,
    ::testing::Values(
        OrderCase{"first of the top series", kTopListing, kTop1, kTop2},
        OrderCase{"middle of the top series, linked twice", kTopListing, kTop2, kTop3},
        OrderCase{"last of the top series", kTopListing, kTop3, std::nullopt},
        OrderCase{"first of the shows, past the request page", kShowListing, kShow1, kShow2},
        OrderCase{"middle of the shows, past an ad and a feed", kShowListing, kShow2, kShow3},
        OrderCase{"last of the shows", kShowListing, kShow3, std::nullopt},
        OrderCase{"an episode the listing does not link", kTopListing, kTop + "/episode/other/2/9",
                  std::nullopt},
        OrderCase{"an episode of the other site", kTopListing, kShow1, std::nullopt},
        OrderCase{"an empty listing", {}, kTop1, std::nullopt},
        OrderCase{"a listing of one episode", {kTop1}, kTop1, std::nullopt},
        // A later repeat (a "featured" box at the foot) keeps the first place,
        // so the order never runs back.
        OrderCase{"an episode repeated further down", {kTop1, kTop2, kTop1, kTop3}, kTop2, kTop3},
        OrderCase{"the repeated episode itself", {kTop1, kTop2, kTop1, kTop3}, kTop1, kTop2},
        OrderCase{"a link with a place on the page is the same episode",
                  {kTop1, kTop1 + "#comments", kTop2}, kTop1, kTop2},
        OrderCase{"the playing episode came with a place on the page", {kTop1, kTop2}, kTop1 + "#comments",
                  kTop2},
        OrderCase{"episodes of both sites in one page keep page order", {kShow1, kTop1, kShow2}, kTop1,
                  kShow2}));

// On the right host, a menu page or the request page under /episode is not an episode. An
// episode-shaped path on an unknown host isn't one either.
TEST(EpisodeGroup, EpisodeLinksOfEachSiteAndNothingElse) {
  EXPECT_EQ(EpisodeGroupOf(kTop2, Fragments()), SeriesGroup::TopSeries);
  EXPECT_EQ(EpisodeGroupOf(kShow2, Fragments()), SeriesGroup::Shows);
  EXPECT_EQ(EpisodeGroupOf(kTop + "/tv-shows", Fragments()), std::nullopt);
  EXPECT_EQ(EpisodeGroupOf(kIndex + "/episode/tv_requests", Fragments()), std::nullopt);
  EXPECT_EQ(EpisodeGroupOf("http://elsewhere.localhost:8750/episode/x/1/1", Fragments()), std::nullopt);
}

// Blank lines are dropped, line ends may be "\n" or "\r\n", and a final newline adds no empty
// entry.
TEST(EpisodeLinkLines, OneAddressALineWithoutBlankLines) {
  EXPECT_EQ(SplitLinkLines(kTop1 + "\n" + kTop2 + "\r\n\n" + kTop3 + "\n"),
            (std::vector<std::string>{kTop1, kTop2, kTop3}));
  EXPECT_TRUE(SplitLinkLines("").empty());
}

}  // namespace
}  // namespace flickvane
