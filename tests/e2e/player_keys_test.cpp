// The player's keys, remembered choices, resume offer and subtitle decoding,
// in the real web engine with the player script as installed.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "net/sites.h"
#include "platform/program_folder.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "player/player_memory.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

const fs::path kMedia = fs::path(__FILE__).parent_path() / ".." / ".." / "demo" / "media";

// One cue, "Привет, мир" / "Café", in the encodings subtitle files come in.
const std::string kCueTiming = "1\r\n00:00:00,100 --> 00:00:30,000\r\n";
// Builds a UTF-16 subtitle body: the byte-order mark, then each char16_t as two bytes, high byte
// first for big-endian and low byte first otherwise. For example, 'П' (U+041F) becomes 04 1F
// big-endian and 1F 04 little-endian, after FE FF or FF FE.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}
// Keyed by the name the server matches in /subtitles/<name>.srt. "timed" has two cues, 1–2 s and
// 3–4.5 s, whose shifted times the key test checks. "markup" mixes a script element, tags, and a
// bare < and &.
const std::map<std::string, std::string> kSubtitles = {
    {"utf8", kCueTiming + "Привет, мир\r\n"},
    {"utf8bom", "\xEF\xBB\xBF" + kCueTiming + "Привет, мир\r\n"},
    {"utf16le", Utf16(u"1\r\n00:00:00,100 --> 00:00:30,000\r\nПривет, мир\r\n", false)},
    {"utf16be", Utf16(u"1\r\n00:00:00,100 --> 00:00:30,000\r\nПривет, мир\r\n", true)},
    {"cp1251", kCueTiming + "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n"},
    {"cp1252", kCueTiming + "Caf\xE9\r\n"},
    {"markup",
     kCueTiming +
         "<script>document.title='INJECTED'</script>1 < 2 & <b>bold</b> <font color=red>red</font>\r\n"},
    {"timed",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,500\r\nTwo\r\n"},
};

// Serves the demo media, the subtitle bodies above and one plain web page from a background
// thread, on a loopback port picked at bind time.
class MediaServer {
 public:
  MediaServer() {
    server_.set_mount_point("/media", kMedia.string());
    // The \w+ group is looked up in kSubtitles, and an unknown name gets 404. The allow-origin
    // header lets a page from another origin read the cue text.
    server_.Get(R"(/subtitles/(\w+)\.srt)", [](const httplib::Request& req, httplib::Response& res) {
      const auto it = kSubtitles.find(req.matches[1]);
      if (it == kSubtitles.end()) {
        res.status = 404;
        return;
      }
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_content(it->second, "application/x-subrip");
    });
    // A web page shown in the display, to see what it is given.
    server_.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
      // The page reports in its title whether the two player globals exist. The last test expects
      // both to be "undefined".
      res.set_content(
          "<html><body><script>document.title = typeof window.flickvanePlayerPrefs + ' ' +"
          " typeof window.flickvaneReport;</script></body></html>",
          "text/html");
    });
    // The port is bound before the listen thread starts, so Url is usable as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // stop ends listen_after_bind, and only then can the thread be joined.
  ~MediaServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Upper bound for every wait in this suite. A state not reached within 15 s counts as failed.
constexpr int kWaitMs = 15000;
bool WaitFor(const std::function<bool()>& done) { return testsupport::WaitFor(done, kWaitMs); }

class PlayerKeysTest : public ::testing::Test {
 protected:
  // The home folder is named with the process id, so concurrent runs get separate folders.
  // FLICKVANE_HOME is set before any browser or memory file is made. The player script is read
  // from player/jwplayer.js beside the test executable, found through /proc/self/exe.
  static void SetUpTestSuite() {
    home_ = new fs::path(fs::temp_directory_path() / ("flickvane-player-keys-" + std::to_string(::getpid())));
    fs::create_directories(*home_);
    setenv("FLICKVANE_HOME", home_->c_str(), 1);
    server_ = new MediaServer;
    SiteConfig& sites = MutableSitesForTest();
    sites.PlayerScriptURL =
        "file://" + fs::read_symlink("/proc/self/exe").parent_path().string() + "/player/jwplayer.js";
    sites.SubtitleBaseURL = server_->Url("/subtitles/");
  }
  // The server goes first. Removal errors are swallowed so leftovers cannot fail the suite.
  static void TearDownTestSuite() {
    delete server_;
    // The engine may still be writing its profile there; what it leaves is temporary.
    std::error_code ignored;
    fs::remove_all(*home_, ignored);
    delete home_;
  }
  // The player memory file as it is on disk now.
  static std::string MemoryFile() { return testing::ReadFileBytes((*home_ / kPlayerMemoryName).string()); }

  // Deleting the memory file gives each test a start with nothing remembered. Each test also gets
  // a new browser.
  void SetUp() override {
    fs::remove(*home_ / kPlayerMemoryName);
    browser_ = NewBrowser();
  }

  // A display browser as the window sets it up; a second one stands for the
  // program started again.
  static std::unique_ptr<BrowserControl> NewBrowser() {
    // Each browser is built the same way, so a second one reads choices only from the memory file
    // on disk, as a restarted program would.
    auto browser = std::make_unique<BrowserControl>(BrowserKind::Display);
    browser->SetLocalFiles(PlayerPageLocalFiles());
    ConnectPlayerMemory(*browser);
    browser->resize(800, 600);
    browser->show();
    return browser;
  }

  // An empty subtitle name plays harbour.mp4 without subtitles. An empty key gives no resume entry
  // to match.
  void Play(BrowserControl& browser, const std::string& subtitle, const std::string& key = "",
            const std::string& language = "English") {
    PreparePlayerMemory(browser, language, key);
    WriteTVPlayerPage(server_->Url("/media/harbour.mp4"), subtitle);
    // The page shown now is marked, so the wait below sees the new one.
    Look(browser, "window.flickvaneOldPage = true; ''");
    testsupport::Await(ShowPlayerPage(browser, "buffertv", CancelToken()));
    // The new page is recognised by the missing marker plus a video inside #container_wrapper.
    // Checking for a video alone could match the previous page.
    WaitFor([&] {
      return Look(browser,
                  "window.flickvaneOldPage !== true && document.querySelector('#container_wrapper video')"
                  " ? 'new' : ''") == "new";
    });
  }

  // A script's value, or "" while the page is changing.
  static std::string Look(BrowserControl& browser, const std::string& script) {
    // A script run while a navigation replaces the document throws DocumentError. Returning ""
    // lets callers treat that as "not yet".
    try {
      return testsupport::RunScriptNow(browser, script);
    } catch (const DocumentError&) {
      return "";
    }
  }

  // Runs on browser_ unless a browser is passed. The restart check uses that to probe the second
  // browser.
  std::string Video(const std::string& expression, BrowserControl* browser = nullptr) {
    return testsupport::RunScriptNow(*(browser ? browser : browser_.get()), testsupport::VideoScript(expression));
  }
  std::string Page(const std::string& expression) { return testsupport::RunScriptNow(*browser_, expression); }
  bool Plays() {
    return testsupport::Plays([this](const std::string& e) { return Video(e); }, kWaitMs);
  }

  // Keys go where a person's would: to the focused page.
  QWidget* FocusVideo() {
    // Keys reach the page only once the window is active and the view has focus. EXPECT is used
    // because gtest's ASSERT cannot appear in a function that returns a value. The focus proxy,
    // when present, is the widget that actually takes key events.
    browser_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(browser_.get()));
    auto* view = browser_->findChild<QWebEngineView*>();
    view->setFocus();
    QTest::qWait(100);
    return view->focusProxy() ? view->focusProxy() : view;
  }

  // Shared by every test in the suite. They are created in SetUpTestSuite and deleted in
  // TearDownTestSuite.
  static fs::path* home_;
  static MediaServer* server_;
  std::unique_ptr<BrowserControl> browser_;
};

