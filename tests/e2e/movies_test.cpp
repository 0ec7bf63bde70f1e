// The movie road through the real window: the list of a source loads, a double
// click plays the movie in the display browser, the cover and ads follow the
// load, Stop brings the cover back. The demo sites run in this process.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "player/doc_host_ui_handler.h"
#include "player/show_player_page.h"
#include "player/player_page.h"
#include "support/player_probe.h"
#include "support/raw_http_server.h"
#include "support/temp_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

using testsupport::WaitFor;

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

// Source 1 of the demo video network, as the list shows it by name: entities
// removed, the "??" title gone, "???" kept as one "?".
const std::vector<std::string> kSource1ByName = {"?",
                                                 "Caf\xC3\xA9 Lumi\xC3\xA8re",
                                                 "Harbour Lights",
                                                 "Lighthouse at Night",
                                                 "Lost Reel",
                                                 "River",
                                                 "Rivers",
                                                 "Tom Bud 70"};

class MoviesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    testing::WriteFileBytes(home_->File("Flickvane.xml"),
                            "<?xml version=\"1.0\"?>\n<Configuration><Settings><LogFile>TRUE</LogFile>"
                            "</Settings></Configuration>\n");
    ResetLogForNewRun();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      ADD_FAILURE() << "message box: " << text.toStdString();
      return QMessageBox::Ok;
    });
    demo_ = new demo::DemoSites;
    const int port = demo_->Start(0);
    ASSERT_GT(port, 0);
    UseSites(DemoSitesForPort(port));
    window_ = CreateMainWindow().release();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  }

  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    demo_->Stop();
    delete demo_;
    SetMessageBoxAnswer({});
    SetLogEnabled(false);
    delete home_;
  }

  MainWindow& W() { return *window_; }

  // A page that never answers a document call holds every handler waiting
  // behind it for the whole time limit; no call of the road may do so.
  void SetUp() override { unansweredBefore_ = Unanswered(); }
  void TearDown() override { EXPECT_EQ(Unanswered(), unansweredBefore_); }
  int Unanswered() {
    return W().displayBrowser->UnansweredScripts() + W().coverAdBrowser->UnansweredScripts() +
           W().stripAdBrowser->UnansweredScripts();
  }
  int unansweredBefore_ = 0;

  std::string Log() const { return testing::ReadFileBytes(home_->File("Flickvane.log")); }
  bool Logged(const std::string& line) const { return Log().find(": " + line + "\r\n") != std::string::npos; }

  // Chooses a source and sort order as the user does and waits for the list.
  bool LoadSource(int source, int sort) {
    W().movieSortCombo->setCurrentIndex(sort);
    W().movieSourceCombo->setCurrentIndex(source);
    emit W().movieSourceCombo->activated(source);
    return WaitFor([&] { return !W().loadListTimer->isActive() && W().movieListWaitPanel->isHidden(); });
  }

  // Double-clicks the line with text in movieList.
  void DoubleClick(const std::string& text) {
    const auto found = W().movieList->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    W().movieList->scrollToItem(found[0]);
    const QPoint at = W().movieList->visualItemRect(found[0]).center();
    QTest::mouseClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    // The movie's road has played it or given up.
    ASSERT_TRUE(testsupport::WaitForRoads());
  }

  // The value of a script in the display browser; empty while the page changes.
  std::string Script(const std::string& script) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, script);
    } catch (const DocumentError&) {
      return "";
    }
  }
  std::string Video(const std::string& expression) { return Script(testsupport::VideoScript(expression)); }
  bool Plays() {
    return testsupport::Plays([this](const std::string& expression) { return Video(expression); });
  }

  static testing::TempFolder* home_;
  static demo::DemoSites* demo_;
  static MainWindow* window_;
};

testing::TempFolder* MoviesTest::home_ = nullptr;
demo::DemoSites* MoviesTest::demo_ = nullptr;
MainWindow* MoviesTest::window_ = nullptr;

