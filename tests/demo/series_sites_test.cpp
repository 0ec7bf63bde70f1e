// The two series sites of the demo server, read the way the program reads
// them: the product's own fetch operations and mirror list parsers over HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_sites.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "series/file_host_resolvers.h"
#include "series/mirror_lists.h"

namespace flickvane::demo {
namespace {

using Strings = std::vector<std::string>;

// One demo server is shared by the suite. UseSites points the product's site table at its port, so
// fetchers, filters and resolvers build and accept these local host addresses.
class SeriesSitesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sites_ = new DemoSites();
    port_ = sites_->Start(0);
    ASSERT_GT(port_, 0);
    UseSites(DemoSitesForPort(port_));
  }
  static void TearDownTestSuite() {
    delete sites_;
    sites_ = nullptr;
  }

  // Port as text, used to build the absolute site URLs below.
  static std::string P() { return std::to_string(port_); }
  static std::string Top() { return "http://www.topseries.localhost:" + P(); }
  static std::string Index() { return "http://www.seriesindex.localhost:" + P(); }
  static std::string Host(const std::string& name) { return "http://" + name + ".localhost:" + P(); }

  // A request sent to 127.0.0.1 as if to host.
  httplib::Result Get(const std::string& host, const std::string& path, httplib::Headers headers = {}) {
    httplib::Client client("127.0.0.1", port_);
    headers.emplace("Host", host + ":" + P());
    return client.Get(path.c_str(), headers);
  }
  // The links request as a form POST to the index site; the caller decides whether Cookie and
  // Referer are sent.
  httplib::Result PostLinks(const std::string& body, httplib::Headers headers) {
    httplib::Client client("127.0.0.1", port_);
    headers.emplace("Host", "www.seriesindex.localhost:" + P());
    return client.Post("/getlinks.php", headers, body, "application/x-www-form-urlencoded");
  }

  static DemoSites* sites_;
  static int port_;
};

DemoSites* SeriesSitesTest::sites_ = nullptr;
int SeriesSitesTest::port_ = 0;

TEST_F(SeriesSitesTest, TopSeriesListingLooksLikeASeriesSiteAndLinksEpisodes) {
  auto res = Get("www.topseries.localhost", "/tv-shows");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  for (const char* part :
       {"class=\"navbar navbar-fixed-top\"><div class=\"container\">", "class=\"tt\"", "<span>",
        "class=\"footer-line-wrapper\"", "class=\"popup_login\"", "class=\"fb-root\"", "class=\"bottom-bar\"",
        "class=\"fb_edge_widget_with_comment\""})
    EXPECT_NE(res->body.find(part), std::string::npos) << part;
  // Episode links are absolute and carry the port, so the program can follow them straight back to
  // this server.
  EXPECT_NE(res->body.find("href=\"" + Top() + "/episode/harbour-nights/1/1\""), std::string::npos);
}

TEST_F(SeriesSitesTest, TopSeriesEpisodesGiveTheirTitleAndProfiledMirrors) {
  struct Row {
    std::string path, title;
    Strings mirrors;
  };
  // Expected title and mirror addresses per episode, in page order after filtering; an episode may
  // have no usable mirror at all.
  const std::vector<Row> rows{
      {"/episode/harbour-nights/1/1",
       "Harbour Nights - Season 1, Episode 1: The Lamp",
       // The unknown host is left out; the pop-up link wins over its image; the duplicate stays.
       {Host("freeform1") + "/demo01", Host("playerapi1") + "/video/demo03", Host("packedpage") + "/demo04",
        Host("freeform1") + "/demo01"}},
      {"/episode/harbour-nights/1/2",
       "Harbour Nights - Season 1, Episode 2: Low Tide",
       {Host("freeform2") + "/embed-demo02-640x360.html", Host("slowform") + "/demo05/demo05.avi.html",
        Host("configchain") + "/watch/demo06"}},
      {"/episode/quiet-town/7/1",
       "A Quiet Town - Season 7, Episode 1",
       {Host("packedform1") + "/demo09", Host("freeform3") + "/demo07",
        Host("playerapi2") + "/video/demo10"}},
      {"/episode/quiet-town/7/2", "A Quiet Town - Season 7, Episode 2", {}},
      {"/episode/harbour-nights/1/3",
       "Harbour Nights - Season 1, Episode 3: High Water",
       {Host("freeform3") + "/stream01", Host("freeform3") + "/demo07"}},
  };
  for (const Row& row : rows) {
    // The filter words come from the active site profiles, so addresses on hosts no profile knows
    // are dropped.
    const EpisodeMirrors got =
        FetchTopSeriesMirrors(HttpFetcher(), Top() + row.path, ActiveMirrorFilterWords(Sites()));
    EXPECT_EQ(got.title, row.title) << row.path;
    EXPECT_EQ(got.addresses, row.mirrors) << row.path;
  }
}

