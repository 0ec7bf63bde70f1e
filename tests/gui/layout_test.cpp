// Layout commands, keys and the panels that follow the display area's size.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <ostream>
#include <vector>

#include "gui/main_window_fixture.h"
#include "platform/qt/window_frame.h"

namespace flickvane::testing {
namespace {

using LayoutTest = MainWindowTest;

// Records the moves the window asks of the window system while it lives.
// A press, a move past the drag distance with the button held, a release.
void DragInside(QWidget* surface, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint from(1, 1);
  const QPoint to(1 + 2 * QApplication::startDragDistance(), 1);
  QTest::mousePress(surface, button, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(surface->mapToGlobal(to)), Qt::NoButton, button, {});
  QApplication::sendEvent(surface, &move);
  QTest::mouseRelease(surface, button, {}, to);
}

struct MoveRecorder {
  MoveRecorder() {
    previous = SetSystemMoveStarter([this](QWindow* handle) { started.push_back(handle); });
  }
  ~MoveRecorder() { SetSystemMoveStarter(previous); }
  std::vector<QWindow*> started;
  SystemMoveStarter previous;
};

TEST_F(LayoutTest, HidingTheListNarrowsTheWindowByItsWidth) {
  MainWindow& w = Start();
  w.resize(900, 550);
  Settle();
  ASSERT_EQ(w.width(), 900);
  const int displayWidth = w.displayPanel->width();

  w.showHideListAction->trigger();
  Settle();
  EXPECT_EQ(w.width(), 663);
  EXPECT_FALSE(w.listPanel->isVisible());
  EXPECT_FALSE(w.listSplitter->isVisible());
  EXPECT_EQ(w.showHideListAction->text(), "Show Channels List");
  // The display area keeps its size, plus the splitter's 4 pixels.
  EXPECT_EQ(w.displayPanel->width(), displayWidth + 4);

  w.ShowHideListClicked();
  Settle();
  EXPECT_EQ(w.width(), 900);
  EXPECT_TRUE(w.listPanel->isVisible());
  EXPECT_TRUE(w.listSplitter->isVisible());
  EXPECT_EQ(w.showHideListAction->text(), "Hide Channels List");
  CloseWindow();
  EXPECT_EQ(SavedValue("ShowChannelList"), "TRUE");
}

TEST_F(LayoutTest, HeaderButtonHidesTheListAndWritesTheKey) {
  MainWindow& w = Start();
  QTest::mouseClick(w.moviesHideListButton, Qt::LeftButton);
  Settle();
  EXPECT_FALSE(w.listPanel->isVisible());
  EXPECT_EQ(w.width(), 735 - 237);
  CloseWindow();
  EXPECT_EQ(SavedValue("ShowChannelList"), "FALSE");
}

TEST_F(LayoutTest, MaximisedWindowKeepsItsWidth) {
  MainWindow& w = Start();
  w.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }));
  Settle();
  const int width = w.width();
  w.ShowHideListClicked();
  Settle();
  EXPECT_FALSE(w.listPanel->isVisible());
  EXPECT_EQ(w.width(), width);
}

TEST_F(LayoutTest, ListSideCommandsMoveTheListAndWriteTheKey) {
  MainWindow& w = Start();
  w.listOnLeftAction->trigger();
  Settle();
  EXPECT_TRUE(ListShownLeft(w));
  EXPECT_LT(w.listSplitter->x(), w.displayPanel->x());
  EXPECT_GT(w.listSplitter->x(), w.listPanel->x());
  w.listOnRightAction->trigger();
  Settle();
  EXPECT_FALSE(ListShownLeft(w));
  w.listOnLeftAction->trigger();
  CloseWindow();
  EXPECT_EQ(SavedValue("AlignChannelList"), "1");
}

// Preset sizes, by key with the focus outside the display area (the window's
// key handler) and inside it (the menu shortcut); each acts once. The sizes
// count the frame; the minimum size (of the client area) still applies.
struct PresetCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool listShown;
  bool frameMode;
  QSize outer;
  int minimumHeight;  // the client height when the minimum applies, else 0
};
// Test listings name the row, not its bytes.
void PrintTo(const PresetCase& row, std::ostream* os) { *os << row.name; }

