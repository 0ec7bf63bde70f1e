// The player's keys inside the real window: the window's own key table keeps
// working while the video has the focus, and the player's choices reach the
// next video through the window's roads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QWebEngineView>
#include <memory>
#include <string>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "player/player_memory.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

class PlayerWindowKeysTest : public ::testing::Test {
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
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    demo_.Stop();
    SetMessageBoxAnswer({});
    SetLogEnabled(false);
  }

  MainWindow& W() { return *window_; }
  std::string Video(const std::string& expression) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, testsupport::VideoScript(expression));
    } catch (const DocumentError&) {
      return "";
    }
  }
  bool Plays() {
    return testsupport::Plays([this](const std::string& e) { return Video(e); });
  }
  void PlayMovie(const std::string& name) {
    ASSERT_TRUE(WaitFor([&] { return W().movieList->count() == 8 && W().movieListWaitPanel->isHidden(); }));
    const auto found = W().movieList->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QPoint at = W().movieList->visualItemRect(found[0]).center();
    QTest::mouseClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(W().movieList->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(testsupport::WaitForRoads());
    ASSERT_TRUE(Plays());
  }
  QWidget* FocusVideo() {
    auto* view = W().displayBrowser->findChild<QWebEngineView*>();
    view->setFocus();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));
    return target;
  }

  testing::TempFolder home_;
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(PlayerWindowKeysTest, WindowKeysWorkOnceWithTheVideoFocusedAndPlayerKeysStayInThePlayer) {
  PlayMovie("River");
  EXPECT_EQ(W().nowPlaying.CurrentResumeKey, Sites().VideoNetworkMobileURL + "/video-27153864_1");
  QWidget* keys = FocusVideo();

  // Ctrl+A hides the list panel: once, not hidden and shown again.
  const bool listHidden = W().listPanel->isHidden();
  QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return W().listPanel->isHidden() != listHidden; }, 2000));
  QTest::qWait(300);
  EXPECT_NE(W().listPanel->isHidden(), listHidden);
  QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return W().listPanel->isHidden() == listHidden; }, 2000));

  // Ctrl+2 sets the window's preset size with the video focused, as anywhere.
  QTest::keyClick(keys, Qt::Key_2, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return W().frameGeometry().size() == QSize(621, 288); }, 2000))
      << W().frameGeometry().width() << "x" << W().frameGeometry().height();

  // The key left of 1 swaps full and frame mode once.
  ASSERT_TRUE(W().fullModeAction->isChecked());
  QTest::keyClick(keys, Qt::Key_QuoteLeft);
  EXPECT_TRUE(WaitFor([&] { return W().frameModeAction->isChecked(); }, 2000));
  QTest::qWait(300);
  EXPECT_TRUE(W().frameModeAction->isChecked());

  // The player's keys act in the player and leave the window as it is.
  keys = FocusVideo();
  const QSize size = W().frameGeometry().size();
  QTest::keyClick(keys, Qt::Key_Space);
  EXPECT_TRUE(WaitFor([&] { return Video("v.paused") == "true"; }, 2000));
  QTest::keyClick(keys, Qt::Key_Down);
  EXPECT_TRUE(WaitFor([&] { return Video("v.volume") == "0.95"; }, 2000));
  EXPECT_EQ(W().frameGeometry().size(), size);
  EXPECT_TRUE(W().frameModeAction->isChecked());

  // The level chosen here is the next video's.
  ASSERT_TRUE(WaitFor([&] {
    return testing::ReadFileBytes(home_.File(kPlayerMemoryName)).find("volume 0.95\n") != std::string::npos;
  }));
  PlayMovie("Rivers");
  // The page may still be settling (styled, its cover lifting) as it plays.
  EXPECT_TRUE(WaitFor([&] { return Video("v.volume") == "0.95"; }, 5000)) << Video("v.volume");
}

// No click is needed: the video has the keys once the cover lifts, in full
// screen, and again after it (a click to focus would also pause the video).
TEST_F(PlayerWindowKeysTest, TheVideoHasTheKeysInAndAfterFullScreen) {
  PlayMovie("River");
  auto* view = W().displayBrowser->findChild<QWebEngineView*>();
  const auto focusedIn = [](QWidget* widget) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
  };
  ASSERT_TRUE(WaitFor([&] { return W().coverPanel->isHidden(); }));
  EXPECT_TRUE(WaitFor([&] { return focusedIn(view); }, 2000));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
  QWidget* full = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->isFullScreen()) full = top;
    return full != nullptr && focusedIn(full);
  }, 5000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
  EXPECT_TRUE(WaitFor([&] { return Video("v.muted") == "true"; }, 2000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(WaitFor([&] { return Video("v.volume") == "0.95"; }, 2000));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->isFullScreen()) return false;
    return true;
  }, 5000));
  EXPECT_TRUE(WaitFor([&] { return focusedIn(view); }, 2000));
  EXPECT_EQ(Video("v.paused"), "false");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(WaitFor([&] { return Video("v.paused") == "true"; }, 2000));
}

}  // namespace
}  // namespace flickvane