fs::path* PlayerKeysTest::home_ = nullptr;
MediaServer* PlayerKeysTest::server_ = nullptr;

TEST_F(PlayerKeysTest, EachKeyDoesWhatItSays) {
  Play(*browser_, "timed");
  ASSERT_TRUE(Plays());
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; }));
  QWidget* keys = FocusVideo();

  // The video is playing, so the first Space pauses it, the second resumes and the third pauses
  // again. Seeking is then checked on a still position.
  QTest::keyClick(keys, Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return Video("v.paused") == "true"; }));
  QTest::keyClick(keys, Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return Video("v.paused") == "false"; }));
  QTest::keyClick(keys, Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return Video("v.paused") == "true"; }));

  Video("v.currentTime = 2");
  // From 2 s, Right moves 5 s on to 7 and Left brings it back to 2.
  QTest::keyClick(keys, Qt::Key_Right);
  EXPECT_TRUE(WaitFor([&] { return Video("v.currentTime") == "7"; })) << Video("v.currentTime");
  QTest::keyClick(keys, Qt::Key_Left);
  EXPECT_TRUE(WaitFor([&] { return Video("v.currentTime") == "2"; })) << Video("v.currentTime");
  QTest::keyClick(keys, Qt::Key_Right, Qt::ShiftModifier);  // 30 s on stops at the end
  // From 2 s, 30 s on would be 32, which stops at the clip's 20 s end. Shift+Left then stops at 0.
  EXPECT_TRUE(WaitFor([&] { return Video("v.currentTime") == "20"; })) << Video("v.currentTime");
  QTest::keyClick(keys, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Video("v.currentTime") == "0"; })) << Video("v.currentTime");

  QTest::keyClick(keys, Qt::Key_Down);
  QTest::keyClick(keys, Qt::Key_Down);
  // Two Downs take the volume from 1 to 0.9 in 0.05 steps, and one Up brings it to 0.95.
  EXPECT_TRUE(WaitFor([&] { return Video("v.volume") == "0.9"; })) << Video("v.volume");
  QTest::keyClick(keys, Qt::Key_Up);
  EXPECT_TRUE(WaitFor([&] { return Video("v.volume") == "0.95"; })) << Video("v.volume");
  QTest::keyClick(keys, Qt::Key_M);
  EXPECT_TRUE(WaitFor([&] { return Video("v.muted") == "true"; }));
  QTest::keyClick(keys, Qt::Key_M);
  EXPECT_TRUE(WaitFor([&] { return Video("v.muted") == "false"; }));

  // Subtitles later by 0.3 s, then earlier by 1 s: every cue moves.
  const std::string cueTimes =
      "Array.prototype.map.call(v.textTracks[0].cues, function (c) {"
      " return c.startTime + '-' + c.endTime; }).join(' ')";
  // Three X presses add 0.3 s to every cue, so 1–2 becomes 1.3–2.3 and 3–4.5 becomes 3.3–4.8.
  for (int i = 0; i < 3; ++i) QTest::keyClick(keys, Qt::Key_X);
  EXPECT_TRUE(WaitFor([&] { return Video(cueTimes) == "1.3-2.3 3.3-4.8"; })) << Video(cueTimes);
  EXPECT_EQ(Page("document.querySelector('.flickvane-player-note').textContent"), "Subtitles +0.3 s");
  // Shift+Z takes 1 s off, giving 0.3–1.3 and 2.3–3.8. The note shows the running total, 0.3 − 1 =
  // −0.7.
  QTest::keyClick(keys, Qt::Key_Z, Qt::ShiftModifier);
  EXPECT_TRUE(WaitFor([&] { return Video(cueTimes) == "0.3-1.3 2.3-3.8"; })) << Video(cueTimes);
  EXPECT_EQ(Page("document.querySelector('.flickvane-player-note').textContent"), "Subtitles -0.7 s");

  // Two '+' and one '-' leave the cue size one 10% step above 100%, at 110%.
  QTest::keyClick(keys, '+');
  QTest::keyClick(keys, '+');
  QTest::keyClick(keys, '-');
  EXPECT_TRUE(WaitFor([&] {
    return Page("document.getElementById('flickvane-cue-style').textContent") ==
           "#container_video::cue { font-size: 110%; }";
  }));

  QTest::keyClick(keys, '?');
  EXPECT_TRUE(WaitFor([&] {
    return Page("var h = document.querySelector('.flickvane-player-help'); h ? h.textContent : ''")
               .find("Subtitles 0.1 s earlier / later") != std::string::npos;
  }));
  QTest::keyClick(keys, Qt::Key_F1);
  EXPECT_TRUE(
      WaitFor([&] { return Page("String(!!document.querySelector('.flickvane-player-help'))") == "false"; }));

  QTest::keyClick(keys, Qt::Key_F);
  EXPECT_TRUE(WaitFor([&] { return browser_->IsFullScreen(); }));
  EXPECT_EQ(Page("document.fullscreenElement ? document.fullscreenElement.id : ''"), "container_wrapper");
  // After entering full screen the key goes to whichever widget holds focus then, not to the
  // widget found before.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
  EXPECT_TRUE(WaitFor([&] { return !browser_->IsFullScreen(); }));
  EXPECT_EQ(Page("document.fullscreenElement ? document.fullscreenElement.id : ''"), "");
}

