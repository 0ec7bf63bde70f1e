// While mirror 1 plays, the episode's other mirrors resolve in the
// background, each once and two at a time, so a later switch needs no
// request; Stop, another episode or closing drops them. Counted by the
// requests the demo file hosts see, held where the case needs it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "demo/file_host_sites.h"
#include "demo/hostile_rules.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/road_waits.h"
#include "series/mirror_answers.h"
#include "series/mirror_road.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

// Four mirrors on four hosts, each resolved by one request to its page; the
// file ids are none of the demo episodes' own, so a newer episode's requests
// are not counted as these.
struct Mirror {
  const char* profile;
  const char* id;
  const char* clip;
};
constexpr Mirror kMirrors[] = {{"FreeForm1", "demo01", "/media/river.webm"},
                               {"FreeForm2", "demo14", "/media/meadow.webm"},
                               {"FreeForm3", "demo11", "/media/harbour.mp4"},
                               {"PackedPage", "demo12", "/media/lighthouse.mp4"}};

// "host path" of an address, as the demo sites log a request to it.
std::string Logged(const std::string& address) {
  const std::string rest = address.substr(address.find("//") + 2);
  const std::string hostPort = rest.substr(0, rest.find('/'));
  return hostPort.substr(0, hostPort.find(':')) + " " + rest.substr(rest.find('/'));
}

class MirrorAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Yes;
    });
    ASSERT_GT(demo_.Start(0), 0);
    UseSites(demo_.Sites());
    for (const Mirror& m : kMirrors) addresses_.push_back(demo::DemoMirrorAddress(demo_.Sites(), m.profile, m.id));
    window_ = CreateMainWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(testsupport::WaitForRoads());
  }
  void TearDown() override {
    demo_.SetHostileRules({});
    window_.reset();
    demo_.Stop();
    SetMessageBoxAnswer({});
    SetFileDialogAnswer({});
  }

  MainWindow& W() { return *window_; }

  // Requests to mirror i's page so far.
  int Asked(size_t i) const {
    const std::vector<std::string> seen = demo_.Requests();
    return static_cast<int>(std::count(seen.begin(), seen.end(), Logged(addresses_[i])));
  }
  int AskedOfAll() const {
    int n = 0;
    for (size_t i = 0; i < addresses_.size(); ++i) n += Asked(i);
    return n;
  }

  // The pages of the given mirrors answer only when the test lets them go.
  void Hold(const std::vector<size_t>& mirrors) {
    std::string rules;
    for (size_t i : mirrors) {
      const std::string logged = Logged(addresses_[i]);
      rules += logged + " slow 60\n";
    }
    demo_.SetHostileRules(demo::ParseHostileRules(rules));
  }
  void LetGo() { demo_.SetHostileRules({}); }

  // The episode's list as the builder leaves it, and its mirror 1 playing
  // under an episode load of its own.
  void PlayMirrorOne() {
    W().mirrorRoad->SetAddresses(addresses_);
    W().topSeriesMirrorCombo->clear();
    for (size_t i = 0; i < addresses_.size(); ++i) W().topSeriesMirrorCombo->addItem(QString("Mirror %1").arg(i + 1));
    W().topSeriesMirrorCombo->setEnabled(true);
    W().topSeriesMirrorCombo->setCurrentIndex(0);
    StartRoad(W().mirrorRoad->PlayChosen(SeriesGroup::TopSeries, W().BeginDisplayLoad()));
    ASSERT_TRUE(PlaysFile(kMirrors[0].clip));
  }

  void Choose(int index) {
    W().topSeriesMirrorCombo->setCurrentIndex(index);
    emit W().topSeriesMirrorCombo->activated(index);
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

  testing::TempFolder home_;
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> addresses_;
  std::vector<std::string> boxes_;
};

