// Creation, first show and close of the main window against its configuration.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <ostream>

#include "gui/main_window_fixture.h"
#include "platform/qt/window_frame.h"

namespace flickvane::testing {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// A start with no configuration file on disk. The window comes up at 735x550 with the list shown
// on the right at its minimum width of 237, in full mode, not on top, with a title bar, and with
// the list load timer running.
TEST_F(MainWindowTest, FreshStartSizesTheWindowAndWritesOnlyWhatChanged) {
  MainWindow& w = Start();
  Settle();
  EXPECT_EQ(w.size(), QSize(735, 550));
  EXPECT_TRUE(w.listPanel->isVisible());
  EXPECT_TRUE(w.listSplitter->isVisible());
  EXPECT_FALSE(ListShownLeft(w));
  EXPECT_EQ(w.listPanel->width(), 237);
  EXPECT_TRUE(w.fullModeAction->isChecked());
  EXPECT_FALSE(w.alwaysOnTopAction->isChecked());
  EXPECT_TRUE(HasTitleBar(&w));
  // Full mode's minimum client size. Compact mode gives 310x275 and frame mode gives 240x180, so a
  // change to any of these moves the expectations in the layout and stored-configuration tests as
  // well.
  EXPECT_EQ(w.minimumSize(), QSize(305, 275));
  EXPECT_EQ(w.showHideListAction->text(), "Hide Channels List");
  // The flag is cleared once the first show finishes. ConversionErrorInFirstShowStopsItThere
  // expects it still set when that show stops on a bad value.
  EXPECT_FALSE(w.state.ProgrammaticChange);
  EXPECT_TRUE(w.state.FormShowDone);
  EXPECT_TRUE(w.loadListTimer->isActive());
  // The live channel tab stays in the tab widget but is not visible, so indexOf still finds it.
  EXPECT_FALSE(w.listTabs->isTabVisible(w.listTabs->indexOf(w.liveChannelTab)));
  EXPECT_FALSE(w.coverAdPanel->isVisible());
  EXPECT_FALSE(w.adStripPanel->isVisible());
  // Before any load the cover panel is up and neither ad panel shows.
  EXPECT_TRUE(w.coverPanel->isVisible());
  // The wait panel's lines as the form gives them, before any load sets its own.
  EXPECT_EQ(w.waitTitleLabel->text(), "Loading Video Stream");
  EXPECT_EQ(w.waitPanel->findChild<QLabel*>("JvLabel6")->text(), "Please wait...");
  EXPECT_TRUE(messages_.empty());
  // Without a LogFile key no log file is created, not even an empty one.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(home_.File("Flickvane.log"))));

  CloseWindow();
  // SavedSettings keeps the file's element order, so this checks both which keys are written and
  // their order. A key that is not listed here, such as DisplayMode or ShowChannelList, must be
  // absent from the file.
  const Settings expected{{"Size", "FALSE"}, {"AlignChannelList", "0"}, {"ChannelListWidth", "237"}};
  EXPECT_EQ(SavedSettings(), expected);
}

TEST_F(MainWindowTest, ControlsCarryTheirNamesCaptionsAndStates) {
  MainWindow& w = Start();
  // Controls are looked up by object name and type. findChild gives null when either differs, so
  // renaming an objectName breaks this test even if the behaviour stays the same.
  auto* sources = w.findChild<QComboBox*>("ComboBox1");
  ASSERT_NE(sources, nullptr);
  QStringList captions;
  for (int i = 0; i < sources->count(); ++i) captions << sources->itemText(i);
  // The captions are compared exactly, including the trailing space in the first item.
  EXPECT_EQ(captions,
            QStringList({"Source 1 - High Quality ", "Source 2 - HD Quality", "Source 3 - Good Quality",
                         "Source 4 - High Quality", "Source 5 - Good Quality", "Source 6 - Good Quality"}));
  EXPECT_EQ(w.listTabs->tabText(0), " Movies ");
  EXPECT_EQ(w.listTabs->tabText(1), " TV Series ");

  struct Expect {
    const char* name;
    QString text;
    bool enabled;
  };
  // Each row gives a push button's object name, its caption and whether it starts enabled. The
  // series and search buttons start disabled.
  for (const Expect& e :
       {Expect{"Button8", "Load subtitle", true}, Expect{"Stop", "Stop", true},
        Expect{"settings_button", "Settings", true}, Expect{"Button6", "Troubleshooting", true},
        Expect{"SpeedButton10", "Show Major TV Series List", true},
        Expect{"SpeedButton12", "Show TV Shows List", false}, Expect{"SpeedButton13", "Search", false}}) {
    auto* button = w.findChild<QPushButton*>(e.name);
    ASSERT_NE(button, nullptr) << e.name;
    EXPECT_EQ(button->text(), e.text) << e.name;
    EXPECT_EQ(button->isEnabled(), e.enabled) << e.name;
  }
  // The geometry is in the parent's coordinates as x, y, width, height, so Button8 spans x 10 to
  // 115.
  EXPECT_EQ(w.findChild<QPushButton*>("Button8")->geometry(), QRect(10, 15, 105, 25));
  EXPECT_EQ(w.findChild<QPushButton*>("Button6")->geometry(), QRect(122, 55, 105, 25));
  EXPECT_TRUE(w.findChild<QRadioButton*>("RadioButton3")->isChecked());
  EXPECT_FALSE(w.findChild<QRadioButton*>("RadioButton5")->isChecked());
  EXPECT_FALSE(w.findChild<QLineEdit*>("search_box")->isEnabled());
  EXPECT_FALSE(w.findChild<QComboBox*>("toptvseries_combo")->isEnabled());
  EXPECT_EQ(w.findChild<QComboBox*>("mirrors_eu_combo")->currentText(), "No mirrors");
  EXPECT_EQ(w.findChild<QPushButton*>("SpeedButton10")->toolTip(),
            "Show latest seasons and episodes for the major TV Series");
  // The three X tool buttons all carry the same caption and tooltip as the hide-list command.
  for (const char* name : {"SpeedButton1", "SpeedButton11", "SpeedButton5"}) {
    auto* x = w.findChild<QToolButton*>(name);
    ASSERT_NE(x, nullptr) << name;
    EXPECT_EQ(x->text(), "X");
    EXPECT_EQ(x->toolTip(), "Hide Channels List");
  }
  for (const char* name : {"WebBrowser1", "AdBrowser", "AdBrowser_Movie", "eval_browser"})
    EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_FALSE(w.scriptRunnerBrowser->isVisible());
  // The list found by its object name must be the very object the window holds as movieList.
  EXPECT_EQ(w.findChild<QListWidget*>("chlist"), w.movieList);

  struct TimerExpect {
    const char* name;
    int interval;
    bool active;
  };
  // After the first show only Timer_movies is running. Every other timer has its interval set but
  // waits to be started.
  for (const TimerExpect& t :
       {TimerExpect{"Timer_movies", 1000, true}, TimerExpect{"load_panel", 6000, false},
        TimerExpect{"AdPanelTimer", 150, false}, TimerExpect{"Timer_movie_ads", 3500, false},
        TimerExpect{"timer_wait", 5000, false}, TimerExpect{"timer_veetle_load", 500, false}}) {
    auto* timer = w.findChild<QTimer*>(t.name);
    ASSERT_NE(timer, nullptr) << t.name;
    EXPECT_EQ(timer->interval(), t.interval) << t.name;
    EXPECT_EQ(timer->isActive(), t.active) << t.name;
  }

  auto* showHide = w.findChild<QAction*>("ShowHide1");
  ASSERT_NE(showHide, nullptr);
  // Ctrl+A is the shortcut the layout test presses with the focus both in the list and in the
  // display area.
  EXPECT_EQ(showHide->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(w.findChild<QAction*>("N768x5681")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));
  EXPECT_EQ(w.findChild<QAction*>("MenuItem19")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  // These menu items exist but are hidden. Size1 is the only one checked here that stays visible.
  EXPECT_FALSE(w.findChild<QAction*>("DisplayMode1")->isVisible());
  EXPECT_FALSE(w.findChild<QAction*>("CompactMode1")->isVisible());
  EXPECT_FALSE(w.findChild<QAction*>("Skins1")->isVisible());
  EXPECT_FALSE(w.findChild<QAction*>("FullMode2")->isVisible());
  EXPECT_TRUE(w.findChild<QAction*>("Size1")->isVisible());
}

// What the first show makes of stored values.
struct ConfigCase {
  // The row's label, used both in the test's name and in failure output.
  const char* name;
  // These settings are written to the file before the window is created.
  Settings stored;
  // Runs against the window after the first show has settled.
  std::function<void(MainWindow&)> check;
  // The value of a key after the window closed ("<absent>" when not written).
  std::pair<std::string, std::string> saved;
};
// Test listings name the row, not its bytes.
void PrintTo(const ConfigCase& row, std::ostream* os) { *os << row.name; }

// Runs each ConfigCase in its own fresh program folder, so no row sees another row's file.
class StoredConfigTest : public MainWindowTest, public ::testing::WithParamInterface<ConfigCase> {};

// Write, start, check, then close. Closing writes the file, so the saved pair is read only after
// that.
TEST_P(StoredConfigTest, FirstShowAppliesIt) {
  WriteSettings(GetParam().stored);
  MainWindow& w = Start();
  Settle();
  GetParam().check(w);
  EXPECT_TRUE(messages_.empty());
  CloseWindow();
  // SavedValue returns "<absent>" when the key was not written, so a row can also expect a key to
  // be missing.
  EXPECT_EQ(SavedValue(GetParam().saved.first), GetParam().saved.second);
}

// Each row pairs a stored value with what the window shows and with what is written back. For
// example, a stored AlignChannelList of 5 puts the list on the left and is saved as 1, and a
// ChannelListWidth of 100 is raised to 237 and saved as 237.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredConfigTest,
    ::testing::Values(ConfigCase{"ListLeft",
                                 {{"AlignChannelList", "5"}},
                                 [](MainWindow& w) { EXPECT_TRUE(ListShownLeft(w)); },
                                 {"AlignChannelList", "1"}},
                      ConfigCase{"NarrowWidthGivesMinimum",
                                 {{"ChannelListWidth", "100"}},
                                 [](MainWindow& w) { EXPECT_EQ(w.listPanel->width(), 237); },
                                 {"ChannelListWidth", "237"}},
                      ConfigCase{"WideList",
                                 {{"ChannelListWidth", "400"}},
                                 [](MainWindow& w) { EXPECT_EQ(w.listPanel->width(), 400); },
                                 {"ChannelListWidth", "400"}},
                      ConfigCase{"UnknownDisplayMode",
                                 {{"DisplayMode", "7"}},
                                 [](MainWindow& w) {
                                   // An unknown mode of 7 checks none of the three mode actions,
                                   // keeps full mode's 305x275 minimum, and is written back
                                   // unchanged.
                                   EXPECT_FALSE(w.fullModeAction->isChecked());
                                   EXPECT_FALSE(w.frameModeAction->isChecked());
                                   EXPECT_FALSE(w.compactModeAction->isChecked());
                                   EXPECT_EQ(w.minimumSize(), QSize(305, 275));
                                 },
                                 {"DisplayMode", "7"}},
                      ConfigCase{"FrameMode",
                                 {{"DisplayMode", "2"}},
                                 [](MainWindow& w) {
                                   EXPECT_TRUE(w.frameModeAction->isChecked());
                                   EXPECT_EQ(w.minimumSize(), QSize(240, 180));
                                   // Frame mode keeps the title bar. Only compact mode, when set
                                   // at start, removes it.
                                   EXPECT_TRUE(HasTitleBar(&w));
                                 },
                                 {"DisplayMode", "2"}},
                      ConfigCase{"CompactModeHasNoTitleBar",
                                 {{"DisplayMode", "1"}},
                                 [](MainWindow& w) {
                                   EXPECT_TRUE(w.compactModeAction->isChecked());
                                   EXPECT_EQ(w.minimumSize(), QSize(310, 275));
                                   EXPECT_FALSE(HasTitleBar(&w));
                                 },
                                 {"DisplayMode", "1"}},
                      ConfigCase{"HiddenListKeepsWindowWidth",
                                 {{"Size", "FALSE"}, {"ShowChannelList", "FALSE"}},
                                 [](MainWindow& w) {
                                   // A list stored as hidden gives a window 931 wide. This differs
                                   // from the hide command, which narrows a 900-wide window by the
                                   // list's 237.
                                   EXPECT_FALSE(w.listPanel->isVisible());
                                   EXPECT_FALSE(w.listSplitter->isVisible());
                                   EXPECT_EQ(w.width(), 931);
                                   EXPECT_EQ(w.showHideListAction->text(), "Show Channels List");
                                 },
                                 {"ShowChannelList", "FALSE"}},
                      ConfigCase{"SkinAboveRangeBecomesFour",
                                 {{"UsedSkin", "9"}},
                                 [](MainWindow& w) { EXPECT_TRUE(w.state.SkinEnabled); },
                                 {"UsedSkin", "4"}},
                      ConfigCase{"SkinBelowRangeBecomesFour",
                                 {{"UsedSkin", "-3"}},
                                 [](MainWindow& w) { EXPECT_TRUE(w.state.SkinEnabled); },
                                 {"UsedSkin", "4"}},
                      ConfigCase{"NoSkin",
                                 {{"UsedSkin", "-1"}},
                                 [](MainWindow& w) { EXPECT_FALSE(w.state.SkinEnabled); },
                                 {"UsedSkin", "-1"}},
                      ConfigCase{"AlwaysOnTop",
                                 {{"AlwaysOnTop", "TRUE"}},
                                 [](MainWindow& w) {
                                   // The flag is checked on the widget's flags, not on its native
                                   // window.
                                   EXPECT_TRUE(w.alwaysOnTopAction->isChecked());
                                   EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                                 },
                                 {"AlwaysOnTop", "TRUE"}},
                      ConfigCase{"LanguageWithoutFile",
                                 {{"Language", "Klingon"}},
                                 [](MainWindow& w) {
                                   // A language with no file keeps its stored name, and captions
                                   // stay in English.
                                   EXPECT_EQ(w.state.LanguageName, "Klingon");
                                   EXPECT_EQ(w.showHideListAction->text(), "Hide Channels List");
                                 },
                                 {"Language", "Klingon"}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// A non-numeric DisplayMode makes the conversion fail while the window is being created. The
// failure shows exactly one message box containing the bad text, and the window still shows.
// LogFile is set so the log can show where creation stopped.
TEST_F(MainWindowTest, ConversionErrorInCreationIsReportedAndTheWindowStays) {
  WriteSettings({{"LogFile", "TRUE"}, {"DisplayMode", "compact"}});
  MainWindow& w = Start();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("compact"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  // The steps after the failing read did not run.
  const std::string log = LogText();
  // The first line is logged before the read and the second after it. Finding the first but not
  // the second shows the read is where creation stopped.
  EXPECT_NE(log.find("Inf - Setting Display Mode ..."), std::string::npos);
  EXPECT_EQ(log.find("Inf - Display Mode Set."), std::string::npos);
  EXPECT_FALSE(w.fullModeAction->isChecked());
  // The show handler runs on its own and still lays the window out.
  EXPECT_TRUE(w.state.FormShowDone);
  EXPECT_TRUE(w.loadListTimer->isActive());
}

// A non-numeric ChannelListWidth fails inside the first show instead. The programmatic-change flag
// is left set and the list timer is never started.
TEST_F(MainWindowTest, ConversionErrorInFirstShowStopsItThere) {
  WriteSettings({{"ChannelListWidth", "wide"}});
  MainWindow& w = Start();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("wide"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.state.ProgrammaticChange);
  EXPECT_FALSE(w.loadListTimer->isActive());
  // A later show does not run the one-time steps again.
  w.hide();
  w.show();
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(MainWindowTest, LogStartsWithTheStartUpLines) {
  // "yes" is enough to turn on logging, since the log is expected to hold at least five lines.
  WriteSettings({{"LogFile", "yes"}});
  Start();
  // Lines end in CRLF, and SkipEmptyParts drops the empty piece after the final CRLF.
  const QStringList lines = QString::fromStdString(LogText()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 5);
  // The hour has no leading zero, so "9:05:07.123: text" matches but "09:05:07.123: text" fails.
  // Minutes and seconds take two digits, milliseconds three, and group 2 is the message.
  const QRegularExpression stamp(R"(^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\.[0-9]{3}: (.*)$)");
  QStringList messages;
  for (const QString& line : lines) {
    const auto match = stamp.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    messages << match.captured(2);
  }
  EXPECT_EQ(messages[0], "--- Flickvane - version 1.00 ---");
  EXPECT_EQ(messages[1], "--- Checking System ... ---");
  // Only the start and the end of the operating system line are fixed. The text in between varies
  // with the machine.
  EXPECT_TRUE(messages[2].startsWith("--- Operating System Found :  Windows ")) << messages[2].toStdString();
  EXPECT_TRUE(messages[2].endsWith("?"));
  EXPECT_EQ(messages[3], "Inf - Setting Display Mode ...");
  EXPECT_EQ(messages[4], "Inf - Display Mode Set.");
}

// The values are written into the in-memory store after the user has hidden the list. If a second
// show read the store again, the list would come back and the window would go on top.
TEST_F(MainWindowTest, LaterShowsDoNotReadTheConfigurationAgain) {
  MainWindow& w = Start();
  w.loadListTimer->stop();
  // Hides the list by the user's command before the store is changed.
  w.ShowHideListClicked();  // the list is hidden by the user
  // Keys in memory that a second reading would apply.
  w.configStore.WriteBoolean("Settings\\ShowChannelList", true);
  w.configStore.WriteBoolean("Settings\\AlwaysOnTop", true);
  w.hide();
  w.show();
  Settle();
  EXPECT_FALSE(w.listPanel->isVisible());
  EXPECT_FALSE(w.alwaysOnTopAction->isChecked());
  EXPECT_FALSE(w.loadListTimer->isActive());
}

// The web engine starts with the display's first page: after the window's
// first frame, so the window is not kept from the screen while it starts,
// and before any click needs it.
TEST_F(MainWindowTest, TheDisplaysPageComesOnceTheWindowIsOnScreen) {
  // Created without show, so the page must not exist yet, even after pending events run.
  window_ = CreateMainWindow();
  EXPECT_FALSE(window_->displayBrowser->HasPage());
  Settle();
  EXPECT_FALSE(window_->displayBrowser->HasPage()) << "made before the window was shown";
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // The page is made only after the window is exposed. Up to 5 seconds are allowed for the engine
  // to start.
  EXPECT_TRUE(QTest::qWaitFor([this] { return window_->displayBrowser->HasPage(); }, 5000));
}

// A page's pop-up window is refused while the " TV Series " tab shows and
// allowed on the other tabs; the browser asks the window through its event.
using DisplayNewWindow = MainWindowTest;

// Each row clicks a tab on the tab bar like a user, then raises the browser's new-window event.
// Going back to the series tab after the movies tab checks that the answer follows the current
// tab, not the first one.
TEST_F(DisplayNewWindow, RefusedOnlyWhileTheSeriesTabShows) {
  MainWindow& w = Start();
  ASSERT_TRUE(w.displayBrowser->OnNewWindow3);
  const struct {
    QWidget* tab;
    bool refused;
  } rows[] = {{w.seriesTab, true}, {w.moviesTab, false}, {w.seriesTab, true}};
  for (const auto& row : rows) {
    QTest::mouseClick(w.listTabs->tabBar(), Qt::LeftButton, {},
                      w.listTabs->tabBar()->tabRect(w.listTabs->indexOf(row.tab)).center());
    ASSERT_EQ(w.listTabs->currentWidget(), row.tab);
    // Cancel starts at the opposite of the expected answer, so the check passes only if the
    // handler sets it.
    bool cancel = !row.refused;
    w.displayBrowser->OnNewWindow3(cancel);
    EXPECT_EQ(cancel, row.refused) << w.listTabs->tabText(w.listTabs->indexOf(row.tab)).toStdString();
  }
}

}  // namespace
}  // namespace flickvane::testing