class PresetSizeTest : public MainWindowTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetSizeTest, KeyGivesTheSize) {
  const PresetCase& c = GetParam();
  WriteSettings(
      {{"ShowChannelList", c.listShown ? "TRUE" : "FALSE"}, {"DisplayMode", c.frameMode ? "2" : "0"}});
  MainWindow& w = Start();
  for (bool inDisplayArea : {false, true}) {
    w.resize(700, 500);
    Settle();
    QWidget* target = inDisplayArea ? static_cast<QWidget*>(w.displayPanel) : w.movieList;
    target->setFocusPolicy(Qt::StrongFocus);
    target->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));
    QTest::keyClick(target, c.key, c.modifiers);
    Settle();
    const char* where = inDisplayArea ? "display area" : "list";
    EXPECT_EQ(w.frameGeometry().width(), c.outer.width()) << where;
    if (c.minimumHeight != 0)
      EXPECT_EQ(w.height(), c.minimumHeight) << where;
    else
      EXPECT_EQ(w.frameGeometry().height(), c.outer.height()) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetSizeTest,
    ::testing::Values(
        PresetCase{"Ctrl4WithList", Qt::Key_4, Qt::ControlModifier, true, false, {1037, 600}, 0},
        PresetCase{"Ctrl4WithoutList", Qt::Key_4, Qt::ControlModifier, false, false, {800, 600}, 0},
        PresetCase{"Ctrl3", Qt::Key_3, Qt::ControlModifier, true, false, {877, 480}, 0},
        PresetCase{"Ctrl2", Qt::Key_2, Qt::ControlModifier, true, false, {621, 288}, 0},
        PresetCase{
            "Ctrl1FullModeMinimumHeight", Qt::Key_1, Qt::ControlModifier, true, false, {557, 240}, 275},
        PresetCase{"Ctrl1FrameMode", Qt::Key_1, Qt::ControlModifier, true, true, {557, 240}, 0},
        PresetCase{"CtrlShift1",
                   Qt::Key_Exclam,
                   Qt::ControlModifier | Qt::ShiftModifier,
                   true,
                   false,
                   {557, 240},
                   275}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, CtrlAActsOnceWhereverTheFocusIs) {
  MainWindow& w = Start();
  for (QWidget* target : {static_cast<QWidget*>(w.displayPanel), static_cast<QWidget*>(w.movieList)}) {
    target->setFocusPolicy(Qt::StrongFocus);
    target->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }));
    const bool before = w.listPanel->isHidden();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    Settle();
    EXPECT_NE(w.listPanel->isHidden(), before) << target->objectName().toStdString();
    if (w.listPanel->isHidden()) w.ShowHideListClicked();
  }
  // A plain A is no command.
  w.movieList->setFocus();
  QTest::keyClick(w.movieList, Qt::Key_A);
  EXPECT_FALSE(w.listPanel->isHidden());
}

TEST_F(LayoutTest, GraveKeySwapsFullAndFrameModeAndReachesTheTextBox) {
  MainWindow& w = Start();
  w.showSearchBox->setEnabled(true);
  w.showSearchBox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.showSearchBox; }));

  QTest::keyClick(w.showSearchBox, Qt::Key_QuoteLeft, Qt::NoModifier);
  EXPECT_TRUE(w.frameModeAction->isChecked());
  EXPECT_FALSE(w.fullModeAction->isChecked());
  EXPECT_EQ(w.minimumSize(), QSize(240, 180));
  EXPECT_EQ(w.showSearchBox->text(), "`");

  QTest::keyClick(w.showSearchBox, Qt::Key_AsciiTilde, Qt::ShiftModifier);
  EXPECT_TRUE(w.fullModeAction->isChecked());
  EXPECT_FALSE(w.frameModeAction->isChecked());
  EXPECT_EQ(w.minimumSize(), QSize(310, 275));
  EXPECT_TRUE(HasTitleBar(&w));
  CloseWindow();
  EXPECT_EQ(SavedValue("DisplayMode"), "0");
}

TEST_F(LayoutTest, GraveKeyDoesNothingInCompactMode) {
  WriteSettings({{"DisplayMode", "1"}});
  MainWindow& w = Start();
  QTest::keyClick(w.movieList, Qt::Key_QuoteLeft);
  EXPECT_TRUE(w.compactModeAction->isChecked());
  EXPECT_FALSE(HasTitleBar(&w));
  EXPECT_EQ(w.minimumSize(), QSize(310, 275));
  // Dragging the inside is the way to move it.
  MoveRecorder moves;
  DragInside(w.logoLabel);
  EXPECT_EQ(moves.started, (std::vector<QWindow*>{w.windowHandle()}));
}

