// Moving the window by its inside on a real desktop: a click on the loading
// panel's share buttons (or anywhere on that panel) shares and never starts a
// move; the cover itself still moves the window.
#include <QLabel>
#include <QTest>

#include "gui/main_window_fixture.h"
#include "platform/qt/open_url.h"
#include "support/x_desktop.h"

namespace flickvane::testing {
namespace {

using testsupport::TheDesktop;

class WindowDragTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetOpenUrlHookForTest([this](const std::string& address) { opened_.push_back(address); });
  }
  void TearDown() override {
    SetOpenUrlHookForTest({});
    MainWindowTest::TearDown();
  }

  // The wait panel over the cover, as a movie's load shows it.
  void ShowLoadingPanel(MainWindow& w) {
    w.logoLabel->hide();
    w.waitPanel->show();
    w.waitPanel->raise();
    Settle();
  }

  // Presses the left button at point of widget, moves the pointer with the
  // button held, releases it: whether the window moved along.
  bool DragMovesWindow(MainWindow& w, QWidget* widget, QPoint point) {
    const QPoint at = widget->mapToGlobal(point);
    const QPoint before = w.frameGeometry().topLeft();
    TheDesktop().Run("xdotool",
                     {"mousemove", QString::number(at.x()), QString::number(at.y()), "mousedown", "1"});
    QTest::qWait(150);
    for (int step = 0; step < 4; ++step) {
      TheDesktop().Run("xdotool", {"mousemove_relative", "15", "10"});
      QTest::qWait(50);
    }
    TheDesktop().Run("xdotool", {"mouseup", "1"});
    return QTest::qWaitFor([&] { return w.frameGeometry().topLeft() != before; }, 1000);
  }

  // A click (press and release at once), then the pointer moves on with the
  // button up: whether the window followed it, as a move the window manager
  // started and never saw the button of does until the next click.
  bool WindowFollowsAfterClick(MainWindow& w, QWidget* widget, QPoint point) {
    const QPoint at = widget->mapToGlobal(point);
    TheDesktop().Run("xdotool",
                     {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(300);
    const QPoint before = w.frameGeometry().topLeft();
    TheDesktop().Run("xdotool", {"mousemove_relative", "60", "40"});
    const bool followed = QTest::qWaitFor([&] { return w.frameGeometry().topLeft() != before; }, 1000);
    if (followed) {
      TheDesktop().Run("xdotool", {"click", "1"});
      QTest::qWait(300);
    }
    return followed;
  }

  std::vector<std::string> opened_;
};

TEST_F(WindowDragTest, ClicksOnTheLoadingPanelShareAndNeverMoveTheWindow) {
  MainWindow& w = Start();
  ShowLoadingPanel(w);
  QToolButton* const f = w.facebookShareButton;
  QToolButton* const t = w.twitterShareButton;
  struct Row {
    const char* name;
    QWidget* widget;
    QPoint point;
    const char* opens;  // a word of the address opened, or nullptr
  };
  const QPoint gap = t->mapTo(w.waitPanel, QPoint(-3, t->height() / 2));
  const Row rows[] = {
      {"\"t\"", t, t->rect().center(), "twitter"},
      {"\"f\"", f, f->rect().center(), "facebook"},
      {"the edge of \"t\"", t, QPoint(1, 1), "twitter"},
      {"between \"f\" and \"t\"", w.waitPanel, gap, nullptr},
      {"\"Share with your friends\"", w.shareLabel, w.shareLabel->rect().center(), nullptr},
      {"the panel's border", w.waitPanel, QPoint(1, w.waitPanel->height() / 2), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(row.widget->isVisible());
    EXPECT_FALSE(DragMovesWindow(w, row.widget, row.point));
    opened_.clear();
    EXPECT_FALSE(WindowFollowsAfterClick(w, row.widget, row.point));
    if (row.opens != nullptr) {
      ASSERT_EQ(opened_.size(), 1u);
      EXPECT_NE(opened_[0].find(row.opens), std::string::npos) << opened_[0];
    } else {
      EXPECT_TRUE(opened_.empty());
    }
  }
}

// The cover beside the panel is the window's to move: the same gesture sees
// a move where there is one.
TEST_F(WindowDragTest, TheCoverStillMovesTheWindow) {
  MainWindow& w = Start();
  ShowLoadingPanel(w);
  const QPoint cover(w.coverPanel->width() - 20, 20);
  ASSERT_EQ(w.coverPanel->childAt(cover), nullptr);
  EXPECT_TRUE(DragMovesWindow(w, w.coverPanel, cover));
}

}  // namespace
}  // namespace flickvane::testing
