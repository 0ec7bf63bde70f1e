/*
 * Tests how a movie entry becomes a playable file. ResolveMovieFile reads the mobile page for an
 * image and a source address. When that source is not usable, it fetches the desktop page and
 * builds a file address from the image address and the page's vtag and vkid values. FindMovieEntry
 * picks the entry for a selected line. ResolveMoviePlayback combines both and adds caption and
 * share text. A table fetcher records each request with its referer. An end-to-end test runs the
 * album request, parsing and resolution against a local HTTP server.
 */
#include "catalogue/movie_playback.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/page_fetcher.h"
#include "support/net_test_env.h"

namespace flickvane {
namespace {

const std::string kMobilePage = "http://m.videonet.test/video-1_42";
// The desktop address is the mobile one with "m." removed.
const std::string kDesktopPage = "http://videonet.test/video-1_42";

// An empty image or source leaves that element out, so cases can test each marker's absence.
std::string MobilePage(const std::string& image, const std::string& source) {
  std::string page = "<html><body><div class=\"vid\">";
  if (!image.empty()) page += "<div class=\"img\"><img src=\"" + image + "\" alt=\"\"></div>";
  if (!source.empty()) page += "<video><source src=\"" + source + "\" type=\"video/mp4\"></video>";
  return page + "</div></body></html>";
}

// The variables are written with backslash-escaped quotes, as inside a script string, and the
// resolver is expected to read vkid and vtag in that form.
std::string DesktopPage(const std::string& vkid, const std::string& vtag) {
  return R"(<script>var vars = {\"uid\":\"7\",\"vkid\":\")" + vkid + R"(\",\"vtag\":\")" + vtag +
         R"(\",\"no_flv\":1};</script>)";
}

// Pages by address; every request is remembered with its referer.
class TablePageFetcher : public PageFetcher {
 public:
  std::map<std::string, std::string> pages;
  std::vector<std::pair<std::string, std::string>> requests;

  // An address not in the table answers with empty text.
  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    requests.emplace_back(url, referer);
    auto it = pages.find(url);
    return it == pages.end() ? std::string() : it->second;
  }
  std::string PostWithReferer(const std::string&, const std::vector<std::string>&,
                              const std::string&) override {
    // Playback only fetches pages, so any post fails the test.
    ADD_FAILURE() << "not used by playback";
    return {};
  }
  std::string GetGatewayURL(const std::string&, const std::string&) override { return {}; }
  std::string GetRedirectLocation(const std::string&, const std::string&) override { return {}; }
  std::string PostURL(const std::string&, const std::vector<std::string>&) override { return {}; }
};

struct PlaybackCase {
  const char* what;
  std::string mobile;   // the mobile page ("" = the fetch failed)
  std::string desktop;  // the desktop page
  std::string image;
  std::string file;
  // Whether the desktop page is expected to be requested, after the mobile page gave no usable
  // file.
  bool desktopFetched;
};
// Test listings name the row, not its bytes.
void PrintTo(const PlaybackCase& row, std::ostream* os) { *os << row.what; }

class MovieFileResolution : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(MovieFileResolution, FindsTheFileAndLogsInOrder) {
  const PlaybackCase& c = GetParam();
  TablePageFetcher fetcher;
  fetcher.pages[kMobilePage] = c.mobile;
  fetcher.pages[kDesktopPage] = c.desktop;
  std::vector<std::string> log;
  const MovieFile result =
      ResolveMovieFile(fetcher, kMobilePage, [&](const std::string& l) { log.push_back(l); });