TEST_F(MoviesTest, ListOfTheFirstSourceIsLoadedAtStartSortedByName) {
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() > 0 && W().movieListWaitPanel->isHidden(); }));
  EXPECT_EQ(Lines(W().movieList), kSource1ByName);
  ASSERT_EQ(W().movieListRoad->Entries().size(), 8u);
  // The entries keep the answer's order and point at the mobile pages.
  EXPECT_EQ(W().movieListRoad->Entries()[0].name, "River");
  EXPECT_EQ(W().movieListRoad->Entries()[0].pageAddress, Sites().VideoNetworkMobileURL + "/video-27153864_1");
}

TEST_F(MoviesTest, SourceAndSortChangesReloadAndTheNewestLoadWins) {
  ASSERT_TRUE(LoadSource(4, 1));
  EXPECT_EQ(Lines(W().movieList),
            (std::vector<std::string>{"Zebra Crossing", "apple orchard", "Mango Summer", "\xC3\x89vasion"}));
  ASSERT_TRUE(LoadSource(4, 0));
  EXPECT_EQ(Lines(W().movieList),
            (std::vector<std::string>{"apple orchard", "\xC3\x89vasion", "Mango Summer", "Zebra Crossing"}));

  // A load of source 4 starts while the one of source 2 waits for its answer.
  QTimer::singleShot(0, window_, [] { window_->movieListRoad->Load("-10865353"); });
  W().movieListRoad->Load("-36346468");
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(Lines(W().movieList), (std::vector<std::string>{"Blue Meadow", "Lighthouse", "Old Harbour"}));
  ASSERT_EQ(W().movieListRoad->Entries().size(), 3u);
  EXPECT_EQ(W().movieListRoad->Entries()[0].name, "Lighthouse");
  EXPECT_TRUE(W().movieListWaitPanel->isHidden());

  ASSERT_TRUE(LoadSource(0, 0));
  EXPECT_EQ(Lines(W().movieList), kSource1ByName);
}

TEST_F(MoviesTest, DoubleClickPlaysBehindTheLoadingAdThenShowsTheStrip) {
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() == 8; }));
  DoubleClick("River");

  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching \"River\"");
  EXPECT_EQ(W().nowPlaying.ShareText, "Watching River with Flickvane, " + Sites().ProductHomePage);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Sites().VideoNetworkURL + "/media/river.webm");
  EXPECT_FALSE(W().nowPlaying.PlaybackStopped);
  EXPECT_TRUE(W().waitPanelTimer->isActive());
  EXPECT_TRUE(W().adRoad->StripTimer().isActive());
  EXPECT_EQ(W().adRoad->StripTimer().interval(), 40000);
  EXPECT_FALSE(fs::exists(home_->Path() / "bufferm"));

  // The cover with the wait panel and the loading ad, until the load timer lifts it.
  EXPECT_TRUE(W().coverPanel->isVisible());
  EXPECT_TRUE(W().logoLabel->isHidden());
  EXPECT_TRUE(WaitFor([&] { return W().coverAdPanel->isVisible(); }));
  EXPECT_NE(W().coverAdBrowser->Address().find("/lmvo_ad10.html"), std::string::npos);
  ASSERT_TRUE(WaitFor([&] { return W().adStripPanel->isVisible(); }));
  EXPECT_FALSE(W().coverPanel->isVisible());
  EXPECT_FALSE(W().coverAdPanel->isVisible());
  EXPECT_NE(W().stripAdBrowser->Address().find("/lmvo_ad10.html"), std::string::npos);
  EXPECT_TRUE(Plays());
  EXPECT_EQ(Video("v.poster"), Sites().VideoNetworkURL + "/images/river.jpg");

  // The styling pass made the player fill the page.
  EXPECT_EQ(testsupport::Await(W().displayBrowser->Document().ElementStyle("container_wrapper", "margin")), "0px");
  EXPECT_EQ(testsupport::Await(W().displayBrowser->Document().BodyStyle("overflowY")), "hidden");

  const std::string page = Sites().VideoNetworkMobileURL + "/video-27153864_1";
  EXPECT_TRUE(Logged(page));
  EXPECT_TRUE(Logged("Inf - Image: " + Sites().VideoNetworkURL + "/images/river.jpg"));
  EXPECT_TRUE(Logged(W().nowPlaying.CurrentVideoAddress));
  EXPECT_NE(Log().find(": false file://"), std::string::npos);

  // A right click on the playing video opens the display area's menu, with
  // its last two items, instead of the page's own.
  EXPECT_EQ(W().displayBrowser->UiHandler(), W().docHostHandler);
  auto* view = W().displayBrowser->findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->focusProxy(), nullptr);
  QTest::mouseClick(view->focusProxy(), Qt::RightButton, {}, QPoint(40, 40));
  EXPECT_TRUE(WaitFor([&] { return W().displayMenu->isVisible(); }));
  EXPECT_TRUE(W().minimizeAction->isVisible());
  EXPECT_TRUE(W().closeAction->isVisible());
  W().displayMenu->hide();
}

