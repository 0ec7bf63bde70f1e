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

TEST_F(MainWindowTest, FreshStartSizesTheWindowAndWritesOnlyWhatChanged) {
  TMovie_Main& w = Start();
  Settle();
  EXPECT_EQ(w.size(), QSize(735, 550));
  EXPECT_TRUE(w.Panel3->isVisible());
  EXPECT_TRUE(w.JvxSplitter1->isVisible());
  EXPECT_FALSE(ListShownLeft(w));
  EXPECT_EQ(w.Panel3->width(), 237);
  EXPECT_TRUE(w.FullMode1->isChecked());
  EXPECT_FALSE(w.AlwaysonTop1->isChecked());
  EXPECT_TRUE(HasTitleBar(&w));
  EXPECT_EQ(w.minimumSize(), QSize(305, 275));
  EXPECT_EQ(w.ShowHide1->text(), "Hide Channels List");
  EXPECT_FALSE(w.state.ProgrammaticChange);
  EXPECT_TRUE(w.state.FormShowDone);
  EXPECT_TRUE(w.LoadListTimer->isActive());
  EXPECT_FALSE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet2)));
  EXPECT_FALSE(w.AdPanel->isVisible());
  EXPECT_FALSE(w.Panel22->isVisible());
  EXPECT_TRUE(w.Panel6->isVisible());
  // The wait panel's lines as the form gives them, before any load sets its own.
  EXPECT_EQ(w.JvLabel5->text(), "Loading Video Stream");
  EXPECT_EQ(w.Wait_Panel2->findChild<QLabel*>("JvLabel6")->text(), "Please wait...");
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(home_.File("Flickvane.log"))));

  CloseWindow();
  const Settings expected{{"Size", "FALSE"}, {"AlignChannelList", "0"}, {"ChannelListWidth", "237"}};
  EXPECT_EQ(SavedSettings(), expected);
}

