// "Next episode" through the real window and web engine against the demo
// sites: the button and the player's key N play the episode after the one
// playing in the listing it was clicked on, with its mirror 1; the end of a
// video offers it with a countdown that Esc or a click cancels; the last
// episode of a listing offers nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

// The cover stays about 6 s over a new player page, the clips run 4 s and
// the countdown 10 s: a generous bound for each of these to have happened.
constexpr int kVideoEndMs = 30000;
constexpr int kCountdownMs = 25000;

constexpr const char* kCountdownScript =
    "(function () { var n = document.querySelector('.flickvane-player-next'); return n ? n.textContent : ''; })()";

class NextEpisodeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    testing::WriteFileBytes(home_->File("Flickvane.xml"),
                            "<?xml version=\"1.0\"?>\n<Configuration><Settings><LogFile>TRUE</LogFile>"
                            "</Settings></Configuration>\n");
    ResetLogForNewRun();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Yes;
    });
    demo_ = new demo::DemoSites;
    const int port = demo_->Start(0);
    ASSERT_GT(port, 0);
    UseSites(DemoSitesForPort(port));
    window_ = CreateMainWindow().release();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    window_->listTabs->setCurrentWidget(window_->seriesTab);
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

  void TearDown() override {
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    boxes_.clear();
  }

  MainWindow& W() { return *window_; }
  QPushButton* Button() { return W().nextEpisodeButton; }

  std::string Host(const std::string& name) const {
    return "http://" + name + ".localhost:" + std::to_string(demo_->Port());
  }
  std::string Clip(const std::string& name) const { return Host("freeform1") + "/media/" + name; }
  static std::string TopEpisode(int n) {
    return Sites().TopSeriesURL + "/episode/lantern-bay/1/" + std::to_string(n);
  }
  static std::string ShowEpisode(int n) {
    return Sites().SeriesIndexURL + "/episode/lantern_bay_s1_e" + std::to_string(n) + "-10080" +
           std::to_string(n) + ".html";
  }

  std::string Script(const std::string& script) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, script);
    } catch (const DocumentError&) {
      return "";
    }
  }
  std::string Video(const std::string& expression) { return Script(testsupport::VideoScript(expression)); }
  bool PlaysFile(const std::string& file) {
    return WaitFor([&] { return Video("v.currentSrc") == file; }) &&
           testsupport::Plays([this](const std::string& e) { return Video(e); });
  }
  std::string Caption() { return W().windowTitle().toStdString(); }
  std::string Countdown() { return Script(kCountdownScript); }
  std::string Log() const { return testing::ReadFileBytes(home_->File("Flickvane.log")); }

  // The user opens the group's listing and clicks the episode's link on it.
  void ClickEpisode(SeriesGroup group, const std::string& episode) {
    if (group == SeriesGroup::TopSeries) {
      W().topSeriesRadio->click();
      QTest::mouseClick(W().topSeriesListButton, Qt::LeftButton);
    } else {
      W().tvShowsRadio->click();
      QTest::mouseClick(W().tvShowsListButton, Qt::LeftButton);
    }
    const std::string link = "document.querySelector('a[href=\"" + episode + "\"]')";
    ASSERT_TRUE(WaitFor([&] { return Script("!!" + link) == "true"; })) << W().displayBrowser->Address();
    Script(link + ".click(); 'ok'");
    ASSERT_TRUE(WaitFor([&] { return W().nowPlaying.CurrentResumeKey == episode; }));
    ASSERT_TRUE(testsupport::WaitForRoads());  // mirror 1 has started
  }

  // Keys go where a person's would: to the focused page.
  QWidget* FocusVideo() {
    W().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));
    auto* view = W().displayBrowser->findChild<QWebEngineView*>();
    view->setFocus();
    QTest::qWait(100);
    return view->focusProxy() ? view->focusProxy() : view;
  }

  // The button stands right under the group's "Source:" row.
  bool UnderSourceRow(QBoxLayout* row) {
    auto* column = static_cast<QBoxLayout*>(W().seriesTab->layout());
    return column->indexOf(Button()) == column->indexOf(row) + 1;
  }

  // The combo of group holds the episode's two mirrors, mirror 1 chosen.
  void ExpectMirrorOneChosen(SeriesGroup group) {
    QComboBox* combo = group == SeriesGroup::TopSeries ? W().topSeriesMirrorCombo : W().showMirrorCombo;
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0).toStdString(), "Mirror 1");
    EXPECT_EQ(combo->currentIndex(), 0);
  }

  static testing::TempFolder* home_;
  static demo::DemoSites* demo_;
  static MainWindow* window_;
  static std::vector<std::string> boxes_;
};

