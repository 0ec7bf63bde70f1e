// Episode mirror lists in the real window, against a local server that plays
// both series sites: the combos, captions and the newest-wins rule.
#include <httplib.h>

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QPushButton>

#include "app/ui/failure_notice.h"
#include "gui/main_window_fixture.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "series/mirror_selection.h"
#include "support/player_probe.h"

namespace flickvane::testing {
namespace {

using Strings = std::vector<std::string>;

class SeriesMirrorsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Fetches and waits keep the window's events flowing, as in the program.
    WriteSettings({{"LogFile", "TRUE"}});
    saved_ = Sites();
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    base_ = "http://127.0.0.1:" + std::to_string(port_);
    SiteConfig& s = MutableSitesForTest();
    s.TopSeriesURL = base_ + "/top";
    s.TopSeriesHost = "127.0.0.1:" + std::to_string(port_);
    s.SeriesIndexURL = base_ + "/index";
    s.SeriesIndexHost = "127.0.0.1:" + std::to_string(port_);
    // The mirrors live on this server too; a resolver would ask it for them.
    s.MirrorFilterWords[0] = "127.0.0.1:" + std::to_string(port_) + "/ff/";
    s.FreeForm1 = {s.MirrorFilterWords[0], base_ + "/ff/", "/ff/"};

    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(req.method + " " + req.path);
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get("/top/episode/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      if (name == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(800));
      res.set_content(TopPage(name), "text/html");
    });
    // The same episode page in a single-byte charset, declared or not.
    server_.Get("/top/charset/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string charset = req.matches[1];
      res.set_content(TopPage("Caf\xE9 \x93Noir\x94", "c"),
                      charset == "none" ? "text/html" : "text/html; charset=" + charset);
    });
    // Link pages name their gateway; the gateway redirects by "to".
    server_.Get("/index/link/(.*)\\.html", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("<a href=\"../gateway.php?to=" + req.matches[1].str() + "\">Continue</a>", "text/html");
    });
    server_.Get("/index/gateway.php", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string to = req.get_param_value("to");
      res.status = 302;
      if (to == "file")
        res.set_header("Location", "file:///etc/passwd#" + Mirror("file"));
      else if (to == "script")
        res.set_header("Location", "javascript:location='" + Mirror("script") + "'");
      else if (to == "web")
        res.set_header("Location", Mirror("web"));
      else
        res.status = 404;
    });
    server_.Get("/index/episode/(.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>episode</html>", "text/html");
    });
    server_.Post("/index/getlinks.php", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        posts_.push_back(req.body + " referer=" + req.get_header_value("Referer"));
      }
      res.set_content(linksAnswer_, "text/html");
    });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  void TearDown() override {
    MainWindowTest::TearDown();
    server_.stop();
    if (thread_.joinable()) thread_.join();
    UseSites(saved_);
  }

  std::string Mirror(const std::string& id) const { return base_ + "/ff/" + id; }

  std::string TopPage(const std::string& name) const { return TopPage("Episode " + name, name); }
  std::string TopPage(const std::string& title, const std::string& name) const {
    std::string embeds;
    if (name != "empty")
      for (int i = 1; i <= 3; ++i)
        embeds += "embeds[" + std::to_string(i - 1) + "] = '<iframe src=\"" +
                  Mirror(name + std::to_string(i)) + "\" width=\"640\"></iframe>';\r\n";
    return "<html><body><h3> " + title + " </h3><script>var embeds = new Array();\r\n" + embeds +
           "</script></body></html>";
  }

  std::string Episode(const std::string& name) const { return base_ + "/top/episode/" + name; }

  Strings Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  static Strings Items(const QComboBox* combo) {
    Strings items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    return items;
  }

  SiteConfig saved_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string base_;
  std::mutex mutex_;
  Strings requests_, posts_;
  std::string linksAnswer_;
};

TEST_F(SeriesMirrorsTest, TopSeriesEpisodeFillsItsComboAndCaption) {
  MainWindow& w = Start();
  w.mirrorRoad->LoadTopSeries(Episode("a"));
  WaitForRoads();
  EXPECT_EQ(w.mirrorRoad->Addresses(), (Strings{Mirror("a1"), Mirror("a2"), Mirror("a3")}));
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (Strings{"Mirror 1", "Mirror 2", "Mirror 3"}));
  EXPECT_EQ(w.topSeriesMirrorCombo->currentIndex(), 0);
  EXPECT_TRUE(w.topSeriesMirrorCombo->isEnabled());
  EXPECT_TRUE(w.topSeriesSourceLabel->isEnabled());
  EXPECT_FALSE(w.state.ProgrammaticChange);
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching Episode a");
  EXPECT_EQ(w.nowPlaying.ShareText, "Watching Episode a with Flickvane, http://www.flickvane.localhost:8750/");
  // Mirror 1 started at once; this test's file host serves nothing, so the
  // user is told once that it is not available.
  EXPECT_EQ(messages_, (Strings{kMirrorNotAvailable}));
}