// Packed scripts are not on this road; running one would be a wrong turn.
struct NoScripts : ScriptRunner {
  // Fails the test with the script text if resolution ever asks for a packed script to be run.
  std::string RunPackedScript(const std::string& script) override {
    ADD_FAILURE() << script;
    return "";
  }
};

// The stream episode's first mirror resolves, as the window resolves it, to an
// HLS playlist; the playlist and every segment it names are served to a page
// of any origin (the player page is a local file), as MPEG-TS.
TEST_F(SeriesSitesTest, StreamMirrorResolvesToAPlaylistWhoseSegmentsAreServed) {
  const EpisodeMirrors episode = FetchTopSeriesMirrors(HttpFetcher(), Top() + "/episode/harbour-nights/1/3",
                                                       ActiveMirrorFilterWords(Sites()));
  ASSERT_FALSE(episode.addresses.empty());
  NoScripts runner;
  // Resolves the stream01 mirror with the fetcher and site table, but with a runner that refuses
  // scripts.
  const std::string playlist = ResolveMirror(episode.addresses[0], HttpFetcher(), runner, Sites());
  const std::string media = Host("freeform3") + "/media/";
  // ASSERT, because every check below fetches from this playlist's folder.
  ASSERT_EQ(playlist, media + "tide.m3u8");

  auto res = Get("freeform3.localhost", "/media/tide.m3u8");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/vnd.apple.mpegurl");
  EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
  // rfind at position 0 tests that the body starts with the header line.
  EXPECT_EQ(res->body.rfind("#EXTM3U\n", 0), 0u);
  EXPECT_NE(res->body.find("#EXT-X-ENDLIST"), std::string::npos);
  Strings segments;
  std::istringstream lines(res->body);
  // Every non-empty line not starting with '#' names a segment, relative to /media/.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') segments.push_back(line);
  // At least two segments, so serving more than a single file is checked.
  ASSERT_GE(segments.size(), 2u);
  for (const std::string& segment : segments) {
    auto part = Get("freeform3.localhost", "/media/" + segment);
    ASSERT_TRUE(part) << segment;
    EXPECT_EQ(part->status, 200) << segment;
    EXPECT_EQ(part->get_header_value("Content-Type"), "video/mp2t") << segment;
    EXPECT_EQ(part->get_header_value("Access-Control-Allow-Origin"), "*") << segment;
    // MPEG-TS: 188-byte packets, each opening with the sync byte.
    ASSERT_GE(part->body.size(), 188u) << segment;
    EXPECT_EQ(part->body.size() % 188, 0u) << segment;
    EXPECT_EQ(part->body[0], '\x47') << segment;
    // With the size a multiple of 188, offset 188 is the first byte of the second packet.
    EXPECT_EQ(part->body[188], '\x47') << segment;
  }
  // Only names the playlist could name reach the media folder.
  EXPECT_EQ(Get("freeform3.localhost", "/media/tide.m3u8.bak")->status, 404);
  // An encoded "../" in the name must not reach a file either.
  EXPECT_EQ(Get("freeform3.localhost", "/media/..%2Ftide0.ts")->status, 404);
}

