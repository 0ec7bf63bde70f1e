// A movie's video under the window's cover, through the real window and web
// engine: it loads held, starts from its beginning a moment before the
// cover lifts (the playback lead), plays on once the cover has gone, and the
// resume offer still comes and still takes the video to where it was left.
// The demo sites run in this process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "player/player_memory.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

class CoverLiftTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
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
    ASSERT_TRUE(WaitFor([] { return window_->movieList->count() > 0 && window_->movieListWaitPanel->isHidden(); }));
  }

  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    demo_->Stop();
    delete demo_;
    SetMessageBoxAnswer({});
    delete home_;
  }

  // No video of a test is left for the next one to find.
  void TearDown() override {
    W().StopByUser();
    W().displayBrowser->Navigate("about:blank");
    WaitFor([&] { return Video("1").empty(); });
    std::remove((home_->Path() / kPlayerMemoryName).c_str());
  }

  MainWindow& W() { return *window_; }

  // Double-clicks the line with text and waits for the road to show the page.
  void DoubleClick(const std::string& text) {
    const auto found = W().movieList->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    const QPoint at = W().movieList->visualItemRect(found[0]).center();
    QTest::mouseClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(testsupport::WaitForRoads());
  }

  // The video is ready under the cover; the window's own timers are stopped
  // so that the test says when the lead and the lift come.
  void ReadyUnderTheCover(const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(DoubleClick(text));
    ASSERT_TRUE(WaitFor([&] { return Video("v.readyState >= 2") == "true"; }));
    ASSERT_TRUE(W().coverPanel->isVisible());
    W().uncoverTimer->stop();
    W().playbackLeadTimer->stop();
    QTest::qWait(300);
    ASSERT_EQ(Video("v.paused"), "true");
    ASSERT_EQ(Video("v.currentTime"), "0");
  }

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

testing::TempFolder* CoverLiftTest::home_ = nullptr;
demo::DemoSites* CoverLiftTest::demo_ = nullptr;
MainWindow* CoverLiftTest::window_ = nullptr;

TEST_F(CoverLiftTest, TheLeadIsArmedWithTheLiftAndComesBeforeIt) {
  ASSERT_NO_FATAL_FAILURE(DoubleClick("River"));
  ASSERT_TRUE(WaitFor([&] { return Video("v.readyState >= 2") == "true"; }));
  ASSERT_TRUE(W().uncoverTimer->isActive());
  ASSERT_TRUE(W().playbackLeadTimer->isActive());
  EXPECT_LT(W().playbackLeadTimer->remainingTime(), W().uncoverTimer->remainingTime());
  // The lift itself ends the lead that has not come yet.
  W().UncoverTimerFired();
  EXPECT_FALSE(W().playbackLeadTimer->isActive());
}

TEST_F(CoverLiftTest, TheLeadStartsTheVideoFromItsBeginningUnderTheCoverAndTheLiftLetsItPlayOn) {
  ASSERT_NO_FATAL_FAILURE(ReadyUnderTheCover("River"));
  W().PlaybackLeadTimerFired();
  EXPECT_TRUE(Plays());
  EXPECT_TRUE(W().coverPanel->isVisible());
  EXPECT_LT(std::stod(Video("v.currentTime")), 3.0);
  W().UncoverTimerFired();
  EXPECT_TRUE(W().coverPanel->isHidden());
  QTest::qWait(300);
  EXPECT_EQ(Video("v.paused"), "false");
}

TEST_F(CoverLiftTest, AfterStopTheLeadStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(ReadyUnderTheCover("River"));
  W().nowPlaying.PlaybackStopped = true;
  W().PlaybackLeadTimerFired();
  QTest::qWait(1000);
  EXPECT_EQ(Video("v.paused"), "true");
  EXPECT_EQ(Video("v.currentTime"), "0");
  W().nowPlaying.PlaybackStopped = false;
}

// The lead starts only the page shown: the next page under the same cover
// waits for its own lift.
TEST_F(CoverLiftTest, APageShownAfterTheLeadIsHeldAgain) {
  ASSERT_NO_FATAL_FAILURE(ReadyUnderTheCover("River"));
  W().PlaybackLeadTimerFired();
  ASSERT_TRUE(Plays());
  WriteTVPlayerPage(Sites().VideoNetworkURL + "/media/meadow.webm", "");
  testsupport::Await(ShowPlayerPage(*W().displayBrowser, kTVBufferName, CancelToken()));
  ASSERT_TRUE(WaitFor([&] { return Video("v.readyState >= 2 && v.src.indexOf('meadow') >= 0") == "true"; }));
  W().uncoverTimer->stop();
  W().playbackLeadTimer->stop();
  QTest::qWait(1000);
  ASSERT_TRUE(W().coverPanel->isVisible());
  EXPECT_EQ(Video("v.paused"), "true");
  EXPECT_EQ(Video("v.currentTime"), "0");
  W().UncoverTimerFired();
  EXPECT_TRUE(Plays());
}

// The offer to resume comes with the start, under the cover, and still
// takes the video to where it was left once the cover has gone.
TEST_F(CoverLiftTest, ResumeOfferComesWithTheLeadAndHonoursThePosition) {
  ASSERT_NO_FATAL_FAILURE(ReadyUnderTheCover("River"));
  const std::string key = W().nowPlaying.CurrentResumeKey;
  ASSERT_FALSE(key.empty());
  W().StopByUser();
  std::ofstream(home_->Path() / kPlayerMemoryName) << "flickvane-player-memory 1\nresume 12.5 600 " << key << "\n";
  ASSERT_NO_FATAL_FAILURE(ReadyUnderTheCover("River"));

  const std::string offer = "(function () { var r = document.querySelector('.flickvane-player-resume');"
                            " return r ? r.textContent : ''; })()";
  EXPECT_EQ(Script(offer), "");
  W().PlaybackLeadTimerFired();
  ASSERT_TRUE(WaitFor([&] { return Script(offer) == "Resume from 0:12"; }));
  W().UncoverTimerFired();
  Script("document.querySelector('.flickvane-player-resume').click(), ''");
  EXPECT_TRUE(WaitFor([&] { return Script(offer).empty(); }));
  EXPECT_TRUE(WaitFor([&] {
    const std::string t = Video("v.currentTime");
    return !t.empty() && std::stod(t) >= 12.5;
  })) << Video("v.currentTime");
  EXPECT_EQ(Video("v.paused"), "false");
}

}  // namespace
}  // namespace flickvane
