// The "History" tab through the real window and the demo sites: what was
// watched is listed after a restart, newest first, with where the user
// stopped; a double click plays an entry again through its page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/history_tab.h"
#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "history/history_store.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "player/player_memory.h"
#include "series/mirror_road.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

using testsupport::WaitFor;

const std::string kDash = " \xE2\x80\x94 ";
const std::string kResumeOffer =
    "var r = document.querySelector('.flickvane-player-resume'); r ? r.textContent : ''";

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    testing::WriteFileBytes(home_.File("Flickvane.xml"),
                            "<?xml version=\"1.0\"?>\n<Configuration><Settings><LogFile>TRUE</LogFile>"
                            "</Settings></Configuration>\n");
    ResetLogForNewRun();
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Ok;
    });
    ASSERT_GT(demo_.Start(0), 0);
    UseSites(demo_.Sites());
  }
  void TearDown() override {
    window_.reset();
    demo_.Stop();
    SetMessageBoxAnswer({});
    SetLogEnabled(false);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  }

  // A new main window on the same program folder, as a restart gives.
  MainWindow& Start() {
    if (window_) {
      window_->close();
      window_.reset();
    }
    window_ = CreateMainWindow();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return *window_;
  }
  MainWindow& W() { return *window_; }
  QListWidget* HistoryList() { return W().findChild<QListWidget*>("history_list"); }

  std::string Video(const std::string& expression) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, testsupport::VideoScript(expression));
    } catch (const DocumentError&) {
      return "";
    }
  }
  std::string Page(const std::string& script) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, script);
    } catch (const DocumentError&) {
      return "";
    }
  }
  bool Plays() {
    return testsupport::Plays([this](const std::string& e) { return Video(e); });
  }
  // The user stops the video at seconds once it plays uncovered: the player
  // reports the position when paused. (Under the cover a video waits, and
  // starts from its beginning when the cover lifts.)
  void StopAt(double seconds) {
    ASSERT_TRUE(Plays());
    ASSERT_TRUE(WaitFor([&] { return W().coverPanel->isHidden(); }));
    const std::string at = std::to_string(seconds);
    Video("(v.currentTime = " + at + ", v.pause(), 1)");
    ASSERT_TRUE(WaitFor([&] { return Video("v.paused && Math.abs(v.currentTime - " + at + ") < 0.1") == "true"; }))
        << Video("v.currentTime");
  }
  void DoubleClickHistory(int row) {
    QListWidget* list = HistoryList();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  std::string Url(const std::string& host, const std::string& path) const {
    return "http://" + host + ".localhost:" + std::to_string(demo_.Port()) + path;
  }

  testing::TempFolder home_;
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> boxes_;
};

TEST_F(HistoryTest, WatchedVideosAreListedAfterARestartAndAnEpisodePlaysAgainThroughItsPage) {
  Start();
  ASSERT_NE(HistoryList(), nullptr);
  EXPECT_EQ(W().listTabs->tabText(W().listTabs->indexOf(W().historyTab->tab)), "History");
  EXPECT_EQ(HistoryList()->count(), 0);

  // An episode first, as a click on its link in the listing hands it over.
  const std::string episode = Url("www.topseries", "/episode/harbour-nights/1/1");
  W().mirrorRoad->LoadTopSeries(episode);
  ASSERT_TRUE(testsupport::WaitForRoads());
  StopAt(12.4);
  const std::string episodeLine = "Harbour Nights - Season 1, Episode 1: The Lamp" + kDash + "0:12";
  ASSERT_TRUE(WaitFor([&] { return Lines(HistoryList()) == std::vector<std::string>{episodeLine}; }))
      << ::testing::PrintToString(Lines(HistoryList()));
  const std::string episodeVideo = W().nowPlaying.CurrentVideoAddress;

  // Then a movie, by a double click on its line.
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() > 0 && W().movieListWaitPanel->isHidden(); }));
  const auto river = W().movieList->findItems("River", Qt::MatchExactly);
  ASSERT_EQ(river.size(), 1);
  W().movieList->setCurrentItem(river[0]);
  W().MovieListDoubleClicked();
  ASSERT_TRUE(testsupport::WaitForRoads());
  StopAt(8);
  const std::string movieLine = "River" + kDash + "0:08";
  ASSERT_TRUE(WaitFor([&] { return Lines(HistoryList()) == std::vector<std::string>{movieLine, episodeLine}; }))
      << ::testing::PrintToString(Lines(HistoryList()));
  const std::string movieVideo = W().nowPlaying.CurrentVideoAddress;

  // A restart: the new window lists both, newest first. The file names the
  // pages, never the video files, whose addresses expire.
  Start();
  EXPECT_EQ(Lines(HistoryList()), (std::vector<std::string>{movieLine, episodeLine}));
  const std::string file = testing::ReadFileBytes(home_.File(kHistoryName));
  EXPECT_NE(file.find(episode), std::string::npos) << file;
  EXPECT_EQ(file.find(episodeVideo), std::string::npos) << file;
  EXPECT_EQ(file.find(movieVideo), std::string::npos) << file;

  // The demo clips last 20 s, inside the player's "watched to the end"
  // margin, so the player memory kept no position for them; a long episode
  // would have left this one.
  {
    std::ofstream(home_.File(kPlayerMemoryName))
        << "flickvane-player-memory 1\nresume 12.4 1500 " << episode << "\n";
  }
  W().listTabs->setCurrentWidget(W().historyTab->tab);
  DoubleClickHistory(1);
  // The episode's page is fetched again: its mirrors fill the combo, mirror 1
  // resolves and plays, and the player offers to resume.
  ASSERT_TRUE(WaitFor([&] { return W().nowPlaying.CurrentResumeKey == episode; }));
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_GT(W().topSeriesMirrorCombo->count(), 1);
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 0);
  EXPECT_TRUE(WaitFor([&] { return Page(kResumeOffer) == "Resume from 0:12"; })) << Page(kResumeOffer);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, episodeVideo);
  // Played again, it is the newest.
  EXPECT_EQ(Lines(HistoryList()), (std::vector<std::string>{episodeLine, movieLine}));
  EXPECT_EQ(HistoryList()->currentRow(), 0);
}