TEST_F(MoviesTest, EnterOnALinePlaysIt) {
  ASSERT_TRUE(LoadSource(0, 0));
  const auto found = W().movieList->findItems("Lighthouse at Night", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  W().movieList->setFocus();
  W().movieList->setCurrentItem(found[0]);
  QTest::keyClick(W().movieList, Qt::Key_Return);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching \"Lighthouse at Night\"");
}

TEST_F(MoviesTest, DesktopPageFallbackPlays) {
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() == 8; }));
  DoubleClick("Harbour Lights");
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Sites().VideoNetworkURL + "/u1/videos/7a1c93f0e2.360.mp4");
  EXPECT_TRUE(Plays());
  EXPECT_TRUE(Logged(Sites().VideoNetworkURL + "/video-27153864_4"));
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching \"Harbour Lights\"");
}

TEST_F(MoviesTest, StopShowsTheCoverWithTheLogo) {
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() == 8; }));
  DoubleClick("Rivers");
  ASSERT_TRUE(Plays());
  QTest::mouseClick(W().stopButton, Qt::LeftButton);
  EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane");
  EXPECT_TRUE(W().coverPanel->isVisible());
  EXPECT_TRUE(W().logoLabel->isVisible());
  EXPECT_FALSE(W().waitPanel->isVisible());
  EXPECT_TRUE(WaitFor([&] { return W().displayBrowser->Address() == "about:blank"; }));
  // The load timer keeps the cover in place while playback is stopped.
  QTest::qWait(700);
  EXPECT_TRUE(W().coverPanel->isVisible());
}

TEST_F(MoviesTest, UnknownSiteIsRefusedAndLogged) {
  W().displayBrowser->Navigate("about:blank");
  ASSERT_TRUE(WaitFor([&] { return Script("location.href") == "about:blank"; }));
  const std::string elsewhere = "http://elsewhere.localhost:" + std::to_string(demo_->Port()) + "/page";
  W().displayBrowser->Navigate(elsewhere);
  ASSERT_TRUE(WaitFor([&] { return Logged("true " + elsewhere); }));
  QTest::qWait(300);
  EXPECT_EQ(Script("location.href"), "about:blank");
}


// Movie pages that answer slowly or at once, pointing at the demo sites' clips:
// "/slow" (meadow, after delayMs) and "/quick" (river).
class SlowVideoPages {
 public:
  explicit SlowVideoPages(int delayMs)
      : server_([delayMs](const testsupport::RawRequest& request) {
          const bool slow = request.RequestLine().find("/slow ") != std::string::npos;
          const std::string media = Sites().VideoNetworkURL;
          const std::string clip = slow ? "meadow" : "river";
          testsupport::RawReply reply = testsupport::Answer(
              200, "<div class=\"img\"><img src=\"" + media + "/images/" + clip + ".jpg\"></div>" +
                       "<video><source src=\"" + media + "/media/" + clip + ".webm" + (slow ? "?slow" : "") +
                       "\"></video>");
          if (slow) reply.delayMs = delayMs;
          return reply;
        }) {}
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  testsupport::RawHttpServer server_;
};

// Points the entry named name at address.
void SetPageAddress(MainWindow& w, const std::string& name, const std::string& address) {
  for (auto& entry : w.movieListRoad->Entries())
    if (entry.name == name) entry.pageAddress = address;
}