TEST_F(MainWindowTest, ControlsCarryTheirNamesCaptionsAndStates) {
  TMovie_Main& w = Start();
  auto* sources = w.findChild<QComboBox*>("ComboBox1");
  ASSERT_NE(sources, nullptr);
  QStringList captions;
  for (int i = 0; i < sources->count(); ++i) captions << sources->itemText(i);
  EXPECT_EQ(captions,
            QStringList({"Source 1 - High Quality ", "Source 2 - HD Quality", "Source 3 - Good Quality",
                         "Source 4 - High Quality", "Source 5 - Good Quality", "Source 6 - Good Quality"}));
  EXPECT_EQ(w.PageControl1->tabText(0), " Movies ");
  EXPECT_EQ(w.PageControl1->tabText(1), " TV Series ");

  struct Expect {
    const char* name;
    QString text;
    bool enabled;
  };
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
  EXPECT_EQ(w.findChild<QPushButton*>("Button8")->geometry(), QRect(10, 15, 105, 25));
  EXPECT_EQ(w.findChild<QPushButton*>("Button6")->geometry(), QRect(122, 55, 105, 25));
  EXPECT_TRUE(w.findChild<QRadioButton*>("RadioButton3")->isChecked());
  EXPECT_FALSE(w.findChild<QRadioButton*>("RadioButton5")->isChecked());
  EXPECT_FALSE(w.findChild<QLineEdit*>("search_box")->isEnabled());
  EXPECT_FALSE(w.findChild<QComboBox*>("toptvseries_combo")->isEnabled());
  EXPECT_EQ(w.findChild<QComboBox*>("mirrors_eu_combo")->currentText(), "No mirrors");
  EXPECT_EQ(w.findChild<QPushButton*>("SpeedButton10")->toolTip(),
            "Show latest seasons and episodes for the major TV Series");
  for (const char* name : {"SpeedButton1", "SpeedButton11", "SpeedButton5"}) {
    auto* x = w.findChild<QToolButton*>(name);
    ASSERT_NE(x, nullptr) << name;
    EXPECT_EQ(x->text(), "X");
    EXPECT_EQ(x->toolTip(), "Hide Channels List");
  }
  for (const char* name : {"WebBrowser1", "AdBrowser", "AdBrowser_Movie", "eval_browser"})
    EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_FALSE(w.eval_browser->isVisible());
  EXPECT_EQ(w.findChild<QListWidget*>("chlist"), w.chlist);

  struct TimerExpect {
    const char* name;
    int interval;
    bool active;
  };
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
  EXPECT_EQ(showHide->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(w.findChild<QAction*>("N768x5681")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));
  EXPECT_EQ(w.findChild<QAction*>("MenuItem19")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_FALSE(w.findChild<QAction*>("DisplayMode1")->isVisible());
  EXPECT_FALSE(w.findChild<QAction*>("CompactMode1")->isVisible());
  EXPECT_FALSE(w.findChild<QAction*>("Skins1")->isVisible());
  EXPECT_FALSE(w.findChild<QAction*>("FullMode2")->isVisible());
  EXPECT_TRUE(w.findChild<QAction*>("Size1")->isVisible());
}

// What the first show makes of stored values.
struct ConfigCase {
  const char* name;
  Settings stored;
  std::function<void(TMovie_Main&)> check;
  // The value of a key after the window closed ("<absent>" when not written).
  std::pair<std::string, std::string> saved;
};
// Test listings name the row, not its bytes.
void PrintTo(const ConfigCase& row, std::ostream* os) { *os << row.name; }

class StoredConfigTest : public MainWindowTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(StoredConfigTest, FirstShowAppliesIt) {
  WriteSettings(GetParam().stored);
  TMovie_Main& w = Start();
  Settle();
  GetParam().check(w);
  EXPECT_TRUE(messages_.empty());
  CloseWindow();
  EXPECT_EQ(SavedValue(GetParam().saved.first), GetParam().saved.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredConfigTest,
    ::testing::Values(ConfigCase{"ListLeft",
                                 {{"AlignChannelList", "5"}},
                                 [](TMovie_Main& w) { EXPECT_TRUE(ListShownLeft(w)); },
                                 {"AlignChannelList", "1"}},
                      ConfigCase{"NarrowWidthGivesMinimum",
                                 {{"ChannelListWidth", "100"}},
                                 [](TMovie_Main& w) { EXPECT_EQ(w.Panel3->width(), 237); },
                                 {"ChannelListWidth", "237"}},
                      ConfigCase{"WideList",
                                 {{"ChannelListWidth", "400"}},
                                 [](TMovie_Main& w) { EXPECT_EQ(w.Panel3->width(), 400); },
                                 {"ChannelListWidth", "400"}},
                      ConfigCase{"UnknownDisplayMode",
                                 {{"DisplayMode", "7"}},
                                 [](TMovie_Main& w) {
                                   EXPECT_FALSE(w.FullMode1->isChecked());
                                   EXPECT_FALSE(w.VFrame1->isChecked());
                                   EXPECT_FALSE(w.CompactMode1->isChecked());
                                   EXPECT_EQ(w.minimumSize(), QSize(305, 275));
                                 },
                                 {"DisplayMode", "7"}},
                      ConfigCase{"FrameMode",
                                 {{"DisplayMode", "2"}},
                                 [](TMovie_Main& w) {
                                   EXPECT_TRUE(w.VFrame1->isChecked());
                                   EXPECT_EQ(w.minimumSize(), QSize(240, 180));
                                   EXPECT_TRUE(HasTitleBar(&w));
                                 },
                                 {"DisplayMode", "2"}},
                      ConfigCase{"CompactModeHasNoTitleBar",
                                 {{"DisplayMode", "1"}},
                                 [](TMovie_Main& w) {
                                   EXPECT_TRUE(w.CompactMode1->isChecked());
                                   EXPECT_EQ(w.minimumSize(), QSize(310, 275));
                                   EXPECT_FALSE(HasTitleBar(&w));
                                 },
                                 {"DisplayMode", "1"}},
                      ConfigCase{"HiddenListKeepsWindowWidth",
                                 {{"Size", "FALSE"}, {"ShowChannelList", "FALSE"}},
                                 [](TMovie_Main& w) {
                                   EXPECT_FALSE(w.Panel3->isVisible());
                                   EXPECT_FALSE(w.JvxSplitter1->isVisible());
                                   EXPECT_EQ(w.width(), 931);
                                   EXPECT_EQ(w.ShowHide1->text(), "Show Channels List");
                                 },
                                 {"ShowChannelList", "FALSE"}},
                      ConfigCase{"SkinAboveRangeBecomesFour",
                                 {{"UsedSkin", "9"}},
                                 [](TMovie_Main& w) { EXPECT_TRUE(w.state.SkinEnabled); },
                                 {"UsedSkin", "4"}},
                      ConfigCase{"SkinBelowRangeBecomesFour",
                                 {{"UsedSkin", "-3"}},
                                 [](TMovie_Main& w) { EXPECT_TRUE(w.state.SkinEnabled); },
                                 {"UsedSkin", "4"}},
                      ConfigCase{"NoSkin",
                                 {{"UsedSkin", "-1"}},
                                 [](TMovie_Main& w) { EXPECT_FALSE(w.state.SkinEnabled); },
                                 {"UsedSkin", "-1"}},
                      ConfigCase{"AlwaysOnTop",
                                 {{"AlwaysOnTop", "TRUE"}},
                                 [](TMovie_Main& w) {
                                   EXPECT_TRUE(w.AlwaysonTop1->isChecked());
                                   EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                                 },
                                 {"AlwaysOnTop", "TRUE"}},
                      ConfigCase{"LanguageWithoutFile",
                                 {{"Language", "Klingon"}},
                                 [](TMovie_Main& w) {
                                   EXPECT_EQ(w.state.LanguageName, "Klingon");
                                   EXPECT_EQ(w.ShowHide1->text(), "Hide Channels List");
                                 },
                                 {"Language", "Klingon"}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ConversionErrorInCreationIsReportedAndTheWindowStays) {
  WriteSettings({{"LogFile", "TRUE"}, {"DisplayMode", "compact"}});
  TMovie_Main& w = Start();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("compact"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  // The steps after the failing read did not run.
  const std::string log = LogText();
  EXPECT_NE(log.find("Inf - Setting Display Mode ..."), std::string::npos);
  EXPECT_EQ(log.find("Inf - Display Mode Set."), std::string::npos);
  EXPECT_FALSE(w.FullMode1->isChecked());
  // The show handler runs on its own and still lays the window out.
  EXPECT_TRUE(w.state.FormShowDone);
  EXPECT_TRUE(w.LoadListTimer->isActive());
}

TEST_F(MainWindowTest, ConversionErrorInFirstShowStopsItThere) {
  WriteSettings({{"ChannelListWidth", "wide"}});
  TMovie_Main& w = Start();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("wide"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.state.ProgrammaticChange);
  EXPECT_FALSE(w.LoadListTimer->isActive());
  // A later show does not run the one-time steps again.
  w.hide();
  w.show();
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(MainWindowTest, LogStartsWithTheStartUpLines) {
  WriteSettings({{"LogFile", "yes"}});
  Start();
  const QStringList lines = QString::fromStdString(LogText()).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 5);
  const QRegularExpression stamp(R"(^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\.[0-9]{3}: (.*)$)");
  QStringList messages;
  for (const QString& line : lines) {
    const auto match = stamp.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    messages << match.captured(2);
  }
  EXPECT_EQ(messages[0], "--- Flickvane - version 1.00 ---");
  EXPECT_EQ(messages[1], "--- Checking System ... ---");
  EXPECT_TRUE(messages[2].startsWith("--- Operating System Found :  Windows ")) << messages[2].toStdString();
  EXPECT_TRUE(messages[2].endsWith("?"));
  EXPECT_EQ(messages[3], "Inf - Setting Display Mode ...");
  EXPECT_EQ(messages[4], "Inf - Display Mode Set.");
}

TEST_F(MainWindowTest, LaterShowsDoNotReadTheConfigurationAgain) {
  TMovie_Main& w = Start();
  w.LoadListTimer->stop();
  w.ShowHide1Click();  // the list is hidden by the user
  // Keys in memory that a second reading would apply.
  w.inifile.WriteBoolean("Settings\\ShowChannelList", true);
  w.inifile.WriteBoolean("Settings\\AlwaysOnTop", true);
  w.hide();
  w.show();
  Settle();
  EXPECT_FALSE(w.Panel3->isVisible());
  EXPECT_FALSE(w.AlwaysonTop1->isChecked());
  EXPECT_FALSE(w.LoadListTimer->isActive());
}

// A page's pop-up window is refused while the " TV Series " tab shows and
// allowed on the other tabs; the browser asks the window through its event.
using DisplayNewWindow = MainWindowTest;

TEST_F(DisplayNewWindow, RefusedOnlyWhileTheSeriesTabShows) {
  TMovie_Main& w = Start();
  ASSERT_TRUE(w.WebBrowser1->OnNewWindow3);
  const struct {
    QWidget* tab;
    bool refused;
  } rows[] = {{w.TabSheet4, true}, {w.TabSheet1, false}, {w.TabSheet4, true}};
  for (const auto& row : rows) {
    QTest::mouseClick(w.PageControl1->tabBar(), Qt::LeftButton, {},
                      w.PageControl1->tabBar()->tabRect(w.PageControl1->indexOf(row.tab)).center());
    ASSERT_EQ(w.PageControl1->currentWidget(), row.tab);
    bool cancel = !row.refused;
    w.WebBrowser1->OnNewWindow3(cancel);
    EXPECT_EQ(cancel, row.refused) << w.PageControl1->tabText(w.PageControl1->indexOf(row.tab)).toStdString();
  }
}

}  // namespace
}  // namespace flickvane::testing