// Nothing plays: the combo shows "No mirrors", enabled, the caption stays and
// the series tab says why, without a message box.
TEST_F(SeriesMirrorsTest, EpisodeWithoutMirrorsSaysThereIsNothingToPlay) {
  MainWindow& w = Start();
  const QString caption = w.windowTitle();
  w.mirrorRoad->LoadTopSeries(Episode("empty"));
  WaitForRoads();
  EXPECT_TRUE(w.mirrorRoad->Addresses().empty());
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (Strings{"No mirrors"}));
  EXPECT_EQ(w.topSeriesMirrorCombo->currentIndex(), 0);
  EXPECT_TRUE(w.topSeriesMirrorCombo->isEnabled());
  EXPECT_EQ(w.windowTitle(), caption);
  EXPECT_EQ(w.seriesFailure->Text(), "There is nothing to play for this episode. Choose another episode.");
  EXPECT_TRUE(w.seriesFailure->RetryButton()->isHidden());
  EXPECT_FALSE(w.waitPanel->isVisible());
  EXPECT_TRUE(messages_.empty());

  // An unreachable page says so and offers to try again.
  server_.stop();
  thread_.join();
  w.mirrorRoad->LoadTopSeries(Episode("a"));
  WaitForRoads();
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (Strings{"No mirrors"}));
  EXPECT_EQ(w.windowTitle(), caption);
  EXPECT_EQ(w.seriesFailure->Text(),
            "The episode could not be loaded: the server could not be reached. Try again, or choose another "
            "episode.");
  EXPECT_FALSE(w.seriesFailure->RetryButton()->isHidden());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SeriesMirrorsTest, ShowEpisodePostsItsCodeAndLeavesTheOtherComboAlone) {
  MainWindow& w = Start();
  w.mirrorRoad->LoadTopSeries(Episode("a"));
  WaitForRoads();
  linksAnswer_ = "x\"linewrap\"" + Mirror("") +
                 " <a href=\"../link/1.html\" target=\"_blank\">1</a>"
                 "\"linewrap\"elsewhere <a href=\"../link/2.html\" target=\"_blank\">2</a>";
  const std::string episode = base_ + "/index/episode/some_show_s2_e5-123456.html";
  w.mirrorRoad->LoadShows(episode);
  WaitForRoads();
  EXPECT_EQ(posts_, (Strings{"q=123456&domain=all referer=" + episode}));
  EXPECT_EQ(w.mirrorRoad->Addresses(), (Strings{base_ + "/index/link/1.html"}));
  EXPECT_EQ(Items(w.showMirrorCombo), (Strings{"Mirror 1"}));
  EXPECT_TRUE(w.showMirrorCombo->isEnabled());
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (Strings{"Mirror 1", "Mirror 2", "Mirror 3"}));
  EXPECT_EQ(w.mirrorRoad->ShowEpisodeAddress(), episode);
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching Some Show S2 E5");
  EXPECT_NE(LogText().find(": Inf - Searching mirrors...\r\n"), std::string::npos);
}

TEST_F(SeriesMirrorsTest, SecondEpisodeClickWhileTheFirstWaitsWins) {
  MainWindow& w = Start();
  // The second episode is clicked while the first one's page is still coming.
  QTimer::singleShot(100, &w, [&w, this] { w.mirrorRoad->LoadTopSeries(Episode("b")); });
  w.mirrorRoad->LoadTopSeries(Episode("slow"));
  WaitForRoads();

  EXPECT_EQ(w.mirrorRoad->Addresses(), (Strings{Mirror("b1"), Mirror("b2"), Mirror("b3")}));
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (Strings{"Mirror 1", "Mirror 2", "Mirror 3"}));
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching Episode b");
  EXPECT_FALSE(w.state.ProgrammaticChange);
  Settle();
  // The older build never started its mirror 1: nobody asked for it.
  EXPECT_EQ(LogText().find(Mirror("slow1")), std::string::npos);
  for (const auto& request : Requests()) EXPECT_EQ(request.find("/ff/slow"), std::string::npos) << request;
  // Only the newest episode's mirror 1 was tried (this test's host serves nothing).
  EXPECT_EQ(messages_, (Strings{kMirrorNotAvailable}));
  const Strings seen = Requests();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "POST /ff/b1"), seen.end()) << ::testing::PrintToString(seen);

  // The same when the newer click is a show episode: the top-series combo
  // keeps its items, the list belongs to the show.
  linksAnswer_ = "\"linewrap\"" + Mirror("") + " <a href=\"../link/9.html\" target=\"_blank\">";
  QTimer::singleShot(100, &w, [&w, this] { w.mirrorRoad->LoadShows(base_ + "/index/episode/x_y-9.html"); });
  w.mirrorRoad->LoadTopSeries(Episode("slow"));
  WaitForRoads();
  EXPECT_EQ(w.mirrorRoad->Addresses(), (Strings{base_ + "/index/link/9.html"}));
  EXPECT_EQ(Items(w.showMirrorCombo), (Strings{"Mirror 1"}));
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching X Y");
  EXPECT_EQ(LogText().find(Mirror("slow1")), std::string::npos);
}

