#include "demo/demo_sites.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string_view>
#include <vector>

#include "demo/media_library.h"
#include "demo/subtitle_store.h"
#include "demo/video_network_site.h"
#include "player/player_page.h"

namespace flickvane::demo {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sample media is read from demo-media beside the test executable, and these are the bytes the
// server's answers are compared with.
std::string SampleBytes(const std::string& name) {
  return Slurp(fs::path(ExecutableFolder()) / "demo-media" / name);
}

// The text between the first start and the next end, as the program's page
// parsers cut it; empty when either is missing.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  // For example, Between("a<b>c", "<", ">") finds a at 1, moves it to 2, finds b at 3, and returns
  // "b".
  size_t a = text.find(start);
  if (a == std::string::npos) return "";
  a += start.size();
  size_t b = text.find(end, a);
  return b == std::string::npos ? "" : text.substr(a, b - a);
}

class DemoSitesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sites_ = new DemoSites();
    // Start(0) returns the port it got; -1 means the server did not start, as the port-conflict
    // test shows.
    port_ = sites_->Start(0);
    ASSERT_GT(port_, 0);
  }
  static void TearDownTestSuite() {
    delete sites_;
    sites_ = nullptr;
  }

  // A request sent to 127.0.0.1 as if to host (the port is added), the way
  // a browser resolving *.localhost sends it.
  httplib::Result Get(const std::string& host, const std::string& path, httplib::Headers headers = {}) {
    httplib::Client client("127.0.0.1", port_);
    // A new client is made per request, and the server picks the site from this Host header, which
    // includes the port.
    headers.emplace("Host", host + ":" + std::to_string(port_));
    return client.Get(path.c_str(), headers);
  }
  httplib::Result Post(const std::string& host, const std::string& path, const std::string& body,
                       const std::string& type) {
    httplib::Client client("127.0.0.1", port_);
    return client.Post(path.c_str(), {{"Host", host + ":" + std::to_string(port_)}}, body, type.c_str());
  }
  std::string Album(const std::string& group) {
    auto res = Post("videonet.localhost", "/al_video.php", "act=load_videos_silent&al=1&oid=" + group,
                    "application/x-www-form-urlencoded");
    // Any failure gives "(failed)", which holds no '{' and no entry, so the album checks fail.
    return res && res->status == 200 ? res->body : "(failed)";
  }
  // Host and path of an absolute address on the demo port.
  httplib::Result GetAddress(const std::string& address) {
    std::smatch m;
    std::regex form("http://([^/:]+):(\\d+)(/.*)");
    // Anything not on the demo port goes to a host no site answers.
    if (!std::regex_match(address, m, form) || m[2].str() != std::to_string(port_))
      return Get("not-a-demo-address.localhost", "/" + address);
    return Get(m[1].str(), m[3].str());
  }
  std::string Upload(const std::string& content, const std::string& filename = "film.srt") {
    // The body byte for byte as the program's upload sends it.
    const std::string b = "00000001A2B3C4D";
    std::string body = "--" + b + "\r\n" + "Content-Disposition: form-data; name=\"srt\"; filename=\"" +
                       filename + "\"\r\nContent-Type: text/xml;charset=utf-8\r\n\r\n" + content + "\r\n--" +
                       b + "--\r\n";
    auto res = Post("www.flickvane.localhost", "/upload.php?", body, "multipart/form-data; boundary=" + b);
    // Without an answer, last_status_ keeps its earlier value. With one, an absent Location header
    // reads as "".
    if (!res) return "(no answer)";
    last_status_ = res->status;
    return res->get_header_value("Location");
  }

  // Shared by every test in the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
  static DemoSites* sites_;
  static int port_;
  int last_status_ = 0;
};

DemoSites* DemoSitesTest::sites_ = nullptr;
int DemoSitesTest::port_ = 0;

struct RouteCase {
  const char* host;
  const char* path;
  int status;
  const char* contains;
};

