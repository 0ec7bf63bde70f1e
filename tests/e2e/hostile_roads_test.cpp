// Every road against hostile demo sites: the window keeps answering, the user
// is told what failed (and what to try) within the road's deadline, and Stop
// and a new choice work afterwards. Deadlines are short here so the table
// stays quick; the roads use the same code with their built-in ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "demo/hostile_rules.h"
#include "net/http_session.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "player/player_page.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

// Short deadlines; a road that waits longer than these plus a margin fails.
constexpr unsigned kFetchDeadlineMs = 2500;
constexpr unsigned kPageDeadlineMs = 3000;
// A load the user waits for (a movie, an episode, a mirror) ends by this,
// while each request alone keeps its built-in, far longer deadline.
constexpr unsigned kWaitedLoadDeadlineMs = 2500;
constexpr int kTellWithinMs = 9000;

enum class Road { MovieList, MajorSeriesListing, ShowsListing, Search, TopSeriesEpisode, ShowEpisodeLinks, Movie };

struct Row {
  const char* name;
  Road road;
  const char* rule;     // a hostile rule; "" for the demo sites as they are
  const char* message;  // what the user reads
  bool box = false;     // in a message box (a mirror), not a notice with "Try again"
  bool player = false;  // in the empty player page (a movie page that names no file)
};

// Every file host's pages (their paths begin so; no other site's do).
#define FILE_HOSTS(what) "* /demo " what "\n* /video/demo " what "\n* /watch/demo " what "\n* /embed-demo " what
constexpr const char* kMirrorNotAvailable =
    "The selected mirror is not available for this TV Series episode. Try another mirror.";

constexpr const char* kMovieAdvice = ". Try again, or choose another source.";
constexpr const char* kOneMovieAdvice = ". Try again, or choose another movie.";
constexpr const char* kListAdvice = ". Try again, or choose another list.";
constexpr const char* kEpisodeAdvice = ". Try again, or choose another episode.";

const Row kRows[] = {
    {"MovieListHangs", Road::MovieList, "videonet.localhost /al_video.php hang",
     "The movie list could not be loaded: the server did not answer"},
    {"MovieListDrips", Road::MovieList, "videonet.localhost /al_video.php drip",
     "The movie list could not be loaded: the server did not answer"},
    {"MovieList500", Road::MovieList, "videonet.localhost /al_video.php 500",
     "The movie list could not be loaded: the server reported an error"},
    {"MovieListEmpty", Road::MovieList, "videonet.localhost /al_video.php empty",
     "The movie list could not be loaded: the server sent an empty answer"},
    {"MovieListGarbage", Road::MovieList, "videonet.localhost /al_video.php garbage",
     "The movie list could not be loaded: the answer could not be read"},
    {"MovieListRedirectLoop", Road::MovieList, "videonet.localhost /al_video.php redirect-loop",
     "The movie list could not be loaded: the server kept redirecting"},
    {"MajorSeriesListingHangs", Road::MajorSeriesListing, "www.topseries.localhost /tv-shows hang",
     "The list could not be loaded: the server did not answer"},
    {"ShowsListingHangs", Road::ShowsListing, "www.seriesindex.localhost /latest hang",
     "The list could not be loaded: the server did not answer"},
    {"SearchHangs", Road::Search, "www.seriesindex.localhost /search hang",
     "The list could not be loaded: the server did not answer"},
    {"EpisodePageHangs", Road::TopSeriesEpisode, "www.topseries.localhost /episode hang",
     "The episode could not be loaded: the server did not answer"},
    {"EpisodePage500", Road::TopSeriesEpisode, "www.topseries.localhost /episode 500",
     "The episode could not be loaded: the server reported an error"},
    {"GetlinksHangs", Road::ShowEpisodeLinks, "www.seriesindex.localhost /getlinks.php hang",
     "The episode could not be loaded: the server did not answer"},
    {"Getlinks500", Road::ShowEpisodeLinks, "www.seriesindex.localhost /getlinks.php 500",
     "The episode could not be loaded: the server reported an error"},
    {"GetlinksEmpty", Road::ShowEpisodeLinks, "www.seriesindex.localhost /getlinks.php empty",
     "The episode could not be loaded: the server sent an empty answer"},
    {"GetlinksGarbage", Road::ShowEpisodeLinks, "www.seriesindex.localhost /getlinks.php garbage",
     "The episode could not be loaded: the answer could not be read"},
    {"MajorSeriesListing500", Road::MajorSeriesListing, "www.topseries.localhost /tv-shows 500",
     "The list could not be loaded: the server reported an error"},
    {"ShowsListingEmpty", Road::ShowsListing, "www.seriesindex.localhost /latest empty",
     "The list could not be loaded: the server sent an empty answer"},
    // 5 MB of random bytes never finish loading in the engine: the deadline tells.
    {"SearchGarbage", Road::Search, "www.seriesindex.localhost /search garbage",
     "The list could not be loaded: the server did not answer"},
    {"MoviePageHangs", Road::Movie, "m.videonet.localhost /video-27153864_1 hang",
     "The movie could not be loaded: the server did not answer"},
    {"MoviePage500", Road::Movie, "m.videonet.localhost /video-27153864_1 500",
     "The movie could not be loaded: the server reported an error"},
    {"MoviePageEmpty", Road::Movie, "m.videonet.localhost /video-27153864_1 empty",
     "The movie could not be loaded: the server sent an empty answer"},
    {"MoviePageGarbage", Road::Movie, "m.videonet.localhost /video-27153864_1 garbage", "There is no video to play.",
     false, true},
    {"GatewayHangs", Road::ShowEpisodeLinks, "www.seriesindex.localhost /gateway.php hang", kMirrorNotAvailable,
     true},
    {"Gateway500", Road::ShowEpisodeLinks, "www.seriesindex.localhost /gateway.php 500", kMirrorNotAvailable, true},
    {"FileHostHangs", Road::ShowEpisodeLinks, FILE_HOSTS("hang"), kMirrorNotAvailable, true},
    {"FileHostGarbage", Road::ShowEpisodeLinks, FILE_HOSTS("garbage"), kMirrorNotAvailable, true},
};