testing::TempFolder* NextEpisodeTest::home_ = nullptr;
demo::DemoSites* NextEpisodeTest::demo_ = nullptr;
MainWindow* NextEpisodeTest::window_ = nullptr;
std::vector<std::string> NextEpisodeTest::boxes_;

TEST_F(NextEpisodeTest, TopSeriesButtonPlaysEachNextEpisodesMirrorOneAndTheLastOffersNone) {
  ClickEpisode(SeriesGroup::TopSeries, TopEpisode(1));
  ASSERT_TRUE(PlaysFile(Clip("dawn.webm")));
  EXPECT_EQ(Caption(), "Flickvane - Watching Lantern Bay - Season 1, Episode 1: Dawn");
  // At the top-series group's mirrors, ready to be pressed.
  EXPECT_TRUE(Button()->isVisible());
  EXPECT_TRUE(Button()->isEnabled());
  EXPECT_EQ(Button()->text().toStdString(), "Next episode");
  EXPECT_TRUE(UnderSourceRow(W().topSeriesSourceRow));

  QTest::mouseClick(Button(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return Caption() == "Flickvane - Watching Lantern Bay - Season 1, Episode 2: Noon"; }))
      << Caption();
  ASSERT_TRUE(testsupport::WaitForRoads());
  ExpectMirrorOneChosen(SeriesGroup::TopSeries);
  EXPECT_EQ(W().mirrorRoad->Addresses().front(), Host("freeform1") + "/brief02");
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Clip("noon.webm"));
  EXPECT_TRUE(PlaysFile(Clip("noon.webm")));
  // Through the same door as a click on the episode's link.
  EXPECT_NE(Log().find(": Inf - Serial: " + TopEpisode(2) + "\r\n"), std::string::npos);

  ASSERT_TRUE(WaitFor([&] { return Button()->isVisible(); }));
  QTest::mouseClick(Button(), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return Caption() == "Flickvane - Watching Lantern Bay - Season 1, Episode 3: Dusk"; }))
      << Caption();
  ASSERT_TRUE(PlaysFile(Clip("dusk.webm")));

  // The last episode of the listing: no button, N does nothing, and its end
  // brings no countdown.
  EXPECT_FALSE(Button()->isVisible());
  EXPECT_FALSE(Button()->isEnabled());
  QTest::keyClick(FocusVideo(), Qt::Key_N);
  ASSERT_TRUE(WaitFor([&] { return Video("v.ended") == "true"; }, kVideoEndMs));
  QTest::qWait(1500);
  EXPECT_EQ(Countdown(), "");
  EXPECT_EQ(Caption(), "Flickvane - Watching Lantern Bay - Season 1, Episode 3: Dusk");
  EXPECT_EQ(Video("v.currentSrc"), Clip("dusk.webm"));
  EXPECT_EQ(W().nowPlaying.CurrentResumeKey, TopEpisode(3));
}

TEST_F(NextEpisodeTest, ShowsKeyNPlaysTheNextEpisodesMirrorOne) {
  ClickEpisode(SeriesGroup::Shows, ShowEpisode(1));
  ASSERT_TRUE(PlaysFile(Clip("dawn.webm")));
  EXPECT_EQ(Caption(), "Flickvane - Watching Lantern Bay S1 E1");
  EXPECT_TRUE(Button()->isVisible());
  EXPECT_TRUE(UnderSourceRow(W().showSourceRow));

  QTest::keyClick(FocusVideo(), Qt::Key_N);
  ASSERT_TRUE(WaitFor([&] { return Caption() == "Flickvane - Watching Lantern Bay S1 E2"; })) << Caption();
  ASSERT_TRUE(testsupport::WaitForRoads());
  ExpectMirrorOneChosen(SeriesGroup::Shows);
  EXPECT_EQ(W().mirrorRoad->ShowEpisodeAddress(), ShowEpisode(2));
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Clip("noon.webm"));
  EXPECT_TRUE(PlaysFile(Clip("noon.webm")));
}