// Host names match in any letter case, and a site answers 404 for another site's pages. An unknown
// host's 404 page names that host, and a subtitle path with encoded "../" is refused like a
// missing file. The ad pages must link to offers on ads.localhost at the demo port.
TEST_F(DemoSitesTest, AnswersEachSiteByHostName) {
  const std::string ads = "http://ads.localhost:" + std::to_string(port_) + "/offer/";
  const RouteCase cases[] = {
      {"www.flickvane.localhost", "/blank.html", 200, "bgcolor=\"#000000\""},
      {"WWW.Flickvane.LOCALHOST", "/blank.html", 200, "bgcolor=\"#000000\""},
      {"www.flickvane.localhost", "/lmvo/trouble_flickvane.html", 200, "Troubleshooting"},
      {"www.flickvane.localhost", "/index.html", 200, "Flickvane"},
      {"www.flickvane.localhost", "/lmvo_ad10.html", 200, "width:min(470px,100vw);height:62px"},
      {"www.flickvane.localhost", "/lmvo_ad11.html", 200, "width:min(730px,100vw);height:92px"},
      {"ads.localhost", "/offer/narrow", 200, "Offer narrow"},
      {"www.facebook.localhost", "/share.php?u=x&t=Watching%20River", 200, "Watching River"},
      {"twitter.localhost", "/home?status=%3Cb%3E", 200, "&lt;b&gt;"},
      {"m.videonet.localhost", "/video-27153864_1", 200, "source src=\""},
      {"www.flickvane.localhost", "/subtitles/sample-en.srt", 200, "The river runs east."},
      // Same path, other host: each site has only its own pages.
      {"videonet.localhost", "/blank.html", 404, "Not found"},
      {"m.videonet.localhost", "/lmvo_ad10.html", 404, "Not found"},
      {"unknown.localhost", "/", 404, "unknown.localhost"},
      {"www.flickvane.localhost", "/subtitles/nosuch.srt", 404, "Not found"},
      {"www.flickvane.localhost", "/subtitles/..%2F..%2Fetc%2Fpasswd.srt", 404, "Not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + c.path);
    auto res = Get(c.host, c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_NE(res->body.find(c.contains), std::string::npos) << res->body;
  }
  for (const char* page : {"/lmvo_ad10.html", "/lmvo_ad11.html"}) {
    auto res = Get("www.flickvane.localhost", page);
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("href=\"" + ads), std::string::npos) << page;
  }
}

// The client's filename, here holding backslashes and a quote, plays no part. Each upload is
// stored under "u" plus twelve hex digits chosen by the server, given after the single "c=" in a
// redirect starting with ProductServerURL. Two uploads of the same content get different names,
// and an empty file is still accepted.
TEST_F(DemoSitesTest, UploadStoresUnderAServerChosenNameThatThenServesTheFile) {
  const std::string content = "1\r\n00:00:00,500 --> 00:00:02,000\r\nCaf\xC3\xA9 <i>noir</i>\r\n\r\n";
  const std::string first = Upload(content, "..\\..\\evil\".srt");
  EXPECT_EQ(last_status_, 302);
  const std::string second = Upload(content);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first, m, std::regex("c=(u[0-9a-f]{12})$"))) << first;
  const std::string name = m[1].str();
  ASSERT_TRUE(std::regex_search(second, m, std::regex("c=(u[0-9a-f]{12})$"))) << second;
  EXPECT_NE(m[1].str(), name);
  EXPECT_EQ(first.rfind(sites_->Sites().ProductServerURL, 0), 0u) << first;
  // The location holds "c=" only once, before the name.
  EXPECT_EQ(first.find("c="), first.rfind("c="));

  // The stored file comes back byte for byte from SubtitleBaseURL with Access-Control-Allow-Origin
  // set to "*".
  auto res = GetAddress(sites_->Sites().SubtitleBaseURL + name + ".srt");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, content);
  EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");

  EXPECT_NE(Upload(""), "");
  EXPECT_EQ(last_status_, 302);
}