TEST_F(SeriesMirrorsTest, ClosingWhileABuildWaitsLeavesTheWindowAlone) {
  MainWindow& w = Start();
  const QString title = w.windowTitle();
  QTimer::singleShot(100, &w, [this] { CloseWindow(); });
  w.mirrorRoad->LoadTopSeries(Episode("slow"));
  WaitForRoads();
  EXPECT_TRUE(w.mirrorRoad->Addresses().empty());
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (Strings{"No mirrors"}));
  EXPECT_EQ(w.windowTitle(), title);
}

TEST_F(SeriesMirrorsTest, HugeLinkAnswerWithTenThousandMirrorsKeepsTheWindowAnswering) {
  MainWindow& w = Start();
  std::string answer = "\"linewrap\"" + std::string(50u << 20, 'x');
  for (int i = 0; i < 10000; ++i)
    answer += "\"linewrap\"" + Mirror("") + " <a href=\"../l/" + std::to_string(i) + "\" target=\"_blank\">";
  linksAnswer_ = std::move(answer);
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  w.mirrorRoad->LoadShows(base_ + "/index/episode/big-1.html");
  WaitForRoads();
  ticker.stop();
  ASSERT_EQ(w.mirrorRoad->Addresses().size(), 10000u);
  EXPECT_EQ(w.mirrorRoad->Addresses().back(), base_ + "/index/l/9999");
  EXPECT_EQ(w.showMirrorCombo->count(), 10000);
  EXPECT_EQ(w.showMirrorCombo->itemText(9999).toStdString(), "Mirror 10000");
  EXPECT_GT(ticks, 0);
}

// A gateway that redirects to a local file or a script is not followed: no
// request goes to the address hidden behind it, nothing plays, and the user
// hears once that the mirror is not available. A web address is followed.
TEST_F(SeriesMirrorsTest, GatewayRedirectToAFileOrScriptAddressIsNotFollowed) {
  MainWindow& w = Start();
  struct Case {
    const char* to;
    bool followed;
  };
  for (const Case& c : {Case{"file", false}, Case{"script", false}, Case{"web", true}}) {
    SCOPED_TRACE(c.to);
    messages_.clear();
    linksAnswer_ = "\"linewrap\"" + Mirror("") + " <a href=\"../link/" + c.to + ".html\" target=\"_blank\">";
    w.mirrorRoad->LoadShows(base_ + "/index/episode/x_y-1.html");
    WaitForRoads();
    const Strings seen = Requests();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "GET /index/gateway.php"), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "POST /ff/" + std::string(c.to)) != seen.end(), c.followed);
    // This test's file host serves nothing, so even the followed one ends here.
    EXPECT_EQ(messages_, (Strings{kMirrorNotAvailable}));
    EXPECT_TRUE(w.nowPlaying.PlaybackStopped);
    EXPECT_EQ(w.nowPlaying.CurrentVideoAddress, "");
    EXPECT_EQ(LogText().find("file:///etc/passwd"), std::string::npos);
    EXPECT_EQ(LogText().find("javascript:"), std::string::npos);
  }
  EXPECT_NE(w.displayBrowser->Address().rfind("file:///etc", 0), 0u);
}

// An episode page in a single-byte charset: the declared charset turns the
// title into the caption's text (iso-8859-1 read as windows-1252, as
// browsers do); undeclared, the charset is guessed from the bytes; declared
// as UTF-8, its bytes become "?" as characters outside the code page do.
// The mirrors are read the same.
TEST_F(SeriesMirrorsTest, SingleByteCharsetPageGivesItsTitleAndMirrors) {
  MainWindow& w = Start();
  struct Case {
    const char* charset;
    std::string caption;
  };
  for (const Case& c : {Case{"windows-1252", "Flickvane - Watching Caf\xC3\xA9 \xE2\x80\x9CNoir\xE2\x80\x9D"},
                        Case{"iso-8859-1", "Flickvane - Watching Caf\xC3\xA9 \xE2\x80\x9CNoir\xE2\x80\x9D"},
                        Case{"none", "Flickvane - Watching Caf\xC3\xA9 \xE2\x80\x9CNoir\xE2\x80\x9D"},
                        Case{"utf-8", "Flickvane - Watching Caf? ?Noir?"}}) {
    SCOPED_TRACE(c.charset);
    w.mirrorRoad->LoadTopSeries(base_ + "/top/charset/" + c.charset);
    WaitForRoads();
    EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(w.mirrorRoad->Addresses(), (Strings{Mirror("c1"), Mirror("c2"), Mirror("c3")}));
  }
}

}  // namespace
}  // namespace flickvane::testing