// The listing the user came from counts, not every listing of the site: a
// search that found only the first episode has nothing after it.
TEST_F(NextEpisodeTest, AnEpisodeFromSearchResultsHasNothingAfterTheLastResult) {
  W().tvShowsRadio->click();
  W().showSearchBox->setText("lantern e1");
  QTest::keyClick(W().showSearchBox, Qt::Key_Return);
  const std::string link = "document.querySelector('ul.episodes a')";
  ASSERT_TRUE(WaitFor([&] { return Script(link + ".href") == ShowEpisode(1); })) << W().displayBrowser->Address();
  EXPECT_EQ(Script("String(document.querySelectorAll('ul.episodes a').length)"), "1");
  Script(link + ".click(); 'ok'");
  ASSERT_TRUE(WaitFor([&] { return W().nowPlaying.CurrentResumeKey == ShowEpisode(1); }));
  ASSERT_TRUE(testsupport::WaitForRoads());
  ASSERT_TRUE(PlaysFile(Clip("dawn.webm")));
  EXPECT_FALSE(Button()->isVisible());
  EXPECT_FALSE(Button()->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return Video("v.ended") == "true"; }, kVideoEndMs));
  QTest::qWait(1500);
  EXPECT_EQ(Countdown(), "");
  EXPECT_EQ(Caption(), "Flickvane - Watching Lantern Bay S1 E1");
}

TEST_F(NextEpisodeTest, CountdownAtTheEndOfAVideoPlaysTheNextEpisode) {
  ClickEpisode(SeriesGroup::TopSeries, TopEpisode(2));
  ASSERT_TRUE(PlaysFile(Clip("noon.webm")));
  ASSERT_TRUE(WaitFor([&] { return Countdown().rfind("Next episode in ", 0) == 0; }, kVideoEndMs)) << Countdown();
  ASSERT_TRUE(WaitFor([&] { return Caption() == "Flickvane - Watching Lantern Bay - Season 1, Episode 3: Dusk"; },
                      kCountdownMs))
      << Caption();
  ASSERT_TRUE(testsupport::WaitForRoads());
  ExpectMirrorOneChosen(SeriesGroup::TopSeries);
  EXPECT_TRUE(PlaysFile(Clip("dusk.webm")));
}

TEST_F(NextEpisodeTest, EscOrAClickCancelsTheCountdown) {
  ClickEpisode(SeriesGroup::Shows, ShowEpisode(1));
  ASSERT_TRUE(PlaysFile(Clip("dawn.webm")));
  ASSERT_TRUE(WaitFor([&] { return Countdown() == "Next episode in 10 s"; }, kVideoEndMs)) << Countdown();
  QTest::keyClick(FocusVideo(), Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return Countdown().empty(); }));
  // Past the countdown's whole length the episode is still the same.
  QTest::qWait(11000);
  EXPECT_EQ(Countdown(), "");
  EXPECT_EQ(Caption(), "Flickvane - Watching Lantern Bay S1 E1");
  EXPECT_EQ(Video("v.currentSrc"), Clip("dawn.webm"));

  // Played again to its end, the offer comes back; a click ends it too.
  Script(testsupport::VideoScript("(v.currentTime = 2, v.play(), 'ok')"));
  ASSERT_TRUE(WaitFor([&] { return Countdown().rfind("Next episode in ", 0) == 0; }, kVideoEndMs)) << Countdown();
  QWidget* page = FocusVideo();
  QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
  EXPECT_TRUE(WaitFor([&] { return Countdown().empty(); }));
  QTest::qWait(11000);
  EXPECT_EQ(Caption(), "Flickvane - Watching Lantern Bay S1 E1");
  EXPECT_EQ(Video("v.currentSrc"), Clip("dawn.webm"));
  // The episode still has its next one on offer beside its mirrors.
  EXPECT_TRUE(Button()->isVisible());
}

}  // namespace
}  // namespace flickvane
