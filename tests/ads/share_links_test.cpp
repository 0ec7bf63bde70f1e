/*
 * Tests that ShareAddress puts together each share service's address from the configured sites and
 * the share text exactly as given, with no encoding and no length cap, and that SocialPageAddress
 * returns the configured social page. The parameterized cases cover the share text in each state
 * the window sets, plus text with query characters and an empty text. A default SiteConfig
 * supplies the localhost addresses that the expected strings spell out.
 */
#include "ads/share_links.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace flickvane {
namespace {

// The share text in each of its states, as the window sets it.
const std::string kAtStart = "Watching latest Movies and TV Series with Flickvane http://www.flickvane.localhost:8750/";
const std::string kSeriesList = "Watching TOP TV Series with Flickvane, http://www.flickvane.localhost:8750/";
const std::string kEpisode =
    "Watching Harbour Lights S01E02 with Flickvane, http://www.flickvane.localhost:8750/";
// The translated text holds non-ASCII UTF-8 bytes, which must pass through byte for byte rather
// than being percent-encoded.
const std::string kMovie = "Regarder Caf\xC3\xA9 Lumi\xC3\xA8re with Flickvane, http://www.flickvane.localhost:8750/";

struct ShareCase {
  const char* name;
  ShareService service;
  std::string text;
  std::string address;
};
// Lets test output name a failing case by its name field instead of printing the raw struct.
void PrintTo(const ShareCase& row, std::ostream* os) { *os << row.name; }

class ShareAddressTest : public ::testing::TestWithParam<ShareCase> {};

// Each case pairs a service and a text with the whole address expected, so any change in the fixed
// parts or the separators fails.
TEST_P(ShareAddressTest, IsBuiltFromTheFixedPartsAndTheTextAsItIs) {
  EXPECT_EQ(ShareAddress(GetParam().service, SiteConfig{}, GetParam().text), GetParam().address);
}

// The last lambda turns each case's name into the test name. The query-character case shows "&",
// "#" and "%" going in as typed, and the empty case still ends with the service's text parameter
// and nothing after it.
INSTANTIATE_TEST_SUITE_P(
    States, ShareAddressTest,
    ::testing::Values(
        ShareCase{"FacebookAtStart", ShareService::Facebook, kAtStart,
                  "http://www.facebook.localhost:8750/share.php?u=http://www.flickvane.localhost:8750/share.html&t="
                  "Watching latest Movies and TV Series with Flickvane http://www.flickvane.localhost:8750/"},
        ShareCase{"TwitterAfterSeriesList", ShareService::Twitter, kSeriesList,
                  "http://twitter.localhost:8750/home?status=Watching TOP TV Series with Flickvane, "
                  "http://www.flickvane.localhost:8750/"},
        ShareCase{"DiggAfterEpisode", ShareService::Digg, kEpisode,
                  "http://digg.localhost:8750/submit?url=http://www.flickvane.localhost:8750/share.html&amp;"
                  "title=Watching Harbour Lights S01E02 with Flickvane, http://www.flickvane.localhost:8750/"},
        ShareCase{"StumbleUponAfterTranslatedMovie", ShareService::StumbleUpon, kMovie,
                  "http://www.stumbleupon.localhost:8750/submit?url=http://www.flickvane.localhost:8750/"
                  "share.html&amp;title=Regarder Caf\xC3\xA9 Lumi\xC3\xA8re with Flickvane, "
                  "http://www.flickvane.localhost:8750/"},
        ShareCase{"TextWithQueryCharactersGoesInUnencoded", ShareService::Twitter, "a&b=c #1 100%",
                  "http://twitter.localhost:8750/home?status=a&b=c #1 100%"},
        ShareCase{"EmptyText", ShareService::Facebook, "",
                  "http://www.facebook.localhost:8750/share.php?u=http://www.flickvane.localhost:8750/"
                  "share.html&t="}),
    [](const auto& info) { return std::string(info.param.name); });

// Both halves of the built address come from SiteConfig: the service base and the product share
// page after "u=".
TEST(ShareLinks, ConfiguredServiceAddressesAreUsed) {
  SiteConfig sites;
  sites.FacebookURL = "https://fb.example";
  sites.ProductSharePage = "https://flickvane.example/s";
  sites.ProductSocialPage = "https://fb.example/flickvane";
  EXPECT_EQ(ShareAddress(ShareService::Facebook, sites, "x"), "https://fb.example/share.php?u=https://flickvane.example/s&t=x");
  EXPECT_EQ(SocialPageAddress(sites), "https://fb.example/flickvane");
}

// A 10000-character text is appended whole, so no truncation applies at this length.
TEST(ShareLinks, TenThousandCharacterTextIsKeptWhole) {
  const std::string text(10000, 'w');
  EXPECT_EQ(ShareAddress(ShareService::Twitter, SiteConfig{}, text), "http://twitter.localhost:8750/home?status=" + text);
}

}  // namespace
}  // namespace flickvane