TEST_F(MirrorAnswersTest, EveryOtherMirrorIsAskedOnceAndAChoiceAfterwardsAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(PlayMirrorOne());
  ASSERT_TRUE(testsupport::WaitForRoads());
  for (size_t i = 0; i < addresses_.size(); ++i) {
    EXPECT_EQ(Asked(i), 1) << "mirror " << i + 1;
    EXPECT_TRUE(W().mirrorRoad->Answers()->Known(i)) << "mirror " << i + 1;
  }

  demo_.ClearRequests();
  for (int chosen : {2, 3, 1}) {
    SCOPED_TRACE(chosen);
    boxes_.clear();
    Choose(chosen);
    ASSERT_TRUE(testsupport::WaitForRoads());
    EXPECT_EQ(boxes_.size(), 1u) << "the question only";
    EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with(kMirrors[chosen].clip))
        << W().nowPlaying.CurrentVideoAddress;
    EXPECT_TRUE(PlaysFile(kMirrors[chosen].clip));
  }
  EXPECT_EQ(AskedOfAll(), 0) << ::testing::PrintToString(demo_.Requests());
}

// Subtitles for the mirror playing rebuild the page around the same video:
// the episode goes on, so its other mirrors' answers stay and a switch
// afterwards still asks their hosts nothing.
TEST_F(MirrorAnswersTest, SubtitlesKeepTheEpisodesAnswers) {
  ASSERT_NO_FATAL_FAILURE(PlayMirrorOne());
  ASSERT_TRUE(testsupport::WaitForRoads());
  ASSERT_EQ(AskedOfAll(), static_cast<int>(addresses_.size()));

  testing::WriteFileBytes(home_.File("talk.srt"), "1\r\n00:00:00,100 --> 00:01:00,000\r\nHello\r\n");
  SetFileDialogAnswer(
      [this](const QString&, const QString&) { return std::optional(home_.File("talk.srt")); });
  QTest::mouseClick(W().loadSubtitleButton, Qt::LeftButton);
  ASSERT_TRUE(testsupport::WaitForRoads());
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; })) << "the subtitles are shown";
  EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with(kMirrors[0].clip));
  EXPECT_FALSE(W().mirrorRoad->Answers()->Dropped());

  demo_.ClearRequests();
  Choose(2);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_TRUE(PlaysFile(kMirrors[2].clip));
  EXPECT_EQ(AskedOfAll(), 0) << ::testing::PrintToString(demo_.Requests());
}

// Two mirrors whose scripts only the engine unpacks resolve side by side:
// their runs take turns in the one engine, so both answers are whole and
// choosing either asks its host nothing more.
TEST_F(MirrorAnswersTest, TwoEngineScriptsTakeTurns) {
  const std::string packed = "http://packedpage.localhost:" + std::to_string(demo_.Port());
  addresses_ = {addresses_[0], packed + "/other/demo14", packed + "/other/demo11"};
  ASSERT_NO_FATAL_FAILURE(PlayMirrorOne());
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(Asked(1), 1);
  EXPECT_EQ(Asked(2), 1);

  demo_.ClearRequests();
  for (int chosen : {1, 2}) {
    SCOPED_TRACE(chosen);
    Choose(chosen);
    ASSERT_TRUE(testsupport::WaitForRoads());
    EXPECT_TRUE(PlaysFile(kMirrors[chosen].clip));
  }
  EXPECT_EQ(AskedOfAll(), 0) << ::testing::PrintToString(demo_.Requests());
}

TEST_F(MirrorAnswersTest, TwoResolveAtOnceAndTheThirdWhenOneIsDone) {
  Hold({1, 2, 3});
  ASSERT_NO_FATAL_FAILURE(PlayMirrorOne());
  ASSERT_TRUE(WaitFor([&] { return Asked(1) + Asked(2) + Asked(3) == 2; }));
  // Time for a third to go out, were it let.
  QTest::qWait(1000);
  EXPECT_EQ(Asked(1), 1);
  EXPECT_EQ(Asked(2), 1);
  EXPECT_EQ(Asked(3), 0);

  LetGo();
  ASSERT_TRUE(testsupport::WaitForRoads());
  for (size_t i = 0; i < addresses_.size(); ++i) EXPECT_EQ(Asked(i), 1) << "mirror " << i + 1;
}

