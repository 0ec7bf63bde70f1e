#include "player/player_page.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>
#include <thread>

#include "demo/demo_sites.h"
#include "demo/file_host_sites.h"
#include "net/sites.h"
#include "net/subtitle_upload.h"
#include "platform/program_folder.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "player/show_player_page.h"
#include "support/player_probe.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

const fs::path kMedia = fs::path(__FILE__).parent_path() / ".." / ".." / "demo" / "media";

// SRT as people write it: byte-order mark, CR LF, a cue of two lines, an
// unnumbered block, a dot before the milliseconds.
const std::string kSrt =
    "\xEF\xBB\xBF"
    "1\r\n00:00:00,100 --> 00:00:01,500\r\nFirst line\r\nsecond line\r\n\r\n"
    "2\r\n00:00:01,600 --> 00:00:02,250\r\nMiddle\r\n\r\n"
    "00:00:02.300 --> 00:01:02,345\r\nLast\r\n";
const std::string kSrtCues =
    R"([[0.1,1.5,"First line\nsecond line"],[1.6,2.25,"Middle"],[2.3,62.345,"Last"]])";

// The sample media and subtitles, as the demo sites will serve them. A player
// page is a local file, so the subtitles need the header that lets any origin
// read them.
class MediaServer {
 public:
  MediaServer() {
    server_.set_mount_point("/media", kMedia.string());
    server_.Get("/subtitles/abc.srt", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_content(kSrt, "application/x-subrip");
    });
    server_.Get("/subtitles/garbled.srt", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_content("this is not a subtitle file\n1\nno timing here\n", "application/x-subrip");
    });
    // What a page managed to send out: the "d" value of every report.
    server_.Get("/report", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(reportsMutex_);
      reports_.push_back(req.get_param_value("d"));
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from bind on; connections wait for the accept loop.
  }
  ~MediaServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> Reports() {
    std::lock_guard<std::mutex> lock(reportsMutex_);
    return reports_;
  }

 private:
  std::mutex reportsMutex_;
  std::vector<std::string> reports_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// How long a player page gets to reach a state.
constexpr int kWaitMs = 15000;

bool WaitFor(const std::function<bool()>& done) { return testsupport::WaitFor(done, kWaitMs); }

// The sites as a test found them come back when it ends, however it ends.
struct SitesPutBack {
  SiteConfig saved = MutableSitesForTest();
  ~SitesPutBack() { MutableSitesForTest() = saved; }
};

class PlayerPageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new fs::path(fs::temp_directory_path() / ("flickvane-player-e2e-" + std::to_string(::getpid())));
    fs::create_directories(*home_);
    setenv("FLICKVANE_HOME", home_->c_str(), 1);
    server_ = new MediaServer;
    SiteConfig& sites = MutableSitesForTest();
    // The player script as installed beside the test program.
    sites.PlayerScriptURL =
        "file://" + fs::read_symlink("/proc/self/exe").parent_path().string() + "/player/jwplayer.js";
    sites.SubtitleBaseURL = server_->Url("/subtitles/");
  }
  static void TearDownTestSuite() {
    delete server_;
    // The engine may still be writing its profile there; what it leaves is temporary.
    std::error_code ignored;
    fs::remove_all(*home_, ignored);
    delete home_;
  }

  void SetUp() override {
    browser_.SetLocalFiles(PlayerPageLocalFiles());
    browser_.resize(800, 600);
    browser_.show();
  }

  // The player's video element, as text from an expression on v ("" when
  // the page has no player).
  std::string Video(const std::string& expression) {
    return testsupport::RunScriptNow(browser_, testsupport::VideoScript(expression));
  }
  bool Plays() {
    return testsupport::Plays([this](const std::string& expression) { return Video(expression); }, kWaitMs);
  }

  static fs::path* home_;
  static MediaServer* server_;
  BrowserControl browser_{BrowserKind::Display};
};

fs::path* PlayerPageTest::home_ = nullptr;
MediaServer* PlayerPageTest::server_ = nullptr;

TEST_F(PlayerPageTest, MoviePageShowsPosterPlaysAndLeavesNoBufferFile) {
  const std::string image = server_->Url("/media/meadow.jpg");
  WriteMoviePlayerPage(server_->Url("/media/meadow.webm"), image, "");
  ASSERT_TRUE(fs::exists(*home_ / "bufferm"));
  testsupport::Await(ShowPlayerPage(browser_, "bufferm", CancelToken()));
  EXPECT_FALSE(fs::exists(*home_ / "bufferm"));
  EXPECT_EQ(browser_.Address(), BufferFileAddress("bufferm"));
  EXPECT_TRUE(Plays());
  EXPECT_EQ(Video("v.poster"), image);
  EXPECT_EQ(Video("v.volume"), "1");
  EXPECT_EQ(Video("v.textTracks.length"), "0");
}