TEST_F(SeriesSitesTest, SeriesIndexLinksNeedTheEpisodeCookieAndReferer) {
  const std::string episode = Index() + "/episode/a_quiet_town_s7_e1-100701.html";
  // The index site's base URL is passed in as well as the episode page.
  const EpisodeMirrors got =
      FetchShowMirrors(HttpFetcher(), episode, Index(), ActiveMirrorFilterWords(Sites()));
  EXPECT_EQ(got.title, "A Quiet Town S7 E1");
  // Mirror 2 (a host no profile knows) and mirror 4 (PackedForm2's) are left out.
  EXPECT_EQ(got.addresses, (Strings{Index() + "/link/100701/1.html", Index() + "/link/100701/3.html",
                                    Index() + "/link/100701/5.html", Index() + "/link/100701/6.html"}));

  // q carries the episode id from the page URL.
  const std::string body = "q=100701&domain=all";
  auto noCookie = PostLinks(body, {{"Referer", episode}});
  ASSERT_TRUE(noCookie);
  // The cookie is missing here; the next request lacks the Referer instead; each gives 403 alone.
  EXPECT_EQ(noCookie->status, 403);
  auto noReferer = PostLinks(body, {{"Cookie", "seriesindex_sid=v100701"}});
  ASSERT_TRUE(noReferer);
  EXPECT_EQ(noReferer->status, 403);
  // Both the episode's cookie and the episode as Referer are required for the links fragment.
  auto both = PostLinks(body, {{"Cookie", "seriesindex_sid=v100701"}, {"Referer", episode}});
  ASSERT_TRUE(both);
  EXPECT_EQ(both->status, 200);
  EXPECT_NE(both->body.find("\"linewrap\""), std::string::npos);

  auto page = Get("www.seriesindex.localhost", "/episode/a_quiet_town_s7_e1-100701.html");
  ASSERT_TRUE(page);
  // The episode page itself sets the cookie checked above, with value "v" plus the episode id.
  EXPECT_EQ(page->get_header_value("Set-Cookie"), "seriesindex_sid=v100701; Path=/");
}

TEST_F(SeriesSitesTest, LinkPagesLeadThroughTheGatewayToTheFileHost) {
  const std::string episode = Index() + "/episode/a_quiet_town_s7_e1-100701.html";
  PageFetcher& f = HttpFetcher();
  const std::string link1 = Index() + "/link/100701/1.html";
  // The gateway URL is read from the link page, requested with the episode page as Referer; its id
  // is the episode id, a dash, then the mirror number.
  const std::string gateway1 = f.GetGatewayURL(link1, episode);
  EXPECT_EQ(gateway1, Index() + "/gateway.php?id=100701-1");
  // The gateway answers with a redirect whose Location is the file host's page.
  EXPECT_EQ(f.GetRedirectLocation(gateway1, link1), Host("freeform1") + "/demo01");
  // Mirror 5's link was taken down: its gateway answers without "Location".
  const std::string link5 = Index() + "/link/100701/5.html";
  const std::string gateway5 = f.GetGatewayURL(link5, episode);
  EXPECT_EQ(gateway5, Index() + "/gateway.php?id=100701-5");
  // An empty string is how a missing Location shows.
  EXPECT_EQ(f.GetRedirectLocation(gateway5, link5), "");
}

TEST_F(SeriesSitesTest, SearchTakesTheWordsAsTyped) {
  // %20 is decoded, and the echo keeps the typed case while HTML-escaping the quotes.
  auto res = Get("www.seriesindex.localhost", "/search/quiet%20TOWN");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("Results for &quot;quiet TOWN&quot;"), std::string::npos);
  EXPECT_NE(res->body.find("/episode/a_quiet_town_s7_e1-100701.html"), std::string::npos);
  // Another show's episode must not appear among these results.
  EXPECT_EQ(res->body.find("some_show"), std::string::npos);
}

TEST_F(SeriesSitesTest, SeriesIndexPagesCarryWhatTheSheetHides) {
  // Index, latest, search, the request page and an episode page all share the same frame.
  for (const char* path :
       {"/latest", "/search/show", "/episode/tv_requests", "/episode/some_show_s2_e5-123456.html"}) {
    auto res = Get("www.seriesindex.localhost", path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
    for (const char* part :
         {"id=\"menu\"", "id=\"menu-top\"", "id=\"header\"", "id=\"header-1\"", "id=\"header-6\"",
          "class=\"sp-leader\"", "class=\"footer\"", "id=\"topnav\"", "class=\"bk-grey-long\""})
      EXPECT_NE(res->body.find(part), std::string::npos) << path << " " << part;
  }
  // The RSS feed lives on its own feeds subdomain, answered by the same server.
  auto rss = Get("feeds.seriesindex.localhost", "/rss/latest.xml");
  ASSERT_TRUE(rss);
  EXPECT_EQ(rss->status, 200);
}

}  // namespace
}  // namespace flickvane::demo