TEST_F(DemoSitesTest, UploadRefusesOversizedFilesAndOtherFields) {
  // One byte past kMaxFileBytes is refused with 413 and no redirect, and a urlencoded body is
  // refused with 400.
  EXPECT_EQ(Upload(std::string(SubtitleStore::kMaxFileBytes + 1, 'x')), "");
  EXPECT_EQ(last_status_, 413);
  auto res = Post("www.flickvane.localhost", "/upload.php?", "srt=abc", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_FALSE(res->has_header("Location"));
}

TEST_F(DemoSitesTest, MediaAnswersRangeRequests) {
  const std::string bytes = SampleBytes("river.webm");
  ASSERT_GT(bytes.size(), 1000u);
  auto whole = Get("videonet.localhost", "/media/river.webm");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, bytes);
  EXPECT_EQ(whole->get_header_value("Content-Type"), "video/webm");
  EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");

  // Range ends are inclusive, so bytes=100-199 is 100 bytes, and Content-Range names the full
  // size. A suffix range such as bytes=-10 gives the last ten bytes.
  auto part = Get("videonet.localhost", "/media/river.webm", {{"Range", "bytes=100-199"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, bytes.substr(100, 100));
  EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 100-199/" + std::to_string(bytes.size()));

  auto tail = Get("videonet.localhost", "/media/river.webm", {{"Range", "bytes=-10"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->body, bytes.substr(bytes.size() - 10));
}

// Entries of an album answer: "[" group "," id ",'" image "','" title "'".
std::vector<std::pair<int, std::string>> Entries(const std::string& album, const std::string& group) {
  std::vector<std::pair<int, std::string>> entries;
  // Each match yields the id and the second quoted field, the title, in the order they appear; the
  // image field is skipped.
  std::regex entry("\\[" + group + ",(\\d+),'[^']*','([^']*)'");
  for (auto it = std::sregex_iterator(album.begin(), album.end(), entry); it != std::sregex_iterator(); ++it)
    entries.emplace_back(std::stoi((*it)[1].str()), (*it)[2].str());
  return entries;
}

TEST_F(DemoSitesTest, AlbumsListEveryVideoOfTheGroupInOrder) {
  // Entries must equal the group's DemoVideos in list order. The number of "[" + group marks must
  // equal the entry count.
  for (const char* group : kDemoGroups) {
    SCOPED_TRACE(group);
    const std::string album = Album(group);
    ASSERT_NE(album.find('{'), std::string::npos);
    std::vector<std::pair<int, std::string>> expected;
    for (const auto& v : DemoVideos())
      if (v.group == group) expected.emplace_back(v.id, v.title);
    EXPECT_EQ(Entries(album, group), expected);
    // Every "[" + group in the answer starts an entry; nothing else may hold it.
    size_t marks = 0;
    for (size_t p = album.find(std::string("[") + group); p != std::string::npos;
         p = album.find(std::string("[") + group, p + 1))
      ++marks;
    EXPECT_EQ(marks, expected.size());
  }
  const std::string first = Album("-27153864");
  EXPECT_LT(first.find("','River'"), first.find("','Rivers'"));
  EXPECT_NE(first.find("'Tom &quot;Bud&quot; &#39;70'"), std::string::npos);
  EXPECT_NE(first.find("','?"
                       "?'"),
            std::string::npos);
  EXPECT_NE(first.find("'Caf\xC3\xA9 Lumi\xC3\xA8re'"), std::string::npos);
  EXPECT_EQ(Entries(Album("-10320864"), "-10320864").size(), 300u);
  EXPECT_EQ(Entries(Album("-99"), "-99").size(), 0u);
}

TEST_F(DemoSitesTest, EveryVideoPageLeadsToItsSampleFile) {
  std::set<int> kinds;
  for (const auto& v : DemoVideos()) {
    if (v.group == "-10320864" && v.title > "Archive Reel 009") continue;  // the rest repeat ids 1..9
    SCOPED_TRACE(v.group + "_" + std::to_string(v.id));
    const SiteConfig& s = sites_->Sites();
    auto mobile = GetAddress(MobilePageAddress(s, v));
    ASSERT_TRUE(mobile);
    ASSERT_EQ(mobile->status, 200);
    const std::string image = Between(mobile->body, "<div class=\"img\"><img src=\"", "\"");
    EXPECT_EQ(image, PreviewImageAddress(s, v));
    std::string file = Between(mobile->body, "source src=\"", "\"");
    // Without a source tag, the file address is rebuilt from the desktop page, which is the mobile
    // address with every "m." removed. Its vkid and vtag values are joined to the image address
    // cut before "/thumbnails/" or "/video/", in one of two forms.
    if (file.empty()) {
      std::string desktopAddress = MobilePageAddress(s, v);
      for (size_t p; (p = desktopAddress.find("m.")) != std::string::npos;) desktopAddress.erase(p, 2);
      auto desktop = GetAddress(desktopAddress);
      ASSERT_TRUE(desktop);
      const std::string vkid = Between(desktop->body, "vkid\\\":\\\"", "\\\"");
      const std::string vtag = Between(desktop->body, "vtag\\\":\\\"", "\\\"");
      if (image.find("/thumbnails/") != std::string::npos)
        file = image.substr(0, image.find("/thumbnails/")) + "/video/" + vtag + vkid + ".vk.flv";
      else if (image.find("/video/") != std::string::npos)
        file = image.substr(0, image.find("/video/")) + "/videos/" + vtag + ".360.mp4";
    }
    EXPECT_EQ(file, VideoFileAddress(s, v));
    kinds.insert(static_cast<int>(v.source));
    auto picture = GetAddress(image);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // kNone videos only need their preview image; they have no file to fetch.
    if (v.source == VideoFileSource::kNone) continue;
    auto video = GetAddress(file);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->status, 200);
    EXPECT_EQ(video->body, SampleBytes(v.sample));
  }
  EXPECT_EQ(kinds.size(), 4u);  // every way to a file is on show
}

TEST(DemoVideos, PageAddressesFitTheListOnAnyPort) {
  // Port 65535 gives the longest port text, so addresses within 50 characters here fit on any
  // port.
  const SiteConfig s = DemoSitesForPort(65535);
  for (const auto& v : DemoVideos()) EXPECT_LE(MobilePageAddress(s, v).size(), 50u) << v.title;
}

TEST(DemoSitesServer, ServesThePlayerScriptAndItsCompanionsWhenTheyExist) {
  // The process id in the folder name keeps concurrent runs from sharing files.
  const fs::path dir = fs::temp_directory_path() / ("flickvane-demo-" + std::to_string(getpid()));
  fs::create_directories(dir);
  DemoSitesOptions options;
  options.playerScriptFile = (dir / "jwplayer.js").string();
  DemoSites sites(options);
  const int port = sites.Start(0);
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  const httplib::Headers host = {{"Host", "www.flickvane.localhost:" + std::to_string(port)}};
  // The script, and what it loads from beside itself: each from its own file.
  std::vector<std::string> names{"jwplayer.js"};
  for (std::string_view companion : kPlayerScriptCompanions) names.emplace_back(companion);
  // Each name is requested before its file exists and again after it is written, without a
  // restart, so files are looked up per request. A name outside this list, such as other.js, gets
  // 404.
  for (const std::string& name : names) {
    auto absent = client.Get("/player/" + name, host);
    ASSERT_TRUE(absent) << name;
    EXPECT_EQ(absent->status, 404) << name;
    { std::ofstream(dir / name) << "var from = '" << name << "';"; }
    auto present = client.Get("/player/" + name, host);
    ASSERT_TRUE(present) << name;
    EXPECT_EQ(present->status, 200) << name;
    EXPECT_EQ(present->body, "var from = '" + name + "';");
    EXPECT_EQ(present->get_header_value("Access-Control-Allow-Origin"), "*") << name;
  }
  EXPECT_EQ(client.Get("/player/other.js", host)->status, 404);

  // A second server cannot take the same port.
  DemoSites other;
  // Start on a port already in use returns -1, and Stop may be called twice on the same server.
  EXPECT_EQ(other.Start(port), -1);
  sites.Stop();
  sites.Stop();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace flickvane::demo