TEST_F(PlayerPageTest, SubtitleNameShowsTheCuesOfTheSrt) {
  WriteTVPlayerPage(server_->Url("/media/harbour.mp4"), "abc");
  testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
  EXPECT_FALSE(fs::exists(*home_ / "buffertv"));
  EXPECT_TRUE(Plays());
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; }));
  EXPECT_EQ(Video("v.textTracks[0].mode"), "showing");
  EXPECT_EQ(Video("JSON.stringify(Array.prototype.map.call(v.textTracks[0].cues,"
                  " function (c) { return [c.startTime, c.endTime, c.text]; }))"),
            kSrtCues);
}

// The whole road of a subtitle: uploaded to the demo product server, stored
// under the name the server chose, fetched by the player from there.
TEST_F(PlayerPageTest, SubtitleUploadedToTheProductServerShowsItsCues) {
  demo::DemoSites demo;
  ASSERT_GT(demo.Start(0), 0);
  const SitesPutBack restore;
  SiteConfig& sites = MutableSitesForTest();
  sites.SubtitleServerURL = demo.Sites().SubtitleServerURL;
  sites.SubtitleRefererURL = demo.Sites().SubtitleRefererURL;
  sites.SubtitleBaseURL = demo.Sites().SubtitleBaseURL;

  const std::string location = UploadSubtitle("/home/someone/talk.srt", kSrt);
  const auto at = location.find("c=");
  ASSERT_NE(at, std::string::npos) << location;
  const std::string name = location.substr(at + 2);

  WriteTVPlayerPage(demo.Sites().VideoNetworkURL + "/media/river.webm", name);
  testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
  EXPECT_TRUE(Plays());
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; }));
  EXPECT_EQ(Video("JSON.stringify(Array.prototype.map.call(v.textTracks[0].cues,"
                  " function (c) { return [c.startTime, c.endTime, c.text]; }))"),
            kSrtCues);
}

TEST_F(PlayerPageTest, MissingOrGarbledSubtitlesLeaveTheVideoPlaying) {
  for (const std::string name : {"missing", "garbled"}) {
    SCOPED_TRACE(name);
    WriteTVPlayerPage(server_->Url("/media/river.webm"), name);
    testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
    EXPECT_TRUE(Plays());
    QTest::qWait(300);
    EXPECT_EQ(Video("v.textTracks.length"), "0");
  }
}

TEST_F(PlayerPageTest, UnplayableAddressShowsThePlayersMessage) {
  for (const std::string path : {"/media/none.webm", "/subtitles/abc.srt", "/media/none.m3u8"}) {
    SCOPED_TRACE(path);
    WriteTVPlayerPage(server_->Url(path), "");
    testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
    EXPECT_TRUE(WaitFor([&] {
      return testsupport::RunScriptNow(browser_, 
                 "var m = document.querySelector('#container_wrapper .flickvane-player-message');"
                 " m ? m.textContent : ''") == "This video cannot be played.";
    }));
  }
}

// The player's message line, "" while there is none.
std::string Message(BrowserControl& browser) {
  return testsupport::RunScriptNow(
      browser, "var m = document.querySelector('#container_wrapper .flickvane-player-message'); m ? m.textContent : ''");
}

// The scripts the page loaded beyond its own two, by file name (the tests'
// scripts run in a world of their own, which sees the page's elements but
// not its variables).
constexpr const char* kLoadedScripts =
    "Array.prototype.map.call(document.scripts, function (s) { return s.src.replace(/^.*\\//, ''); })"
    ".filter(function (n) { return n !== '' && n !== 'jwplayer.js'; }).join(',')";

// The demo file host's HLS stream plays through hls.js (the engine has no HLS
// of its own), from MPEG-TS segments through Media Source Extensions, with
// the player's own subtitles over it.
TEST_F(PlayerPageTest, HlsPlaylistPlaysThroughHlsJsWithSubtitles) {
  demo::DemoSites demo;
  ASSERT_GT(demo.Start(0), 0);
  const std::string playlist = demo::DemoClipAddress(demo.Sites(), "FreeForm3", demo::kStreamId);
  ASSERT_TRUE(playlist.ends_with("/media/tide.m3u8")) << playlist;
  WriteTVPlayerPage(playlist, "abc");
  testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
  EXPECT_TRUE(Plays()) << Message(browser_);
  EXPECT_EQ(Video("v.src.slice(0, 5)"), "blob:");
  EXPECT_EQ(Video(kLoadedScripts), "streams.js,hls.min.js");
  EXPECT_EQ(Video("v.videoWidth + 'x' + v.videoHeight"), "320x180");
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; }));
  EXPECT_EQ(Video("v.textTracks[0].mode"), "showing");
  EXPECT_EQ(Video("v.textTracks[0].cues.length"), "3");
  // The stream knows its length, and the player's keys seek in it.
  EXPECT_EQ(Video("Math.round(v.duration)"), "20");
  const double before = std::stod(Video("v.currentTime"));
  testsupport::RunScriptNow(browser_, "window.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight'})); ''");
  ASSERT_TRUE(WaitFor([&] { return std::stod(Video("v.currentTime")) >= before + 4.5; }));
  const double after = std::stod(Video("v.currentTime"));
  EXPECT_TRUE(WaitFor([&] { return std::stod(Video("v.currentTime")) > after + 0.3; }));  // and plays on
  EXPECT_EQ(Message(browser_), "");
}