  EXPECT_EQ(result.imageAddress, c.image) << c.what;
  EXPECT_EQ(result.fileAddress, c.file) << c.what;
  // The mobile page is always asked first with an empty referer. The desktop page follows only in
  // fallback cases, and its address is logged after the image line.
  std::vector<std::pair<std::string, std::string>> requests{{kMobilePage, ""}};
  std::vector<std::string> lines{kMobilePage, "Inf - Image: " + c.image};
  if (c.desktopFetched) {
    requests.emplace_back(kDesktopPage, kDesktopPage);  // the desktop page is its own referer
    lines.push_back(kDesktopPage);
  }
  EXPECT_EQ(fetcher.requests, requests) << c.what;
  EXPECT_EQ(log, lines) << c.what;
}

// Worked rows with vtag 123 and vkid 456: an image ".../u1/video/abc.jpg" gives
// ".../u1/videos/123.360.mp4". An image ".../u1/thumbnails/abc.jpg" gives
// ".../u1/video/123456.vk.flv", and /thumbnails/ wins when both forms appear. The mobile source is
// trimmed. A javascript: or file: source is not taken, and the desktop page is asked instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovieFileResolution,
    ::testing::Values(
        PlaybackCase{"the mobile page names the file",
                     MobilePage("http://img.test/u1/video/abc.jpg", " http://files.test/v/42.mp4 "),
                     DesktopPage("456", "123"), "http://img.test/u1/video/abc.jpg",
                     "http://files.test/v/42.mp4", false},
        PlaybackCase{"image under /video/ gives the 360 file",
                     MobilePage("http://img.test/u1/video/abc.jpg", ""), DesktopPage("456", "123"),
                     "http://img.test/u1/video/abc.jpg", "http://img.test/u1/videos/123.360.mp4", true},
        PlaybackCase{"image under /thumbnails/ gives the flv file",
                     MobilePage("http://img.test/u1/thumbnails/abc.jpg", ""), DesktopPage("456", "123"),
                     "http://img.test/u1/thumbnails/abc.jpg", "http://img.test/u1/video/123456.vk.flv", true},
        PlaybackCase{"both forms: /thumbnails/ wins",
                     MobilePage("http://img.test/a/video/b/thumbnails/c.jpg", ""), DesktopPage("456", "123"),
                     "http://img.test/a/video/b/thumbnails/c.jpg",
                     "http://img.test/a/video/b/video/123456.vk.flv", true},
        PlaybackCase{"an image of neither form plays nothing", MobilePage("http://img.test/plain.jpg", ""),
                     DesktopPage("456", "123"), "http://img.test/plain.jpg", "", true},
        PlaybackCase{"a page without any marker", "<html>nothing here</html>", "<html>nor here</html>", "",
                     "", true},
        PlaybackCase{"both fetches failed", "", "", "", "", true},
        PlaybackCase{"a script address is no file: the desktop page is asked",
                     MobilePage("http://img.test/u1/video/abc.jpg", " javascript:alert(document.cookie) "),
                     DesktopPage("456", "123"), "http://img.test/u1/video/abc.jpg",
                     "http://img.test/u1/videos/123.360.mp4", true},
        PlaybackCase{"a file: address is no file either", MobilePage("file:///etc/x.jpg", "file:///etc/passwd"),
                     DesktopPage("456", "123"), "file:///etc/x.jpg", "", true}));

// An entry whose name equals the line wins, first in list order. Failing that, the first entry
// whose name occurs inside the line wins, and otherwise the first entry. Matching is
// case-sensitive, and only an empty list gives a null pointer.
TEST(MovieEntryChoice, TheEntryNamedByTheLineElseTheFirstWhoseNameOccursInIt) {
  struct Case {
    const char* name;
    std::vector<Tmovie_channel> entries;
    std::string selected;
    std::string expected;
  };
  const std::vector<Tmovie_channel> riverFirst{
      {"River", "u-river"}, {"Rivers", "u-rivers"}, {"Lake", "u-lake"}};
  const std::vector<Tmovie_channel> riversFirst{
      {"Rivers", "u-rivers"}, {"River", "u-river"}, {"Lake", "u-lake"}};
  const std::vector<Case> cases = {
      {"equal name wins over an earlier substring", riverFirst, "Rivers", "u-rivers"},
      {"equal name, the longer one first", riversFirst, "River", "u-river"},
      {"equal name, Rivers first", riversFirst, "Rivers", "u-rivers"},
      {"River first, River chosen", riverFirst, "River", "u-river"},
      {"no equal name: first whose name occurs", riversFirst, "Rivers of Babylon", "u-rivers"},
      {"no equal name: answer order decides", riverFirst, "Rivers of Babylon", "u-river"},
      {"nothing matches: the first entry", riverFirst, "Sea", "u-river"},
      {"case matters", riverFirst, "lake", "u-river"},
      {"empty line: the first entry", riversFirst, "", "u-rivers"},
  };
  for (const auto& c : cases) {
    const Tmovie_channel* entry = FindMovieEntry(c.entries, c.selected);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->pageAddress, c.expected) << c.name;
  }
  EXPECT_EQ(FindMovieEntry({}, "River"), nullptr);
}