// The user chooses mirror 2 while its background resolution is held: the
// choice waits for that answer, with the wait panel naming the mirror, and
// sends no request of its own.
TEST_F(MirrorAnswersTest, AChoiceUnderWayWaitsForTheSameResolution) {
  Hold({1});
  ASSERT_NO_FATAL_FAILURE(PlayMirrorOne());
  ASSERT_TRUE(WaitFor([&] { return Asked(1) == 1; }));
  Choose(1);
  ASSERT_TRUE(WaitFor([&] { return W().waitPanel->isVisible(); }));
  EXPECT_EQ(W().waitTitleLabel->text().toStdString(), "Loading TV Show\nMirror 2");
  QTest::qWait(500);
  EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with(kMirrors[0].clip)) << "still waiting";

  LetGo();
  ASSERT_TRUE(PlaysFile(kMirrors[1].clip));
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(Asked(1), 1);
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 1);
}

enum class DroppedBy { Stop, NewEpisode, Close };
struct DropRow {
  const char* name;
  DroppedBy by;
};
void PrintTo(const DropRow& row, std::ostream* os) { *os << row.name; }

class MirrorAnswersDropTest : public MirrorAnswersTest, public ::testing::WithParamInterface<DropRow> {};

// The background resolutions end with their requests (held for a minute,
// longer than any deadline of the program's own), the mirror still queued
// is never asked, and nothing of theirs reaches the window.
TEST_P(MirrorAnswersDropTest, TheBackgroundResolutionsEndAndTouchNothing) {
  Hold({1, 2, 3});
  ASSERT_NO_FATAL_FAILURE(PlayMirrorOne());
  ASSERT_TRUE(WaitFor([&] { return Asked(1) + Asked(2) == 2; }));
  ASSERT_EQ(MirrorAnswers::WorkersRunning(), 2);

  const std::string episode =
      "http://www.topseries.localhost:" + std::to_string(demo_.Port()) + "/episode/quiet-town/7/1";
  switch (GetParam().by) {
    case DroppedBy::Stop:
      QTest::mouseClick(W().stopButton, Qt::LeftButton);
      break;
    case DroppedBy::NewEpisode:
      W().mirrorRoad->LoadTopSeries(episode);
      break;
    case DroppedBy::Close:
      W().close();
      break;
  }
  EXPECT_TRUE(WaitFor([] { return MirrorAnswers::WorkersRunning() == 0; }, 5000))
      << MirrorAnswers::WorkersRunning() << " still waiting for their hosts";
  LetGo();
  ASSERT_TRUE(testsupport::WaitForRoads());
  QTest::qWait(300);
  EXPECT_EQ(Asked(3), 0) << "the queued mirror was dropped";
  EXPECT_EQ(Asked(1), 1);
  EXPECT_EQ(Asked(2), 1);
  EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
  if (GetParam().by == DroppedBy::Close) return;

  if (GetParam().by == DroppedBy::Stop) {
    EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane");
    EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
    EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with(kMirrors[0].clip));
    EXPECT_EQ(W().displayBrowser->Address(), "about:blank");
  } else {
    // The new episode plays its own mirror 1; its answers are its own.
    EXPECT_EQ(W().nowPlaying.CurrentResumeKey, episode);
    EXPECT_EQ(W().mirrorRoad->Answers()->Addresses(), W().mirrorRoad->Addresses());
    EXPECT_NE(W().mirrorRoad->Addresses(), addresses_);
    EXPECT_FALSE(W().nowPlaying.PlaybackStopped);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MirrorAnswersDropTest,
                         ::testing::Values(DropRow{"Stop", DroppedBy::Stop},
                                           DropRow{"NewEpisode", DroppedBy::NewEpisode},
                                           DropRow{"Close", DroppedBy::Close}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
