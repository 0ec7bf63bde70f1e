// Every road can be cancelled at every point where it waits: by a newer
// click, by Stop, or by closing the window. A cancelled road stops there,
// ends its request, and touches nothing after: no caption, no video, no
// notice, no message box of its own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "demo/hostile_rules.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/road_waits.h"
#include "player/player_page.h"
#include "series/mirror_road.h"
#include "series/script_page.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

enum class Road { MovieList, Movie, SeriesList, Episode, Mirror, PackedMirror, Subtitle };
// Where the road is held when it is cancelled.
enum class HeldAt { Request, BlankPageWait, PlayerPageWait, ScriptRun, FileChoice };
enum class By { NewerClick, Stop, Close };

struct Row {
  const char* name;
  Road road;
  HeldAt at;
  By by;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// A request held this long answers only when the test lets it go; a road
// cancelled at it must end it itself.
constexpr const char* kHeld = " slow 60";
// The file the newer click's movie plays.
constexpr const char* kLighthouseFile = "/u2/video/5be2d1456.vk.flv";

class RoadCancelTest : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    demo_ = new demo::DemoSites;
    ASSERT_GT(demo_->Start(0), 0);
  }
  static void TearDownTestSuite() {
    demo_->Stop();
    delete demo_;
  }

  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    ResetLogForNewRun();
    UseSites(demo_->Sites());
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Yes;
    });
    window_ = CreateMainWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_TRUE(WaitFor([&] { return W().movieList->count() == 8 && W().movieListWaitPanel->isHidden(); }));
    ASSERT_TRUE(testsupport::WaitForRoads());
  }

  void TearDown() override {
    demo_->SetHostileRules({});
    window_.reset();
    SetMessageBoxAnswer({});
    SetFileDialogAnswer({});
  }

  MainWindow& W() { return *window_; }
  std::string Url(const std::string& host, const std::string& path) const {
    return "http://" + host + ".localhost:" + std::to_string(demo_->Port()) + path;
  }

  void Hold(const std::string& rule) { demo_->SetHostileRules(demo::ParseHostileRules(rule + kHeld)); }

  void DoubleClick(const std::string& name) {
    W().listTabs->setCurrentWidget(W().moviesTab);
    const auto found = W().movieList->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1u) << name;
    const QPoint at = W().movieList->visualItemRect(found[0]).center();
    QTest::mouseClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
  }

  // Starts the road, held at the row's point, and returns once it waits there.
  void StartHeld(const Row& row) {
    switch (row.road) {
      case Road::MovieList:
        Hold("videonet.localhost /al_video.php");
        W().movieSourceCombo->setCurrentIndex(1);
        emit W().movieSourceCombo->activated(1);
        ASSERT_TRUE(WaitFor([&] { return RunningRoads() > 0; }, 5000));
        break;
      case Road::Movie:
        if (row.at == HeldAt::Request) Hold("m.videonet.localhost /video-27153864_1");
        DoubleClick("River");
        break;
      case Road::SeriesList:
        W().listTabs->setCurrentWidget(W().seriesTab);
        W().topSeriesRadio->click();
        QTest::mouseClick(W().topSeriesListButton, Qt::LeftButton);
        break;
      case Road::Episode:
        Hold("www.topseries.localhost /episode");
        W().mirrorRoad->LoadTopSeries(Url("www.topseries", "/episode/quiet-town/7/1"));
        break;
      case Road::Mirror:
        Hold("www.seriesindex.localhost /gateway.php");
        W().mirrorRoad->LoadShows(Url("www.seriesindex", "/episode/a_quiet_town_s7_e1-100701.html"));
        break;
      case Road::PackedMirror:
        // A page whose script only the engine unpacks, so the road waits for a run.
        W().mirrorRoad->SetAddresses({Url("packedpage", "/other/demo02")});
        W().topSeriesMirrorCombo->clear();
        W().topSeriesMirrorCombo->addItem("Mirror 1");
        StartRoad(W().mirrorRoad->PlayChosen(SeriesGroup::TopSeries, W().BeginDisplayLoad()));
        break;
      case Road::Subtitle:
        W().nowPlaying.CurrentVideoAddress = Url("videonet", "/media/river.webm");
        testing::WriteFileBytes(home_.File("talk.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n");
        if (row.at == HeldAt::Request) {
          Hold("www.flickvane.localhost /upload.php");
          SetFileDialogAnswer([this](const QString&, const QString&) { return std::optional(home_.File("talk.srt")); });
        }
        QTest::mouseClick(W().loadSubtitleButton, Qt::LeftButton);
        break;
    }
    switch (row.at) {
      case HeldAt::Request:
        // The request is out and held by the server.
        QTest::qWait(400);
        break;
      case HeldAt::BlankPageWait:
      case HeldAt::FileChoice:
        break;  // the road waits there as soon as it has started
      case HeldAt::PlayerPageWait:
        ASSERT_TRUE(WaitFor([&] { return W().displayBrowser->Address().find("/buffer") != std::string::npos; }));
        break;
      case HeldAt::ScriptRun:
        ASSERT_TRUE(WaitFor([&] { return W().scriptRunnerBrowser->Address() == BufferFileAddress(kScriptBufferName); }));
        break;
    }
    ASSERT_GT(RunningRoads(), 0) << "the road is waiting";
  }

  void Cancel(const Row& row) {
    switch (row.by) {
      case By::NewerClick:
        if (row.road == Road::MovieList) {
          W().movieSourceCombo->setCurrentIndex(0);
          emit W().movieSourceCombo->activated(0);
          // The chosen source loads on the list timer's tick, which cancels
          // the load before it.
          ASSERT_TRUE(WaitFor([&] { return !W().loadListTimer->isActive(); }, 5000));
        } else {
          DoubleClick("Lighthouse at Night");
        }
        break;
      case By::Stop:
        QTest::mouseClick(W().stopButton, Qt::LeftButton);
        break;
      case By::Close:
        W().close();
        break;
    }
    // A request the cancelled road still held is let go now: only a road
    // that was not cancelled could still use its answer.
    if (row.by == By::NewerClick) demo_->SetHostileRules({});
  }

  testing::TempFolder home_;
  static demo::DemoSites* demo_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> boxes_;
};