// The caption is "Flickvane - " plus the watching word and the quoted title. The share text is the
// word, title, " with Flickvane, " and the home address. Both are built even when no file is
// found.
TEST(MoviePlaybackResolution, CaptionAndShareTextEvenWhenNothingPlays) {
  TablePageFetcher fetcher;
  fetcher.pages[kMobilePage] = MobilePage("http://img.test/plain.jpg", "");
  const std::vector<Tmovie_channel> entries{{"Night Train", kMobilePage}};
  const MoviePlayback p = ResolveMoviePlayback(fetcher, entries, "Night Train", "Watching",
                                               "http://www.flickvane.test/", nullptr);
  EXPECT_EQ(p.file.fileAddress, "");
  EXPECT_EQ(p.caption, "Flickvane - Watching \"Night Train\"");
  EXPECT_EQ(p.shareText, "Watching Night Train with Flickvane, http://www.flickvane.test/");
}

// With no entries the page address stays empty, and that empty address is still fetched and
// logged.
TEST(MoviePlaybackResolution, NoEntriesMeansAnEmptyAddress) {
  TablePageFetcher fetcher;
  std::vector<std::string> log;
  const MoviePlayback p = ResolveMoviePlayback(fetcher, {}, "", "Watching", "http://home.test/",
                                               [&](const std::string& l) { log.push_back(l); });
  EXPECT_EQ(p.file.pageAddress, "");
  EXPECT_EQ(p.file.fileAddress, "");
  ASSERT_FALSE(fetcher.requests.empty());
  EXPECT_EQ(fetcher.requests.front().first, "");
  EXPECT_EQ(log.front(), "");
}

// The round trip through the product's own HTTP client and a real server.
class MoviePlaybackOverHttp : public testsupport::NetTestEnv {};

// The album answer holds one entry in group -36346468, parsed against base + "/m.videonet".
// Removing "m." then reaches the desktop route. The desktop page gives vtag "8a7" and vkid "9", so
// the thumbnails image yields "/u5/video/8a79.vk.flv", vtag before vkid.
TEST_F(MoviePlaybackOverHttp, AlbumThenDesktopFallbackAgainstALocalServer) {
  httplib::Server server;
  std::string albumBody, desktopReferer;
  std::string base;
  server.Post("/al_video.php", [&](const httplib::Request& req, httplib::Response& res) {
    albumBody = req.body;
    res.set_content("<!--0<!>{\"all\":[[-36346468,77,'i.jpg','Harbour Lights',60,'',0]]}", "text/html");
  });
  // The mobile page lives under "/m.videonet/", so removing "m." gives the desktop page's path.
  server.Get("/m.videonet/video-36346468_77", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(MobilePage(base + "/u5/thumbnails/h.jpg", ""), "text/html");
  });
  server.Get("/videonet/video-36346468_77", [&](const httplib::Request& req, httplib::Response& res) {
    desktopReferer = req.get_header_value("Referer");
    res.set_content(DesktopPage("9", "8a7"), "text/html");
  });
  // The server binds a free loopback port, then listens on its own thread. The wait loop keeps
  // requests from being sent before it is running.
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  base = "http://127.0.0.1:" + std::to_string(port);

  PageFetcher& fetcher = HttpFetcher();
  const std::string group = GroupForSource(1);
  const std::string answer = fetcher.PostURL(MovieAlbumURL(base), MovieAlbumFields(group));
  const auto entries = ParseMovieAlbum(answer, group, base + "/m.videonet");
  std::vector<std::string> log;
  const MoviePlayback p = ResolveMoviePlayback(fetcher, entries, "Harbour Lights", "Watching", base,
                                               [&](const std::string& l) { log.push_back(l); });
  // Stopping and joining before the checks ensures the handlers no longer write albumBody or
  // desktopReferer while they are read.
  server.stop();
  thread.join();

  EXPECT_EQ(albumBody, "act=load_videos_silent&al=1&oid=-36346468");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].pageAddress, base + "/m.videonet/video-36346468_77");
  // The desktop page is fetched with its own address as referer, as in the table-fetcher cases.
  EXPECT_EQ(desktopReferer, base + "/videonet/video-36346468_77");
  EXPECT_EQ(p.file.fileAddress, base + "/u5/video/8a79.vk.flv");
  EXPECT_EQ(log, (std::vector<std::string>{base + "/m.videonet/video-36346468_77",
                                           "Inf - Image: " + base + "/u5/thumbnails/h.jpg",
                                           base + "/videonet/video-36346468_77"}));
}

}  // namespace
}  // namespace flickvane