// A drag on the inside of the window, or something dragged over the
// display browser, moves the window as its title bar would; a maximised
// window stays put, and the right button leaves the press to the menu.
TEST_F(LayoutTest, DraggingTheInsideMovesTheWindowUnlessMaximised) {
  MainWindow& w = Start();
  Settle();
  MoveRecorder moves;
  const std::vector<QWidget*> surfaces{w.coverPanel, w.logoLabel, w.moviesHeader, w.listButtonsPanel};
  for (QWidget* surface : surfaces) {
    SCOPED_TRACE(surface->objectName().toStdString());
    ASSERT_TRUE(surface->isVisible());
    moves.started.clear();
    // A click without a move is no drag: a move asked for then would follow
    // the pointer after the button is up.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(moves.started.empty());
    DragInside(surface);
    EXPECT_EQ(moves.started, (std::vector<QWindow*>{w.windowHandle()}));
  }
  moves.started.clear();
  ASSERT_TRUE(w.displayBrowser->OnDragOver);
  w.displayBrowser->OnDragOver();  // the browser's drag-over event
  EXPECT_EQ(moves.started, (std::vector<QWindow*>{w.windowHandle()}));

  // The right button: no move (its menu is closed at once).
  moves.started.clear();
  QTimer::singleShot(0, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
  DragInside(w.listButtonsPanel, Qt::RightButton);
  EXPECT_TRUE(moves.started.empty());

  w.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }));
  Settle();
  moves.started.clear();
  DragInside(w.listButtonsPanel);
  w.displayBrowser->OnDragOver();
  w.DisplayPanelPressed();
  EXPECT_TRUE(moves.started.empty());
}

TEST_F(LayoutTest, ModeCommandsFormOneRadioGroup) {
  WriteSettings({{"DisplayMode", "7"}});
  MainWindow& w = Start();
  w.frameModeAction->trigger();
  EXPECT_TRUE(w.frameModeAction->isChecked());
  w.compactModeAction->trigger();
  EXPECT_TRUE(w.compactModeAction->isChecked());
  EXPECT_FALSE(w.frameModeAction->isChecked());
  EXPECT_EQ(w.minimumSize(), QSize(310, 275));
  EXPECT_TRUE(HasTitleBar(&w));  // only a start in compact mode takes it off
  w.trayFullModeAction->trigger();        // the tray's hidden item
  EXPECT_TRUE(w.fullModeAction->isChecked());
  EXPECT_FALSE(w.compactModeAction->isChecked());
  CloseWindow();
  EXPECT_EQ(SavedValue("DisplayMode"), "0");
}

// Counts the hide events of a widget.
class HideCounter : public QObject {
 public:
  int hides = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    return false;
  }
};

TEST_F(LayoutTest, AlwaysOnTopChangesTheShownWindowInPlace) {
  MainWindow& w = Start();
  w.move(120, 90);
  Settle();
  const QWindow* native = w.windowHandle();
  const QPoint place = w.pos();
  HideCounter counter;
  w.installEventFilter(&counter);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    w.alwaysOnTopAction->trigger();
    Settle();
    EXPECT_EQ(w.alwaysOnTopAction->isChecked(), on);
    EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    EXPECT_EQ(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
    // Not hidden, not re-created, not moved.
    EXPECT_EQ(w.windowHandle(), native);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_EQ(w.pos(), place);
  }
  w.removeEventFilter(&counter);
  CloseWindow();
  EXPECT_EQ(SavedValue("AlwaysOnTop"), "FALSE");
}

// A start with always-on-top saved comes up where a normal start does.
TEST_F(LayoutTest, SavedAlwaysOnTopStartsWhereANormalStartDoes) {
  QPoint normal;
  {
    MainWindow& w = Start();
    normal = w.pos();
    window_.reset();
  }
  WriteSettings({{"AlwaysOnTop", "TRUE"}});
  MainWindow& w = Start();
  EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.pos(), normal);
}