TEST_F(MoviesTest, StopDuringALoadMakesItGiveUp) {
  SlowVideoPages pages(1500);
  ASSERT_TRUE(LoadSource(0, 0));
  SetPageAddress(W(), "River", pages.Url("/slow"));
  QTimer::singleShot(400, window_, [] { QTest::mouseClick(window_->stopButton, Qt::LeftButton); });
  DoubleClick("River");

  // The late answer changes nothing: no title, no video, the cover with the logo.
  QTest::qWait(2000);
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane");
  EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
  EXPECT_EQ(W().displayBrowser->Address(), "about:blank");
  EXPECT_TRUE(W().coverPanel->isVisible());
  EXPECT_TRUE(W().logoLabel->isVisible());
  EXPECT_FALSE(Logged(Sites().VideoNetworkURL + "/media/meadow.webm?slow"));
}

TEST_F(MoviesTest, TwoQuickDoubleClicksTheNewestWinsEverywhere) {
  SlowVideoPages pages(1500);
  ASSERT_TRUE(LoadSource(0, 0));
  SetPageAddress(W(), "River", pages.Url("/slow"));
  SetPageAddress(W(), "Rivers", pages.Url("/quick"));
  // The second double click arrives while the first waits for its page.
  QTimer::singleShot(300, window_, [] {
    QListWidgetItem* rivers = window_->movieList->findItems("Rivers", Qt::MatchExactly).value(0);
    window_->movieList->setCurrentItem(rivers);
    const QPointF at = window_->movieList->visualItemRect(rivers).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, at, window_->movieList->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_->movieList->viewport(), &click);
  });
  DoubleClick("River");
  QTest::qWait(2000);

  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching \"Rivers\"");
  EXPECT_EQ(W().nowPlaying.ShareText, "Watching Rivers with Flickvane, " + Sites().ProductHomePage);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Sites().VideoNetworkURL + "/media/river.webm");
  ASSERT_EQ(W().movieList->selectedItems().size(), 1);
  EXPECT_EQ(W().movieList->selectedItems()[0]->text().toStdString(), "Rivers");
  EXPECT_FALSE(Logged(Sites().VideoNetworkURL + "/media/meadow.webm?slow"));
  EXPECT_TRUE(Plays());
  EXPECT_NE(Video("v.src").find("/media/river.webm"), std::string::npos);
}

TEST_F(MoviesTest, DisplayIsBlackWhileItWaits) {
  // The window makes the display's page once it is on screen.
  ASSERT_TRUE(WaitFor([&] { return W().displayBrowser->HasPage(); }));
  auto* view = W().displayBrowser->findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->page()->backgroundColor(), QColor(Qt::black));
}

// The video loads behind the cover and starts from its beginning when the
// cover lifts, so no second of the movie is lost.
TEST_F(MoviesTest, VideoWaitsUnderTheCoverAndStartsFromTheBeginning) {
  ASSERT_TRUE(LoadSource(0, 0));
  DoubleClick("River");
  ASSERT_TRUE(W().coverPanel->isVisible());
  ASSERT_TRUE(WaitFor([&] { return Video("v.readyState >= 2") == "true"; }));
  QTest::qWait(1000);
  if (W().coverPanel->isVisible()) {
    EXPECT_EQ(Video("v.paused"), "true");
    EXPECT_EQ(Video("v.currentTime"), "0");
  }
  ASSERT_TRUE(WaitFor([&] { return W().coverPanel->isHidden(); }));
  EXPECT_TRUE(Plays());
  EXPECT_LT(std::stod(Video("v.currentTime")), 3.0);
}

// A player page whose navigation itself raises the cover (a mirror change
// while a video plays) waits under it just the same.
TEST_F(MoviesTest, APageThatRaisesTheCoverAsItLoadsWaitsToo) {
  ASSERT_TRUE(LoadSource(0, 0));
  DoubleClick("River");
  ASSERT_TRUE(WaitFor([&] { return W().coverPanel->isHidden(); }));
  WriteTVPlayerPage(Sites().VideoNetworkURL + "/media/meadow.webm", "");
  testsupport::Await(ShowPlayerPage(*W().displayBrowser, kTVBufferName, CancelToken()));
  // The navigation raises the cover once the engine asks about it.
  ASSERT_TRUE(WaitFor([&] { return W().coverPanel->isVisible(); }));
  ASSERT_TRUE(WaitFor([&] { return Video("v.readyState >= 2 && v.src.indexOf('meadow') >= 0") == "true"; }));
  QTest::qWait(500);
  if (W().coverPanel->isVisible()) {
    EXPECT_EQ(Video("v.paused"), "true");
    EXPECT_EQ(Video("v.currentTime"), "0");
  }
  ASSERT_TRUE(WaitFor([&] { return W().coverPanel->isHidden(); }));
  EXPECT_TRUE(Plays());
}