TEST_F(HistoryTest, AMovieEntryPlaysAgainThroughTheMovieRoadWhateverListIsShown) {
  const std::string page = Url("m.videonet", "/video-27153864_1");
  testing::WriteFileBytes(home_.File(kHistoryName),
                          "{\"flickvane-history\": 1, \"entries\": [\n"
                          " {\"key\": \"" + page + "\", \"title\": \"River\", \"from\": \"movie\","
                          " \"position\": 1190, \"duration\": 1200, \"watched\": true}]}\n");
  Start();
  ASSERT_EQ(Lines(HistoryList()), std::vector<std::string>{"River" + kDash + "watched"});
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() > 0 && W().movieListWaitPanel->isHidden(); }));
  W().movieList->clear();  // the entry does not need its line in the list
  W().listTabs->setCurrentWidget(W().historyTab->tab);
  DoubleClickHistory(0);
  ASSERT_TRUE(WaitFor([&] { return W().nowPlaying.CurrentResumeKey == page; }));
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching \"River\"");
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Sites().VideoNetworkURL + "/media/river.webm");
  EXPECT_TRUE(Plays());
}

TEST_F(HistoryTest, ADamagedFileAtStartIsSetAsideAndTheHistoryStartsEmpty) {
  const std::string bytes = "{\"flickvane-history\": 1, \"entries\": [{\"key\": \"http://cut-off";
  testing::WriteFileBytes(home_.File(kHistoryName), bytes);
  Start();
  EXPECT_EQ(HistoryList()->count(), 0);
  auto* notice = W().findChild<QLabel*>("history_notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isHidden());
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(home_.Path()))
    if (entry.path().filename().string().starts_with("history.json.damaged-")) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(testing::ReadFileBytes(kept[0].string()), bytes);
  EXPECT_FALSE(fs::exists(home_.File(kHistoryName)));
  EXPECT_EQ(notice->text().toStdString(), "The history file could not be read; it was kept as " + kept[0].string());
  const std::string log = testing::ReadFileBytes(home_.File("Flickvane.log"));
  EXPECT_NE(log.find("Err - History file damaged: " + home_.File(kHistoryName)), std::string::npos) << log;
}

TEST_F(HistoryTest, TitlesAreShownAsPlainText) {
  testing::WriteFileBytes(home_.File(kHistoryName),
                          "{\"flickvane-history\": 1, \"entries\": [\n"
                          " {\"key\": \"http://a.localhost/1\", \"title\": \"<b>Bold</b> &amp; <img src=x>\","
                          " \"from\": \"shows\", \"position\": 0, \"duration\": 0, \"watched\": false}]}\n");
  Start();
  ASSERT_EQ(HistoryList()->count(), 1);
  EXPECT_EQ(HistoryList()->item(0)->text().toStdString(), "<b>Bold</b> &amp; <img src=x>");
  // The tooltip is rich text to Qt: the title arrives escaped there.
  const QString tip = HistoryList()->item(0)->toolTip();
  EXPECT_TRUE(tip.contains("&lt;b&gt;Bold&lt;/b&gt;") && tip.contains("&amp;amp;") && !tip.contains("<b>") &&
              !tip.contains("<img"))
      << tip.toStdString();
}

}  // namespace
}  // namespace flickvane