bool WaitedLoad(Road road) {
  return road == Road::Movie || road == Road::TopSeriesEpisode || road == Road::ShowEpisodeLinks;
}

class HostileRoadsTest : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    ResetLogForNewRun();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Ok;
    });
    FetchLimits limits;
    limits.deadlineMs = kFetchDeadlineMs;
    limits.pageDeadlineMs = kPageDeadlineMs;
    limits.waitedLoadDeadlineMs = kWaitedLoadDeadlineMs;
    SetDefaultFetchLimitsForTest(limits);
    suiteLimits_ = limits;
    demo_ = new demo::DemoSites;
    ASSERT_GT(demo_->Start(0), 0);
    UseSites(DemoSitesForPort(demo_->Port()));
    window_ = CreateMainWindow().release();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  }

  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    demo_->Stop();
    delete demo_;
    SetDefaultFetchLimitsForTest(FetchLimits());
    SetMessageBoxAnswer({});
    delete home_;
  }

  void TearDown() override {
    SetDefaultFetchLimitsForTest(suiteLimits_);
    demo_->SetHostileRules({});
    for (FailureNotice* notice : {W().movieListFailure, W().displayFailure, W().seriesFailure}) notice->Clear();
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    boxes_.clear();
  }

  MainWindow& W() { return *window_; }
  std::string Url(const std::string& host, const std::string& path) {
    return "http://" + host + ".localhost:" + std::to_string(demo_->Port()) + path;
  }

  // Starts the road as the user does.
  void Take(Road road) {
    switch (road) {
      case Road::MovieList:
        W().listTabs->setCurrentWidget(W().moviesTab);
        W().movieSourceCombo->setCurrentIndex(0);
        emit W().movieSourceCombo->activated(0);
        break;
      case Road::MajorSeriesListing:
        W().listTabs->setCurrentWidget(W().seriesTab);
        W().topSeriesRadio->click();
        QTest::mouseClick(W().topSeriesListButton, Qt::LeftButton);
        break;
      case Road::ShowsListing:
        W().listTabs->setCurrentWidget(W().seriesTab);
        W().tvShowsRadio->click();
        QTest::mouseClick(W().tvShowsListButton, Qt::LeftButton);
        break;
      case Road::Search:
        W().listTabs->setCurrentWidget(W().seriesTab);
        W().tvShowsRadio->click();
        W().showSearchBox->setText("quiet town");
        QTest::mouseClick(W().showSearchButton, Qt::LeftButton);
        break;
      case Road::TopSeriesEpisode:
        // What a click on the episode link in the listing hands over.
        W().listTabs->setCurrentWidget(W().seriesTab);
        W().topSeriesRadio->click();
        W().mirrorRoad->LoadTopSeries(Url("www.topseries", "/episode/quiet-town/7/1"));
        break;
      case Road::ShowEpisodeLinks:
        W().listTabs->setCurrentWidget(W().seriesTab);
        W().tvShowsRadio->click();
        W().mirrorRoad->LoadShows(Url("www.seriesindex", "/episode/a_quiet_town_s7_e1-100701.html"));
        break;
      case Road::Movie:
        DoubleClickMovie("River");
        break;
    }
  }

  // The message the player page shows in place of a video ("" for none).
  std::string PlayerMessage() {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, 
          "(function () { var m = document.querySelector('#container_wrapper .flickvane-player-message');"
          " return m ? m.textContent : ''; })()");
    } catch (const DocumentError&) {
      return "";
    }
  }

  void DoubleClickMovie(const std::string& name) {
    W().listTabs->setCurrentWidget(W().moviesTab);
    const auto found = W().movieList->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    const QPoint at = W().movieList->visualItemRect(found[0]).center();
    QTest::mouseClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
  }

  FailureNotice* NoticeOf(Road road) {
    switch (road) {
      case Road::MovieList:
        return W().movieListFailure;
      case Road::Movie:
      case Road::MajorSeriesListing:
      case Road::ShowsListing:
      case Road::Search:
        return W().displayFailure;
      default:
        return W().seriesFailure;
    }
  }
  static std::string AdviceOf(Road road) {
    return road == Road::MovieList ? kMovieAdvice
           : road == Road::Movie       ? kOneMovieAdvice
           : road == Road::TopSeriesEpisode || road == Road::ShowEpisodeLinks ? kEpisodeAdvice
                                                                              : kListAdvice;
  }

  static testing::TempFolder* home_;
  static demo::DemoSites* demo_;
  static MainWindow* window_;
  static std::vector<std::string> boxes_;
  static FetchLimits suiteLimits_;
};

