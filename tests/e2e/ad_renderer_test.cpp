// The two ad pages come from one site, so while a movie plays they share one
// render process; the display's player page keeps a process of its own. The
// real window against the demo sites, the process ids as the engine gives them.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <string>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

// The render process of the page a browser control shows; 0 without one.
qint64 RenderProcess(const BrowserControl& browser) {
  const auto* view = browser.findChild<QWebEngineView*>();
  return view && view->page() ? view->page()->renderProcessPid() : 0;
}

// The ad page has loaded in browser, and its page runs in a process.
bool ShowsAdPage(const BrowserControl& browser) {
  return !browser.IsLoading() && browser.Address().find("/lmvo_ad") != std::string::npos &&
         RenderProcess(browser) > 0;
}

class AdRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    ResetLogForNewRun();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      ADD_FAILURE() << "message box: " << text.toStdString();
      return QMessageBox::Ok;
    });
    const int port = demo_.Start(0);
    ASSERT_GT(port, 0);
    UseSites(DemoSitesForPort(port));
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

  void DoubleClick(const std::string& text) {
    ASSERT_TRUE(WaitFor([&] { return W().movieList->count() > 0; }));
    const auto found = W().movieList->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    W().movieList->scrollToItem(found[0]);
    const QPoint at = W().movieList->visualItemRect(found[0]).center();
    QTest::mouseClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(testsupport::WaitForRoads());
  }

  // Both ads shown, each in the one process of their site, apart from the player.
  void ExpectOneAdProcess(const std::string& when) {
    ASSERT_TRUE(WaitFor([&] { return ShowsAdPage(*W().coverAdBrowser) && ShowsAdPage(*W().stripAdBrowser); }))
        << when;
    ASSERT_TRUE(WaitFor([&] { return W().adStripPanel->isVisible(); })) << when;
    const qint64 cover = RenderProcess(*W().coverAdBrowser);
    EXPECT_EQ(RenderProcess(*W().stripAdBrowser), cover) << when;
    EXPECT_GT(RenderProcess(*W().displayBrowser), 0) << when;
    EXPECT_NE(RenderProcess(*W().displayBrowser), cover) << when;
  }

  testing::TempFolder home_;
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(AdRendererTest, BothAdsOfAMovieShareOneProcessApartFromThePlayer) {
  DoubleClick("River");
  ExpectOneAdProcess("first movie");
  // The next movie reloads both ads (each through a blank page first).
  DoubleClick("Harbour Lights");
  ExpectOneAdProcess("next movie");
}

}  // namespace
}  // namespace flickvane