TEST_F(PlayerKeysTest, VolumeChosenInOneVideoAppliesToTheNextAndAfterARestart) {
  Play(*browser_, "");
  ASSERT_TRUE(Plays());
  // "1" with an empty memory file shows the page's default volume applies.
  EXPECT_EQ(Video("v.volume"), "1");  // nothing remembered: the page's own "100"
  QWidget* keys = FocusVideo();
  // Three Downs give 0.85 and '+' gives cue size 1.1. Both are then awaited in the memory file,
  // one line each.
  for (int i = 0; i < 3; ++i) QTest::keyClick(keys, Qt::Key_Down);
  QTest::keyClick(keys, '+');
  ASSERT_TRUE(WaitFor([&] {
    return MemoryFile().find("volume 0.85\n") != std::string::npos;
  })) << MemoryFile();
  ASSERT_TRUE(WaitFor(
      [&] { return MemoryFile().find("subtitle-size 1.1\n") != std::string::npos; }));

  Play(*browser_, "");
  EXPECT_EQ(Video("v.volume"), "0.85");
  EXPECT_EQ(Video("v.muted"), "false");
  EXPECT_TRUE(Plays());
  QTest::keyClick(FocusVideo(), Qt::Key_M);
  ASSERT_TRUE(
      WaitFor([&] { return MemoryFile().find("muted 1\n") != std::string::npos; }));

  // The first browser is destroyed first, so the choices can reach the second one only through the
  // file.
  browser_.reset();
  auto restarted = NewBrowser();
  PreparePlayerMemory(*restarted, "English", "");
  WriteTVPlayerPage(server_->Url("/media/harbour.mp4"), "");
  testsupport::Await(ShowPlayerPage(*restarted, "buffertv", CancelToken()));
  EXPECT_TRUE(WaitFor([&] { return Video("v.volume", restarted.get()) == "0.85"; }));
  // The mute chosen in the second video survives the restart, along with the volume and the 110%
  // cue size.
  EXPECT_EQ(Video("v.muted", restarted.get()), "true");
  EXPECT_EQ(testsupport::RunScriptNow(*restarted, "document.getElementById('flickvane-cue-style').textContent"),
            "#container_video::cue { font-size: 110%; }");
}