// More abandoned loads than the demo server once had workers for.
constexpr int kAbandonedLoads = 36;
class HostileRoadsAfterStopTest : public HostileRoadsTest {};

testing::TempFolder* HostileRoadsTest::home_ = nullptr;
demo::DemoSites* HostileRoadsTest::demo_ = nullptr;
MainWindow* HostileRoadsTest::window_ = nullptr;
std::vector<std::string> HostileRoadsTest::boxes_;
FetchLimits HostileRoadsTest::suiteLimits_;

TEST_P(HostileRoadsTest, TheUserIsToldWhatFailedAndCanGoOn) {
  const Row& row = GetParam();
  demo_->SetHostileRules(demo::ParseHostileRules(std::string(row.rule) + "\n"));
  if (WaitedLoad(row.road)) {
    // Only the load's own deadline can end it in time.
    FetchLimits limits = suiteLimits_;
    limits.deadlineMs = FetchLimits().deadlineMs;
    SetDefaultFetchLimitsForTest(limits);
  }
  if (row.road == Road::Movie) {
    ASSERT_TRUE(WaitFor([&] { return W().movieList->count() > 0; }));
  }
  const QString caption = W().windowTitle();
  // The window keeps answering: a timer set now fires while the road waits.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(100);

  // Some roads wait inside the call that starts them, some after it.
  FailureNotice* notice = NoticeOf(row.road);
  ASSERT_TRUE(notice->isHidden());
  QTimer::singleShot(0, [&] { Take(row.road); });
  if (row.box) {
    // A mirror that cannot be resolved says so in its message box and stops.
    ASSERT_TRUE(WaitFor([&] { return !boxes_.empty(); }, kTellWithinMs));
    EXPECT_EQ(boxes_.front(), row.message);
    EXPECT_TRUE(WaitFor([&] { return W().coverPanel->isVisible() && W().nowPlaying.PlaybackStopped; }));
    boxes_.clear();
    // A new choice works at once: the episode's mirrors come again.
    demo_->SetHostileRules({});
    W().showMirrorCombo->clear();
    QTimer::singleShot(0, [&] { Take(row.road); });
    EXPECT_TRUE(WaitFor([&] { return W().showMirrorCombo->itemText(0) == "Mirror 1"; }));
    boxes_.clear();
    QTest::mouseClick(W().stopButton, Qt::LeftButton);
    EXPECT_TRUE(W().coverPanel->isVisible());
    return;
  }
  if (row.player) {
    EXPECT_TRUE(WaitFor([&] { return PlayerMessage() == row.message; }, kTellWithinMs)) << PlayerMessage();
    // Stop works at once, and the next movie plays.
    QTest::mouseClick(W().stopButton, Qt::LeftButton);
    EXPECT_TRUE(W().coverPanel->isVisible());
    demo_->SetHostileRules({});
    QTimer::singleShot(0, [&] { Take(row.road); });
    EXPECT_TRUE(WaitFor([&] { return W().nowPlaying.CurrentVideoAddress.find("/media/river.webm") != std::string::npos; }));
    QTest::mouseClick(W().stopButton, Qt::LeftButton);
    return;
  }
  const std::string expected = std::string(row.message) + AdviceOf(row.road);
  ASSERT_TRUE(WaitFor([&] { return notice->Text() == expected; }, kTellWithinMs)) << notice->Text();
  // A server that stays silent or drips is waited for with the window live.
  const std::string rule = row.rule;
  if (rule.find(" hang") != std::string::npos || rule.find(" drip") != std::string::npos) {
    EXPECT_GT(ticks, 5);
  }
  EXPECT_FALSE(notice->RetryButton()->isHidden());
  // A movie that cannot be played leaves nothing playing beneath the notice.
  if (row.road == Road::Movie) {
    EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
    // Seen on the cover, also after the blank page's load timer has run.
    QTest::qWait(W().uncoverTimer->interval() + 200);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(W().coverPanel->isVisible());
  }
  // A failed episode leaves the caption as it was; a listing that never
  // came does not claim it is being watched.
  if (row.road == Road::TopSeriesEpisode || row.road == Road::ShowEpisodeLinks) {
    EXPECT_EQ(W().windowTitle(), caption);
    EXPECT_FALSE(W().waitPanel->isVisible());
  }
  if (row.road == Road::MajorSeriesListing || row.road == Road::ShowsListing || row.road == Road::Search) {
    EXPECT_EQ(W().windowTitle(), QStringLiteral("Flickvane"));
  }

  // The sites are well again: "Try again" now brings what was asked for.
  demo_->SetHostileRules({});
  QTest::mouseClick(notice->RetryButton(), Qt::LeftButton);
  EXPECT_TRUE(notice->isHidden());
  switch (row.road) {
    case Road::MovieList:
      EXPECT_TRUE(WaitFor([&] { return W().movieList->count() > 0 && W().movieListWaitPanel->isHidden(); }));
      break;
    case Road::MajorSeriesListing:
    case Road::ShowsListing:
    case Road::Search:
      EXPECT_TRUE(WaitFor([&] { return W().displayBrowser->Address().find("localhost") != std::string::npos &&
                                       !W().displayBrowser->IsLoading(); }));
      break;
    case Road::Movie:
      EXPECT_TRUE(WaitFor([&] { return W().windowTitle() == "Flickvane - Watching \"River\""; }));
      EXPECT_TRUE(WaitFor([&] { return W().displayBrowser->Address() == BufferFileAddress(kMovieBufferName); }))
          << W().displayBrowser->Address();
      break;
    case Road::TopSeriesEpisode:
      EXPECT_TRUE(WaitFor([&] { return W().topSeriesMirrorCombo->itemText(0) == "Mirror 1"; }));
      break;
    case Road::ShowEpisodeLinks:
      EXPECT_TRUE(WaitFor([&] { return W().showMirrorCombo->itemText(0) == "Mirror 1"; }));
      break;
  }
  EXPECT_TRUE(notice->isHidden()) << notice->Text();
  boxes_.clear();  // a mirror the demo cannot resolve offscreen may say so

  // Stop works afterwards and brings the cover.
  QTest::mouseClick(W().stopButton, Qt::LeftButton);
  EXPECT_TRUE(W().coverPanel->isVisible());
  EXPECT_EQ(W().windowTitle(), QStringLiteral("Flickvane"));
}

