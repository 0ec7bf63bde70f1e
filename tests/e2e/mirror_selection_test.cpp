// Choosing mirrors in the real window against the demo file hosts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "demo/packed_host_pages.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "player/player_page.h"
#include "series/script_page.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"
#include "series/mirror_road.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

constexpr const char* kQuestion =
    "You are about to change the mirror for the current video. Do you want to play the video from another mirror ?";
constexpr const char* kNotAvailable =
    "The selected mirror is not available for this TV Series episode. Try another mirror.";

class MirrorSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return answer_;
    });
    ASSERT_GT(demo_.Start(0), 0);
    UseSites(demo_.Sites());
    window_ = CreateMainWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    demo_.Stop();
    SetMessageBoxAnswer({});
  }

  MainWindow& W() { return *window_; }

  // Fills the top-series combo as the mirror list builder does.
  void FillMirrors(const std::vector<std::string>& addresses) {
    W().mirrorRoad->SetAddresses(addresses);
    W().topSeriesMirrorCombo->clear();
    for (size_t i = 0; i < addresses.size(); ++i)
      W().topSeriesMirrorCombo->addItem(QString("Mirror %1").arg(i + 1));
    W().topSeriesMirrorCombo->setEnabled(true);
  }

  // Starts mirror 1 as the mirror list builder does, under a load of its own,
  // and waits until it has played or given up.
  void StartMirrorOne() {
    W().topSeriesMirrorCombo->setCurrentIndex(0);
    StartRoad(W().mirrorRoad->PlayChosen(SeriesGroup::TopSeries, W().BeginDisplayLoad()));
    ASSERT_TRUE(testsupport::WaitForRoads());
  }

  // The user picks entry index of the combo (the road it starts goes on).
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
    return testsupport::WaitFor([&] { return Video("v.currentSrc").ends_with(ending); }) &&
           testsupport::Plays([this](const std::string& e) { return Video(e); });
  }

  std::string Host(const std::string& name) { return "http://" + name + ".localhost:" + std::to_string(demo_.Port()); }

  testing::TempFolder home_;
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> boxes_;
  QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

TEST_F(MirrorSelectionTest, SwitchingAsksNoKeepsTheVideoYesPlaysAndAFailedMirrorStops) {
  FillMirrors({Host("freeform1") + "/demo01", Host("packedpage") + "/demo02", Host("nohost") + "/demo03"});

  // Mirror 1 starts without a question, as after a list build.
  StartMirrorOne();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
  EXPECT_FALSE(std::filesystem::exists(home_.Path() / "buffertv"));
  ASSERT_TRUE(PlaysFile("/media/river.webm"));

  // Mirror 2, answered No: the old video goes on, and the combo says so.
  answer_ = QMessageBox::No;
  Choose(1);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(boxes_, std::vector<std::string>{kQuestion});
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 0);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
  EXPECT_TRUE(PlaysFile("/media/river.webm"));

  // Yes: mirror 2 (a packed page) plays.
  answer_ = QMessageBox::Yes;
  boxes_.clear();
  Choose(1);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(boxes_, std::vector<std::string>{kQuestion});
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("packedpage") + "/media/meadow.webm");
  EXPECT_TRUE(PlaysFile("/media/meadow.webm"));

  // Mirror 3 has no host profile: one message, playback stops, the list stays.
  boxes_.clear();
  Choose(2);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(boxes_, (std::vector<std::string>{kQuestion, kNotAvailable}));
  EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
  EXPECT_TRUE(testsupport::WaitFor([&] { return W().displayBrowser->Address() == "about:blank"; }));
  EXPECT_EQ(W().topSeriesMirrorCombo->count(), 3);
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 2);
  EXPECT_EQ(W().mirrorRoad->Addresses().size(), 3u);

  // Nothing plays after the stop: the next choice plays without a question.
  boxes_.clear();
  Choose(0);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(PlaysFile("/media/river.webm"));
}

// The user picks mirror 2 while the program's mirror 1 (a page packed by
// another obfuscator, run for half a second in the script engine) is still
// resolving: the user's choice is the newest load, so mirror 1 gives up and
// mirror 2 stays.
TEST_F(MirrorSelectionTest, AChoiceWhileMirrorOneResolvesWins) {
  FillMirrors({Host("packedpage") + "/other/demo02", Host("freeform1") + "/demo01"});
  bool waitPanelShown = false;
  QTimer::singleShot(100, [&] {
    Choose(1);
    waitPanelShown = W().waitPanel->isVisible();
  });
  StartMirrorOne();

  EXPECT_TRUE(boxes_.empty());  // no video was shown yet: nothing to ask
  EXPECT_TRUE(waitPanelShown);
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 1);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
  EXPECT_TRUE(PlaysFile("/media/river.webm"));
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
}

// A host page as real hosts write it: eval in a form handler and in an
// analytics snippet, then the packed player with its clip in a sources list
// after a subtitle track. The packer is read without the script engine.
TEST_F(MirrorSelectionTest, APackedHostBehindAFormHandlerPlaysWithoutTheScriptEngine) {
  const std::string clip = Host("packedpage") + "/media/meadow.webm" + demo::kRealWorldClipQuery;
  for (const char* base : {"62", "95"}) {
    SCOPED_TRACE(base);
    FillMirrors({Host("packedpage") + "/watch/" + base + "/demo02"});
    StartMirrorOne();
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, clip);
    EXPECT_TRUE(PlaysFile(demo::kRealWorldClipQuery));
    // A script run leaves the eval browser on its script page.
    EXPECT_NE(W().scriptRunnerBrowser->Address(), BufferFileAddress(kScriptBufferName));
  }
}

TEST_F(MirrorSelectionTest, EntryBeyondTheMirrorListIsReportedAsUnavailable) {
  FillMirrors({Host("freeform1") + "/demo01"});
  W().topSeriesMirrorCombo->addItem("Mirror 2");  // the other group's builder replaced the list meanwhile
  Choose(1);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(boxes_, (std::vector<std::string>{kNotAvailable}));
  EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
}

TEST_F(MirrorSelectionTest, NoMirrorsDoesNothing) {
  W().topSeriesMirrorCombo->setCurrentIndex(0);
  emit W().topSeriesMirrorCombo->activated(0);
  emit W().showMirrorCombo->activated(0);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(W().waitTitleLabel->text().toStdString().find("Loading TV Show"), std::string::npos);
}

}  // namespace
}  // namespace flickvane