// Everything that is not a playlist plays as it always did: the engine's own
// player with the address as its source, and no stream library loaded.
TEST_F(PlayerPageTest, PlainVideoPlaysNativelyWithoutTheStreamLibrary) {
  for (const std::string path : {"/media/river.webm", "/media/harbour.mp4?list=a.m3u8"}) {
    SCOPED_TRACE(path);
    WriteTVPlayerPage(server_->Url(path), "");
    testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
    EXPECT_TRUE(Plays());
    EXPECT_EQ(Video("v.src"), server_->Url(path));
    EXPECT_EQ(Video(kLoadedScripts), "");
  }
}

// A player folder without hls.js (a broken installation) says what to try
// instead of staying black.
TEST_F(PlayerPageTest, PlaylistWithoutTheLibrarySaysWhatToTry) {
  const fs::path folder = *home_ / "bare-player";
  fs::create_directories(folder);
  const fs::path installed = fs::read_symlink("/proc/self/exe").parent_path() / "player";
  for (const char* name : {"jwplayer.js", "streams.js"})
    fs::copy_file(installed / name, folder / name, fs::copy_options::overwrite_existing);
  const SitesPutBack restore;
  SiteConfig& sites = MutableSitesForTest();
  sites.PlayerScriptURL = "file://" + (folder / "jwplayer.js").string();
  browser_.SetLocalFiles(PlayerPageLocalFiles());
  WriteTVPlayerPage(server_->Url("/media/tide.m3u8"), "");
  testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
  EXPECT_TRUE(WaitFor([&] {
    return Message(browser_) ==
           "This stream cannot be played here: the player file hls.min.js is missing. "
           "Reinstall Flickvane, or try another mirror.";
  })) << Message(browser_);
  EXPECT_EQ(Video("v.currentTime"), "0");
}

// A video page that puts a quote or "</script>" into its video address must
// not run script in the player page: the value stays one string, the player
// gets it whole, and the page's title is untouched.
TEST_F(PlayerPageTest, HostileFileAddressRunsNoScript) {
  const std::string river = server_->Url("/media/river.webm");
  for (const std::string tail :
       {"?abc\"});document.title=\"INJECTED\";({\"a\":\".360.mp4",
        "?a</script><script>document.title='INJECTED'</script>", "?a\r\ndocument.title='INJECTED'//"}) {
    SCOPED_TRACE(tail);
    WriteTVPlayerPage(river + tail, "");
    testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
    // The player gets the whole value as its file address, injected text included.
    ASSERT_TRUE(WaitFor([&] { return Video("decodeURIComponent(v.src)").find("INJECTED") != std::string::npos; }));
    EXPECT_EQ(testsupport::RunScriptNow(browser_, "document.title"), "");
  }
}

// A local page in the display may read no local file: a page script that
// tries every way to read one and send it out sends nothing of it.
TEST_F(PlayerPageTest, PageScriptCannotReadLocalFiles) {
  const std::string report = server_->Url("/report?d=");
  const std::string page =
      "<html><body><iframe id=f src=\"file:///etc/passwd\"></iframe><script>\n"
      "var send = function (what) { new Image().src = '" + report + "' + encodeURIComponent(what); };\n"
      "send('alive');\n"
      "fetch('file:///etc/passwd').then(function (r) { return r.text(); })"
      ".then(function (t) { send('fetch:' + t); }, function () {});\n"
      "try { var x = new XMLHttpRequest(); x.open('GET', 'file:///etc/passwd', false); x.send();"
      " send('xhr:' + x.responseText); } catch (e) {}\n"
      "document.getElementById('f').onload = function () {"
      " try { send('frame:' + this.contentDocument.body.innerText); } catch (e) {} };\n"
      "var s = document.createElement('script'); s.src = 'file:///etc/passwd'; document.body.appendChild(s);\n"
      "setTimeout(function () { send('done'); }, 1500);\n"
      "</script></body></html>";
  WriteBufferFile("buffertv", page);
  testsupport::Await(ShowPlayerPage(browser_, "buffertv", CancelToken()));
  ASSERT_TRUE(WaitFor([&] {
    const auto r = server_->Reports();
    return std::find(r.begin(), r.end(), "done") != r.end();
  }));
  for (const std::string& sent : server_->Reports()) EXPECT_EQ(sent.find("root:"), std::string::npos) << sent;
  const auto r = server_->Reports();
  EXPECT_NE(std::find(r.begin(), r.end(), "alive"), r.end());
}

}  // namespace
}  // namespace flickvane
