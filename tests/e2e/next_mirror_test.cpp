// "When a mirror fails, try the next one": an episode whose mirror 1 cannot
// be resolved, or resolves to a file the host no longer has, plays mirror 2
// by itself with the setting on, and stops as it always did with it off.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "demo/file_host_sites.h"
#include "demo/hostile_rules.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/road_waits.h"
#include "series/mirror_road.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

constexpr const char* kNotAvailable =
    "The selected mirror is not available for this TV Series episode. Try another mirror.";
// Mirror 1 names a file its host has deleted; mirror 2 plays meadow.
constexpr const char* kUnresolvableFirst = "/episode/quiet-town/7/3";
// Mirror 1 hands out a file that answers 404; mirror 2 plays meadow, mirror 3 harbour.
constexpr const char* kMissingFileFirst = "/episode/quiet-town/7/4";

class NextMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Yes;
    });
    ASSERT_GT(demo_.Start(0), 0);
    UseSites(demo_.Sites());
    window_ = CreateMainWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(testsupport::WaitForRoads());
    // Every caption the wait panel shows on the way.
    connect_ = new QTimer(window_.get());
    QObject::connect(connect_, &QTimer::timeout, [this] { captions_.insert(W().waitTitleLabel->text().toStdString()); });
    connect_->start(5);
  }
  void TearDown() override {
    demo_.SetHostileRules({});
    window_.reset();
    demo_.Stop();
    SetMessageBoxAnswer({});
  }

  MainWindow& W() { return *window_; }
  std::string Episode(const char* path) const {
    return "http://www.topseries.localhost:" + std::to_string(demo_.Port()) + path;
  }
  std::string Video(const std::string& expression) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, testsupport::VideoScript(expression));
    } catch (const DocumentError&) {
      return "";
    }
  }
  bool PlaysFile(const std::string& ending) {
    return WaitFor([&] { return Video("v.currentSrc").ends_with(ending); }) &&
           testsupport::Plays([this](const std::string& e) { return Video(e); });
  }
  void Choose(int index) {
    W().topSeriesMirrorCombo->setCurrentIndex(index);
    emit W().topSeriesMirrorCombo->activated(index);
  }
  int Asked(const std::string& hostAndPath) const {
    int n = 0;
    for (const std::string& r : demo_.Requests()) n += r == hostAndPath;
    return n;
  }

  testing::TempFolder home_;
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> boxes_;
  std::set<std::string> captions_;
  QTimer* connect_ = nullptr;
};

struct Row {
  const char* name;
  const char* episode;
  bool tryNext;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class NextMirrorTableTest : public NextMirrorTest, public ::testing::WithParamInterface<Row> {};

TEST_P(NextMirrorTableTest, AFailedFirstMirror) {
  const Row& row = GetParam();
  W().mirrorRoad->SetTryNextMirror(row.tryNext);
  W().mirrorRoad->LoadTopSeries(Episode(row.episode));
  if (row.tryNext) {
    ASSERT_TRUE(PlaysFile("/media/meadow.webm"));
    ASSERT_TRUE(testsupport::WaitForRoads());
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 1);
    EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with("/media/meadow.webm"));
    EXPECT_EQ(captions_.count("Mirror 1 failed, trying mirror 2"), 1u) << ::testing::PrintToString(captions_);
    EXPECT_FALSE(W().nowPlaying.PlaybackStopped);
    return;
  }
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 0);
  EXPECT_EQ(captions_.count("Mirror 1 failed, trying mirror 2"), 0u);
  if (row.episode == std::string(kUnresolvableFirst)) {
    // Today's message, and the stop that follows it.
    EXPECT_EQ(boxes_, std::vector<std::string>{kNotAvailable});
    EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
  } else {
    // Today the player page itself says the file cannot be played.
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with("/media/removed.webm"));
    EXPECT_TRUE(WaitFor([&] { return Video("v.error ? v.error.code : ''") != ""; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NextMirrorTableTest,
                         ::testing::Values(Row{"UnresolvableWithTheSettingOn", kUnresolvableFirst, true},
                                           Row{"MissingFileWithTheSettingOn", kMissingFileFirst, true},
                                           Row{"UnresolvableWithTheSettingOff", kUnresolvableFirst, false},
                                           Row{"MissingFileWithTheSettingOff", kMissingFileFirst, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user picks mirror 3 while the road waits for mirror 2 (held by its
// host) after mirror 1's file was missing: the user's choice plays, and the
// walk it replaced never comes back.
TEST_F(NextMirrorTest, TheUsersChoiceDuringTheWalkWins) {
  W().mirrorRoad->SetTryNextMirror(true);
  const std::string mirrorTwo = demo::DemoMirrorAddress(demo_.Sites(), "FreeForm2", "demo02");
  const std::string hostAndPath = "freeform2.localhost " + mirrorTwo.substr(mirrorTwo.rfind('/'));
  demo_.SetHostileRules(demo::ParseHostileRules(hostAndPath + " slow 60"));
  W().mirrorRoad->LoadTopSeries(Episode(kMissingFileFirst));
  ASSERT_TRUE(WaitFor([&] { return captions_.count("Mirror 1 failed, trying mirror 2") == 1; }));
  ASSERT_TRUE(WaitFor([&] { return Asked(hostAndPath) == 1; }));
  Choose(2);
  ASSERT_TRUE(PlaysFile("/media/harbour.mp4"));
  demo_.SetHostileRules({});
  ASSERT_TRUE(testsupport::WaitForRoads());
  QTest::qWait(500);
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 2);
  EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with("/media/harbour.mp4"));
  EXPECT_TRUE(PlaysFile("/media/harbour.mp4"));
  EXPECT_TRUE(std::none_of(boxes_.begin(), boxes_.end(), [](const std::string& b) { return b == kNotAvailable; }));
}

TEST_F(NextMirrorTest, TheLastMirrorFailingGivesTodaysMessage) {
  W().mirrorRoad->SetTryNextMirror(true);
  const SiteConfig& s = demo_.Sites();
  W().mirrorRoad->SetAddresses({demo::DemoMirrorAddress(s, "FreeForm1", demo::kGoneId),
                                demo::DemoMirrorAddress(s, "PlayerApi1", "demo00")});
  W().topSeriesMirrorCombo->clear();
  W().topSeriesMirrorCombo->addItems({"Mirror 1", "Mirror 2"});
  W().topSeriesMirrorCombo->setCurrentIndex(0);
  StartRoad(W().mirrorRoad->PlayChosen(SeriesGroup::TopSeries, W().BeginDisplayLoad()));
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(boxes_, std::vector<std::string>{kNotAvailable});
  // The walk reached mirror 2: the combo moved with it. Its note is not
  // looked for here: when mirror 2's failure is already in hand (resolved in
  // the background), the message replaces the note before a sample of the
  // wait panel can see it.
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 1);
  EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
  EXPECT_TRUE(WaitFor([&] { return W().displayBrowser->Address() == "about:blank"; }));
}

}  // namespace
}  // namespace flickvane