TEST_F(LayoutTest, AdSizesFollowTheCoverWidth) {
  MainWindow& w = Start();
  struct Row {
    int coverWidth;
    QSize ad;
    int strip;
  };
  for (const Row& row : {Row{741, {730, 92}, 98}, Row{740, {470, 62}, 68}, Row{900, {730, 92}, 98}}) {
    w.resize(row.coverWidth + 4 + 237, 550);
    Settle();
    ASSERT_EQ(w.coverPanel->width(), row.coverWidth);
    EXPECT_EQ(w.coverAdPanel->size(), row.ad) << row.coverWidth;
    EXPECT_EQ(w.stripAdPanel->size(), row.ad) << row.coverWidth;
    EXPECT_EQ(w.adStripPanel->height(), row.strip) << row.coverWidth;
    // Centred, the ad below the wait panel; integer halves.
    const int p6w = w.coverPanel->width(), p6h = w.coverPanel->height();
    EXPECT_EQ(w.waitPanel->pos(),
              QPoint(p6w / 2 - w.waitPanel->width() / 2, p6h / 2 - w.waitPanel->height() / 2));
    EXPECT_EQ(w.coverAdPanel->pos(), QPoint(p6w / 2 - row.ad.width() / 2,
                                       w.waitPanel->height() + p6h / 2 - row.ad.height() / 2 + 20));
    EXPECT_EQ(w.stripAdPanel->x(), w.displayPanel->width() / 2 - row.ad.width() / 2);
  }
  // The movie tab's wait panel sits a third down the list panel.
  EXPECT_EQ(w.movieListWaitPanel->pos(), QPoint(w.listPanel->width() / 2 - 150 / 2, w.listPanel->height() / 3 - 85 / 2));
}

TEST_F(LayoutTest, LoadPanelTimerLiftsTheCoverUnlessStopped) {
  MainWindow& w = Start();
  w.uncoverTimer->setInterval(10);
  w.nowPlaying.PlaybackStopped = true;
  w.uncoverTimer->start();
  QTest::qWait(60);  // several ticks
  EXPECT_TRUE(w.uncoverTimer->isActive());
  EXPECT_TRUE(w.coverPanel->isVisible());
  EXPECT_FALSE(w.adStripPanel->isVisible());

  w.nowPlaying.PlaybackStopped = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.uncoverTimer->isActive(); }));
  EXPECT_FALSE(w.coverPanel->isVisible());
  EXPECT_FALSE(w.coverAdPanel->isVisible());
  EXPECT_TRUE(w.adStripPanel->isVisible());
}

TEST_F(LayoutTest, ChoosingASourceStartsTheListTimer) {
  MainWindow& w = Start();
  w.loadListTimer->stop();
  w.movieSourceCombo->setCurrentIndex(2);  // a change by code is no choice
  EXPECT_FALSE(w.loadListTimer->isActive());
  w.movieSourceCombo->setFocus();
  QTest::keyClick(w.movieSourceCombo, Qt::Key_Down);
  EXPECT_EQ(w.movieSourceCombo->currentIndex(), 3);
  EXPECT_TRUE(w.loadListTimer->isActive());
  EXPECT_EQ(w.loadListTimer->interval(), 250);
}

// Newest wins for the user's actions only: the list load the first show
// starts by its timer leaves a load the user started alone; choosing a
// source or an order ends it.
TEST_F(LayoutTest, OnlyTheUsersChoiceOfSourceOrOrderEndsADisplayLoad) {
  MainWindow& w = Start();
  ASSERT_TRUE(w.loadListTimer->isActive());
  CancelToken load = w.BeginDisplayLoad();  // e.g. a list button pressed at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.loadListTimer->isActive() && w.movieListWaitPanel->isHidden(); }));
  EXPECT_FALSE(load.Cancelled());

  for (QComboBox* combo : {w.movieSourceCombo, w.movieSortCombo}) {
    SCOPED_TRACE(combo->objectName().toStdString());
    load = w.BeginDisplayLoad();
    combo->setCurrentIndex(0);  // a change by code is no choice
    EXPECT_FALSE(load.Cancelled());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_TRUE(load.Cancelled());
    w.loadListTimer->stop();
  }
}

TEST_F(LayoutTest, SplitterDragChangesTheListWidthNotBelowMinimum) {
  MainWindow& w = Start();
  w.resize(900, 550);
  Settle();
  QWidget* bar = w.listSplitter;
  const QPoint middle(2, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, {}, middle);
  QTest::mouseMove(bar, middle - QPoint(60, 0));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, middle - QPoint(60, 0));
  Settle();
  EXPECT_EQ(w.listPanel->width(), 297);
  QTest::mousePress(bar, Qt::LeftButton, {}, middle);
  QTest::mouseMove(bar, middle + QPoint(200, 0));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, middle + QPoint(200, 0));
  Settle();
  EXPECT_EQ(w.listPanel->width(), 237);
  CloseWindow();
  EXPECT_EQ(SavedValue("ChannelListWidth"), "237");
}

}  // namespace
}  // namespace flickvane::testing
