// The " TV Series " tab of the real window: group switching, the two list
// buttons and the search.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "gui/main_window_fixture.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "support/player_probe.h"

namespace flickvane::testing {
namespace {

using testsupport::WaitFor;

class SeriesTabTest : public MainWindowTest {
 protected:
  // Records every address the display browser is asked to show, then lets
  // the window's own rules decide as usual.
  TMovie_Main& StartRecording() {
    // Waits keep the window's events flowing, as in the program.
    TMovie_Main& w = Start();
    auto rules = w.WebBrowser1->OnBeforeNavigate2;
    w.WebBrowser1->OnBeforeNavigate2 = [this, rules](const std::string& address, bool& cancel) {
      navigations_.push_back(QUrl::fromPercentEncoding(QByteArray::fromStdString(address)).toStdString());
      if (rules) rules(address, cancel);
    };
    return w;
  }

  // The display browser reports a navigation from the event loop.
  bool NavigatedTo(const std::string& address) {
    return WaitFor([&] { return NavigationsTo(address) > 0; }, 5000) && NavigationsTo(address) == 1;
  }

  int NavigationsTo(const std::string& address) const {
    int n = 0;
    for (const auto& a : navigations_) n += a == address;
    return n;
  }

  static std::vector<std::string> Items(const QComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    return items;
  }