TEST_F(PlayerKeysTest, ResumeIsOfferedAndHonouredAndForgottenAfterTheEnd) {
  // The key only has to match the resume line written below. Nothing is fetched from it.
  const std::string key = "http://videonet.localhost:8750/movie/42";
  {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Play reads it. The line stores position 12.5 with 600 after it, and the offer shows whole
    // seconds as "0:12".
    std::ofstream(*home_ / kPlayerMemoryName) << "flickvane-player-memory 1\nresume 12.5 600 " << key << "\n";
  }
  const std::string offer =
      "var r = document.querySelector('.flickvane-player-resume'); r ? r.textContent : ''";
  Play(*browser_, "", key);
  ASSERT_TRUE(WaitFor([&] { return Page(offer) == "Resume from 0:12"; }));
  // Return accepts the offer, so playback must reach at least the stored 12.5 s.
  QTest::keyClick(FocusVideo(), Qt::Key_Return);
  EXPECT_TRUE(WaitFor([&] { return Page(offer).empty(); }));
  EXPECT_TRUE(WaitFor([&] {
    const std::string t = Video("v.currentTime");
    return !t.empty() && std::stod(t) >= 12.5;
  })) << Video("v.currentTime");

  // Any other key plays on from the beginning.
  Play(*browser_, "", key);
  ASSERT_TRUE(WaitFor([&] { return Page(offer) == "Resume from 0:12"; }));
  // Space declines instead. The video keeps playing from near the start, well under 10 s.
  QTest::keyClick(FocusVideo(), Qt::Key_Space);
  EXPECT_TRUE(WaitFor([&] { return Page(offer).empty(); }));
  EXPECT_EQ(Video("v.paused"), "false");
  EXPECT_LT(std::stod(Video("v.currentTime")), 10.0);

  // Watched to the end: the video is forgotten and starts without a question.
  Video("v.currentTime = 19.5");
  ASSERT_TRUE(WaitFor([&] { return Video("v.ended") == "true"; }));
  ASSERT_TRUE(WaitFor([&] { return MemoryFile().find(key) == std::string::npos; }))
      << MemoryFile();
  Play(*browser_, "", key);
  EXPECT_TRUE(Plays());
  EXPECT_EQ(Page(offer), "");
}