demo::DemoSites* RoadCancelTest::demo_ = nullptr;

TEST_P(RoadCancelTest, TheRoadStopsThereAndTouchesNothing) {
  const Row& row = GetParam();
  const std::string videoBefore = W().nowPlaying.CurrentVideoAddress;
  ASSERT_NO_FATAL_FAILURE(StartHeld(row));
  Cancel(row);
  // Every road ends: the cancelled one at its wait (its held request ended
  // by the client), a newer one by playing.
  ASSERT_TRUE(testsupport::WaitForRoads(15000)) << RunningRoads() << " roads still running";
  EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
  if (row.by == By::Close) return;  // nothing of the window may be touched; the roads ended without it

  for (FailureNotice* notice : {W().movieListFailure, W().displayFailure, W().seriesFailure})
    EXPECT_TRUE(notice->isHidden()) << notice->objectName().toStdString() << ": " << notice->Text();
  const std::string caption = W().windowTitle().toStdString();
  if (row.by == By::Stop) {
    EXPECT_EQ(caption, "Flickvane");
    EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
    // What the road did before its wait stays; nothing after it happened.
    if (row.at != HeldAt::PlayerPageWait && row.road != Road::Subtitle) {
      EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, videoBefore);
    }
    EXPECT_TRUE(WaitFor([&] { return W().displayBrowser->Address() == "about:blank"; }, 5000))
        << W().displayBrowser->Address();
  } else if (row.road == Road::MovieList) {
    // The first source's list, not the cancelled one's.
    EXPECT_EQ(W().movieList->count(), 8);
    EXPECT_EQ(W().movieList->findItems("Lighthouse at Night", Qt::MatchExactly).size(), 1);
  } else {
    EXPECT_EQ(caption, "Flickvane - Watching \"Lighthouse at Night\"");
    EXPECT_TRUE(W().nowPlaying.CurrentVideoAddress.ends_with(kLighthouseFile)) << W().nowPlaying.CurrentVideoAddress;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoadCancelTest,
    ::testing::Values(Row{"MovieListRequestByNewerClick", Road::MovieList, HeldAt::Request, By::NewerClick},
                      Row{"MovieListRequestByClose", Road::MovieList, HeldAt::Request, By::Close},
                      Row{"MovieBlankPageByNewerClick", Road::Movie, HeldAt::BlankPageWait, By::NewerClick},
                      Row{"MovieBlankPageByStop", Road::Movie, HeldAt::BlankPageWait, By::Stop},
                      Row{"MovieBlankPageByClose", Road::Movie, HeldAt::BlankPageWait, By::Close},
                      Row{"MovieRequestByNewerClick", Road::Movie, HeldAt::Request, By::NewerClick},
                      Row{"MovieRequestByStop", Road::Movie, HeldAt::Request, By::Stop},
                      Row{"MovieRequestByClose", Road::Movie, HeldAt::Request, By::Close},
                      Row{"MoviePlayerPageByNewerClick", Road::Movie, HeldAt::PlayerPageWait, By::NewerClick},
                      Row{"MoviePlayerPageByStop", Road::Movie, HeldAt::PlayerPageWait, By::Stop},
                      Row{"MoviePlayerPageByClose", Road::Movie, HeldAt::PlayerPageWait, By::Close},
                      Row{"SeriesListBlankPageByNewerClick", Road::SeriesList, HeldAt::BlankPageWait, By::NewerClick},
                      Row{"SeriesListBlankPageByStop", Road::SeriesList, HeldAt::BlankPageWait, By::Stop},
                      Row{"SeriesListBlankPageByClose", Road::SeriesList, HeldAt::BlankPageWait, By::Close},
                      Row{"EpisodeRequestByNewerClick", Road::Episode, HeldAt::Request, By::NewerClick},
                      Row{"EpisodeRequestByStop", Road::Episode, HeldAt::Request, By::Stop},
                      Row{"EpisodeRequestByClose", Road::Episode, HeldAt::Request, By::Close},
                      Row{"MirrorGatewayByNewerClick", Road::Mirror, HeldAt::Request, By::NewerClick},
                      Row{"MirrorGatewayByStop", Road::Mirror, HeldAt::Request, By::Stop},
                      Row{"MirrorGatewayByClose", Road::Mirror, HeldAt::Request, By::Close},
                      Row{"PackedScriptRunByNewerClick", Road::PackedMirror, HeldAt::ScriptRun, By::NewerClick},
                      Row{"PackedScriptRunByStop", Road::PackedMirror, HeldAt::ScriptRun, By::Stop},
                      Row{"PackedScriptRunByClose", Road::PackedMirror, HeldAt::ScriptRun, By::Close},
                      Row{"SubtitleUploadByNewerClick", Road::Subtitle, HeldAt::Request, By::NewerClick},
                      Row{"SubtitleUploadByStop", Road::Subtitle, HeldAt::Request, By::Stop},
                      Row{"SubtitleUploadByClose", Road::Subtitle, HeldAt::Request, By::Close}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