  std::vector<std::string> navigations_;
};

TEST_F(SeriesTabTest, RadioButtonsSwitchTheEightControlsAndNothingElse) {
  TMovie_Main& w = StartRecording();
  w.PageControl1->setCurrentWidget(w.TabSheet4);
  w.toptvseries_combo->addItem("Mirror 1");
  const std::string shownBefore = w.WebBrowser1->Address();
  const std::size_t navigationsBefore = navigations_.size();

  QTest::mouseClick(w.RadioButton5, Qt::LeftButton);
  EXPECT_TRUE(w.RadioButton5->isChecked());
  for (QWidget* c : std::vector<QWidget*>{w.SpeedButton10, w.toptvseries_combo, w.Label21})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  for (QWidget* c :
       std::vector<QWidget*>{w.SpeedButton12, w.SpeedButton13, w.search_box, w.mirrors_eu_combo, w.Label17})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

  QTest::mouseClick(w.RadioButton3, Qt::LeftButton);
  for (QWidget* c : std::vector<QWidget*>{w.SpeedButton10, w.toptvseries_combo, w.Label21})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  for (QWidget* c :
       std::vector<QWidget*>{w.SpeedButton12, w.SpeedButton13, w.search_box, w.mirrors_eu_combo, w.Label17})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

  EXPECT_EQ(Items(w.toptvseries_combo), (std::vector<std::string>{"No mirrors", "Mirror 1"}));
  EXPECT_EQ(Items(w.mirrors_eu_combo), (std::vector<std::string>{"No mirrors"}));
  EXPECT_EQ(w.WebBrowser1->Address(), shownBefore);
  EXPECT_EQ(navigations_.size(), navigationsBefore);
}

TEST_F(SeriesTabTest, MajorSeriesListResetsTheCombosAndNamesTheList) {
  TMovie_Main& w = StartRecording();
  w.MirrorAddresses = {"http://freeform1.localhost:8750/demo01", "http://freeform1.localhost:8750/demo02"};
  w.toptvseries_combo->clear();
  w.toptvseries_combo->addItems({"Mirror 1", "Mirror 2"});
  w.state.PlaybackStopped = true;

  QTest::mouseClick(w.SpeedButton10, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(w.JvLabel5->text().toStdString(), "Loading TV Series");
  EXPECT_TRUE(w.Image1->isHidden());
  EXPECT_FALSE(w.state.PlaybackStopped);
  EXPECT_TRUE(w.state.SeriesPagesOpened);
  EXPECT_EQ(Items(w.toptvseries_combo), (std::vector<std::string>{"No mirrors"}));
  EXPECT_EQ(Items(w.mirrors_eu_combo), (std::vector<std::string>{"No mirrors"}));
  EXPECT_EQ(w.toptvseries_combo->currentIndex(), 0);
  // The mirrors of the last episode stay; only the combos forget them.
  EXPECT_EQ(w.MirrorAddresses.size(), 2u);
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching TOP TV Series");
  EXPECT_EQ(w.state.ShareText,
            "Watching TOP TV Series with Flickvane, http://www.flickvane.localhost:8750/");
  EXPECT_TRUE(w.Timer_movie_ads->isActive());
  EXPECT_EQ(w.Timer_movie_ads->interval(), 40000);
  EXPECT_TRUE(NavigatedTo("http://www.topseries.localhost:8750/tv-shows"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SeriesTabTest, LatestShowsListNamesTheShows) {
  TMovie_Main& w = StartRecording();
  w.RadioButton5Click();
  QTest::mouseClick(w.SpeedButton12, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(w.JvLabel5->text().toStdString(), "Loading TV Shows");
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching TV Shows");
  EXPECT_EQ(w.state.ShareText,
            "Watching TV Shows with Flickvane, http://www.flickvane.localhost:8750/");
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/latest"));
}

TEST_F(SeriesTabTest, SearchTakesTheTrimmedTextAsTypedAndLeavesCaptionAndCombos) {
  TMovie_Main& w = StartRecording();
  w.RadioButton5Click();
  w.mirrors_eu_combo->clear();
  w.mirrors_eu_combo->addItems({"Mirror 1", "Mirror 2"});
  w.setWindowTitle("Flickvane - Watching Some Show S2 E5");
  w.state.ShareText = "share";

  w.search_box->setText("  the  night shift & co \t");
  QTest::mouseClick(w.SpeedButton13, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(w.search_box->text().toStdString(), "the  night shift & co");
  EXPECT_EQ(w.JvLabel5->text().toStdString(), "Seaching TV Shows");
  EXPECT_TRUE(w.state.SeriesPagesOpened);
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/search/the  night shift & co"));
  EXPECT_EQ(Items(w.mirrors_eu_combo), (std::vector<std::string>{"Mirror 1", "Mirror 2"}));
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching Some Show S2 E5");
  EXPECT_EQ(w.state.ShareText, "share");
}

TEST_F(SeriesTabTest, EmptySearchOnlyEmptiesTheBox) {
  TMovie_Main& w = StartRecording();
  w.RadioButton5Click();
  const std::size_t before = navigations_.size();
  const QString label = w.JvLabel5->text();
  for (const char* text : {"", "   ", " \t "}) {
    w.search_box->setText(text);
    QTest::mouseClick(w.SpeedButton13, Qt::LeftButton);
    WaitForRoads();
    EXPECT_EQ(w.search_box->text().toStdString(), "") << '"' << text << '"';
  }
  Settle();
  EXPECT_EQ(navigations_.size(), before);
  EXPECT_EQ(w.JvLabel5->text(), label);
  EXPECT_TRUE(w.Wait_Panel2->isHidden());
  EXPECT_FALSE(w.state.SeriesPagesOpened);
}

TEST_F(SeriesTabTest, EnterInTheSearchBoxSearchesOnceAndGoesNoFurther) {
  TMovie_Main& w = StartRecording();
  w.RadioButton5Click();
  int returnPressed = 0;
  QObject::connect(w.search_box, &QLineEdit::returnPressed, [&] { ++returnPressed; });
  w.search_box->setText("quiet town");
  w.search_box->setFocus();
  QTest::keyClick(w.search_box, Qt::Key_Return);
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/search/quiet town"));
  EXPECT_EQ(returnPressed, 0);

  // Any other key reaches the box.
  QTest::keyClick(w.search_box, Qt::Key_X);
  EXPECT_EQ(w.search_box->text().toStdString(), "quiet townx");

  char enter = 13, other = 'a';
  w.search_box->setText("x");
  w.search_boxKeyPress(enter);
  w.search_boxKeyPress(other);
  EXPECT_EQ(enter, 0);
  EXPECT_EQ(other, 'a');
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/search/x"));
}

}  // namespace
}  // namespace flickvane::testing