// A video network that answers badly: an empty album for one group, an album
// whose only video page carries no marker at all.
class BadVideoNetwork {
 public:
  BadVideoNetwork() {
    server_.Post("/al_video.php", [](const httplib::Request& req, httplib::Response& res) {
      if (req.body.find("oid=-27153864") != std::string::npos)
        res.set_content("{\"all\":{\"list\":[[-27153864,7,'x.jpg','Plain Page','0:04']]}}", "text/html");
      else
        res.set_content("", "text/html");
    });
    server_.Get(R"(/video.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body><p>Nothing to see</p></body></html>", "text/html");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~BadVideoNetwork() {
    server_.stop();
    thread_.join();
  }
  int Port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(MoviesTest, BadAnswersLeaveAnEmptyListOrAnEmptyPlayer) {
  const SiteConfig saved = Sites();
  {
    BadVideoNetwork bad;
    const std::string port = std::to_string(bad.Port());
    MutableSitesForTest().VideoNetworkURL = "http://videonet.localhost:" + port;
    MutableSitesForTest().VideoNetworkMobileURL = "http://m.videonet.localhost:" + port;

    ASSERT_TRUE(LoadSource(1, 0));  // an empty answer
    EXPECT_EQ(W().movieList->count(), 0);
    EXPECT_TRUE(W().movieListRoad->Entries().empty());

    ASSERT_TRUE(LoadSource(0, 0));  // a page without any marker
    ASSERT_EQ(Lines(W().movieList), std::vector<std::string>{"Plain Page"});
    DoubleClick("Plain Page");
    EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching \"Plain Page\"");
    EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, "");
    EXPECT_TRUE(Logged("Inf - Image: "));
    EXPECT_TRUE(WaitFor([&] {
      return Script(
                 "var m = document.querySelector('#container_wrapper .flickvane-player-message');"
                 " m ? m.textContent : ''") == "There is no video to play.";
    }));
  }
  // The server is gone: the request fails, is logged, and the list stays empty.
  ASSERT_TRUE(LoadSource(2, 0));
  EXPECT_EQ(W().movieList->count(), 0);
  EXPECT_TRUE(W().movieListWaitPanel->isHidden());
  EXPECT_NE(Log().find(": Err - "), std::string::npos);

  UseSites(saved);
  ASSERT_TRUE(LoadSource(0, 0));
  EXPECT_EQ(Lines(W().movieList), kSource1ByName);
}

// A buffer file that cannot be written ends the playback there; the error
// reaches the program's error report and the window goes on.
TEST_F(MoviesTest, UnwritableBufferFileIsReportedAndTheWindowGoesOn) {
  ASSERT_TRUE(LoadSource(0, 0));
  std::filesystem::create_directory(home_->File("bufferm"));  // a folder where the file goes
  std::vector<std::string> reported;
  SetMessageBoxAnswer([&](QMessageBox::Icon, const QString&, const QString& text) {
    reported.push_back(text.toStdString());
    return QMessageBox::Ok;
  });
  DoubleClick("Rivers");
  SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
    ADD_FAILURE() << "message box: " << text.toStdString();
    return QMessageBox::Ok;
  });
  std::filesystem::remove(home_->File("bufferm"));

  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("bufferm"), std::string::npos) << reported[0];
  EXPECT_NE(W().windowTitle().toStdString(), "Flickvane - Watching \"Rivers\"");
  ASSERT_TRUE(LoadSource(1, 0));
  EXPECT_GT(W().movieList->count(), 0);
}

}  // namespace
}  // namespace flickvane