// Stop on a movie page that never answers, many times over (each leaves its
// request hung on the server), and the next movie is as quick as on a fresh
// start: the abandoned loads hold nothing it needs.
TEST_F(HostileRoadsAfterStopTest, TheNextMovieFromTheSameSitePlaysAtOnce) {
  ASSERT_TRUE(WaitFor([&] { return W().movieList->count() > 0; }));
  demo_->SetHostileRules(demo::ParseHostileRules("m.videonet.localhost /video-27153864_1 hang\n"));
  for (int i = 0; i < kAbandonedLoads; ++i) {
    // Each load is stopped before the next starts: the cover shows at once
    // on a double click, so only the stop itself says the load was abandoned,
    // and no stop may still be pending when the next movie plays.
    bool stopped = false;
    QTimer::singleShot(150, window_, [&] {
      QTest::mouseClick(W().stopButton, Qt::LeftButton);
      stopped = true;
    });
    DoubleClickMovie("River");
    ASSERT_TRUE(WaitFor(
        [&] { return stopped && W().coverPanel->isVisible() && W().windowTitle() == "Flickvane"; }, 5000));
  }
  QTimer::singleShot(0, [&] { DoubleClickMovie("Rivers"); });
  // Liveness bound: a fresh start reaches the player page in under a second.
  EXPECT_TRUE(
      WaitFor([&] { return W().displayBrowser->Address() == BufferFileAddress(kMovieBufferName); }, 6000));
  QTest::mouseClick(W().stopButton, Qt::LeftButton);
  EXPECT_TRUE(W().displayFailure->isHidden()) << W().displayFailure->Text();
}

INSTANTIATE_TEST_SUITE_P(Roads, HostileRoadsTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
