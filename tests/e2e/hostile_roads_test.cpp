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
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

// Short deadlines; a road that waits longer than these plus a margin fails.
constexpr unsigned kFetchDeadlineMs = 2500;
constexpr unsigned kPageDeadlineMs = 3000;
constexpr int kTellWithinMs = 9000;

enum class Road { MovieList, MajorSeriesListing, ShowsListing, Search, TopSeriesEpisode, ShowEpisodeLinks };

struct Row {
  const char* name;
  Road road;
  const char* rule;     // a hostile rule; "" for the demo sites as they are
  const char* message;  // what the user reads
};

constexpr const char* kMovieAdvice = ". Try again, or choose another source.";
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
};

class HostileRoadsTest : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    ResetLogForNewRun();
    InstallQtMessagePump();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Ok;
    });
    FetchLimits limits;
    limits.deadlineMs = kFetchDeadlineMs;
    limits.pageDeadlineMs = kPageDeadlineMs;
    SetDefaultFetchLimitsForTest(limits);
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
    demo_->SetHostileRules({});
    for (FailureNotice* notice : {W().MovieListFailure, W().DisplayFailure, W().SeriesFailure}) notice->Clear();
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    boxes_.clear();
  }

  TMovie_Main& W() { return *window_; }
  std::string Url(const std::string& host, const std::string& path) {
    return "http://" + host + ".localhost:" + std::to_string(demo_->Port()) + path;
  }

  // Starts the road as the user does.
  void Take(Road road) {
    switch (road) {
      case Road::MovieList:
        W().PageControl1->setCurrentWidget(W().TabSheet1);
        W().ComboBox1->setCurrentIndex(0);
        emit W().ComboBox1->activated(0);
        break;
      case Road::MajorSeriesListing:
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        W().RadioButton3->click();
        QTest::mouseClick(W().SpeedButton10, Qt::LeftButton);
        break;
      case Road::ShowsListing:
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        W().RadioButton5->click();
        QTest::mouseClick(W().SpeedButton12, Qt::LeftButton);
        break;
      case Road::Search:
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        W().RadioButton5->click();
        W().search_box->setText("quiet town");
        QTest::mouseClick(W().SpeedButton13, Qt::LeftButton);
        break;
      case Road::TopSeriesEpisode:
        // What a click on the episode link in the listing hands over.
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        W().RadioButton3->click();
        W().LoadTopSeriesMirrors(Url("www.topseries", "/episode/quiet-town/7/1"));
        break;
      case Road::ShowEpisodeLinks:
        W().PageControl1->setCurrentWidget(W().TabSheet4);
        W().RadioButton5->click();
        W().LoadShowMirrors(Url("www.seriesindex", "/episode/a_quiet_town_s7_e1-100701.html"));
        break;
    }
  }

  FailureNotice* NoticeOf(Road road) {
    switch (road) {
      case Road::MovieList:
        return W().MovieListFailure;
      case Road::MajorSeriesListing:
      case Road::ShowsListing:
      case Road::Search:
        return W().DisplayFailure;
      default:
        return W().SeriesFailure;
    }
  }
  static std::string AdviceOf(Road road) {
    return road == Road::MovieList ? kMovieAdvice
           : road == Road::TopSeriesEpisode || road == Road::ShowEpisodeLinks ? kEpisodeAdvice
                                                                              : kListAdvice;
  }

  static testing::TempFolder* home_;
  static demo::DemoSites* demo_;
  static TMovie_Main* window_;
  static std::vector<std::string> boxes_;
};

testing::TempFolder* HostileRoadsTest::home_ = nullptr;
demo::DemoSites* HostileRoadsTest::demo_ = nullptr;
TMovie_Main* HostileRoadsTest::window_ = nullptr;
std::vector<std::string> HostileRoadsTest::boxes_;

TEST_P(HostileRoadsTest, TheUserIsToldWhatFailedAndCanGoOn) {
  const Row& row = GetParam();
  demo_->SetHostileRules(demo::ParseHostileRules(std::string(row.rule) + "\n"));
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
  const std::string expected = std::string(row.message) + AdviceOf(row.road);
  ASSERT_TRUE(WaitFor([&] { return notice->Text() == expected; }, kTellWithinMs)) << notice->Text();
  // A server that stays silent or drips is waited for with the window live.
  const std::string rule = row.rule;
  if (rule.find(" hang") != std::string::npos || rule.find(" drip") != std::string::npos) EXPECT_GT(ticks, 5);
  EXPECT_FALSE(notice->RetryButton()->isHidden());
  // A failed episode leaves the caption as it was.
  if (row.road == Road::TopSeriesEpisode || row.road == Road::ShowEpisodeLinks) {
    EXPECT_EQ(W().windowTitle(), caption);
    EXPECT_FALSE(W().Wait_Panel2->isVisible());
  }

  // The sites are well again: "Try again" now brings what was asked for.
  demo_->SetHostileRules({});
  QTest::mouseClick(notice->RetryButton(), Qt::LeftButton);
  EXPECT_TRUE(notice->isHidden());
  switch (row.road) {
    case Road::MovieList:
      EXPECT_TRUE(WaitFor([&] { return W().chlist->count() > 0 && W().Wait_Panel->isHidden(); }));
      break;
    case Road::MajorSeriesListing:
    case Road::ShowsListing:
    case Road::Search:
      EXPECT_TRUE(WaitFor([&] { return W().WebBrowser1->Address().find("localhost") != std::string::npos &&
                                       !W().WebBrowser1->IsLoading(); }));
      break;
    case Road::TopSeriesEpisode:
      EXPECT_TRUE(WaitFor([&] { return W().toptvseries_combo->itemText(0) == "Mirror 1"; }));
      break;
    case Road::ShowEpisodeLinks:
      EXPECT_TRUE(WaitFor([&] { return W().mirrors_eu_combo->itemText(0) == "Mirror 1"; }));
      break;
  }
  EXPECT_TRUE(notice->isHidden()) << notice->Text();
  boxes_.clear();  // a mirror the demo cannot resolve offscreen may say so

  // Stop works afterwards and brings the cover.
  QTest::mouseClick(W().Stop, Qt::LeftButton);
  EXPECT_TRUE(W().Panel6->isVisible());
  EXPECT_EQ(W().windowTitle(), QStringLiteral("Flickvane"));
}

INSTANTIATE_TEST_SUITE_P(Roads, HostileRoadsTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