TEST_F(PlayerKeysTest, SubtitlesInEveryEncodingShowTheSameText) {
  struct Row {
    const char* file;
    const char* language;
    const char* text;
  } rows[] = {
      {"utf8", "English", "Привет, мир"},    {"utf8bom", "English", "Привет, мир"},
      {"utf16le", "English", "Привет, мир"}, {"utf16be", "English", "Привет, мир"},
      {"cp1251", "Russian", "Привет, мир"},  {"cp1252", "English", "Café"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // The cp1251 row is paired with Russian and every other row with English.
    Play(*browser_, row.file, "", row.language);
    const std::string cue = "v.textTracks.length ? v.textTracks[0].cues[0].text : ''";
    EXPECT_TRUE(WaitFor([&] { return Video(cue) == row.text; })) << Video(cue);
    // VideoScript yields "" on a page with no player. The wait confirms the old cue is gone before
    // the next row checks its own.
    browser_->Navigate("about:blank");  // the next row starts without a cue
    ASSERT_TRUE(WaitFor([&] { return Video("1").empty(); }));
  }
}

TEST_F(PlayerKeysTest, CueMarkupIsShownAsText) {
  Play(*browser_, "markup");
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; }));
  const std::string html = "v.textTracks[0].cues[0].getCueAsHTML()";
  // Tags are dropped and the script's text stays as plain text. Only the b element survives as
  // markup.
  EXPECT_EQ(Video(html + ".textContent"), "document.title='INJECTED'1 < 2 & bold red");
  EXPECT_EQ(Video(html + ".querySelectorAll('script').length"), "0");
  EXPECT_EQ(Video(html + ".querySelectorAll('b').length"), "1");
  EXPECT_TRUE(Plays());
  // The title staying empty after playback shows the cue's script never ran.
  EXPECT_EQ(Page("document.title"), "");
}

// Stop and close leave the page: its last position is reported then. The
// demo clips last 20 s, so any position counts as watched to the end and the
// report shows as the stored entry going away.
TEST_F(PlayerKeysTest, LeavingThePageReportsItsPosition) {
  // A different key from the resume test, with the same 12.5 s entry.
  const std::string key = "http://videonet.localhost:8750/movie/43";
  {
    std::ofstream(*home_ / kPlayerMemoryName) << "flickvane-player-memory 1\nresume 12.5 600 " << key << "\n";
  }
  Play(*browser_, "", key);
  const std::string offer =
      "var r = document.querySelector('.flickvane-player-resume'); r ? r.textContent : ''";
  ASSERT_TRUE(WaitFor([&] { return Page(offer) == "Resume from 0:12"; }));
  // Paused while the question stands, then declined: nothing has reported
  // a position yet, and a paused video reports none by itself.
  Video("v.pause()");
  QTest::keyClick(FocusVideo(), Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return Page(offer).empty(); }));
  QTest::qWait(300);
  ASSERT_NE(MemoryFile().find(key), std::string::npos);

  // Leaving the page sends its position. On a 20 s clip any position counts as the end, so the
  // entry disappears.
  browser_->Navigate("about:blank");
  EXPECT_TRUE(WaitFor([&] { return MemoryFile().find(key) == std::string::npos; }))
      << MemoryFile();
}

// Only our own player pages learn the remembered choices and may report: a
// web page in the display could otherwise read them or forge positions.
TEST_F(PlayerKeysTest, WebPagesGetNeitherPreferencesNorTheReportChannel) {
  // Memory is prepared as for a player page, so only the page's origin decides what it is given.
  PreparePlayerMemory(*browser_, "English", "http://videonet.localhost:8750/movie/42");
  browser_->Navigate(server_->Url("/page.html"));
  // Each "undefined" is the typeof of one global the page looks for.
  EXPECT_TRUE(WaitFor([&] { return Page("document.title") == "undefined undefined"; }))
      << Page("document.title");
}

}  // namespace
}  // namespace flickvane
