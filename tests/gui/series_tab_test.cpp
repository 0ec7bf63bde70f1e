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

// Starts the real window and wraps its display browser so each requested address is recorded,
// percent-decoded, before the window's own navigation rules run.
class SeriesTabTest : public MainWindowTest {
 protected:
  // Records every address the display browser is asked to show, then lets
  // the window's own rules decide as usual.
  MainWindow& StartRecording() {
    // Waits keep the window's events flowing, as in the program.
    MainWindow& w = Start();
    // The existing handler is copied first and captured by value, so the wrapper can still call it
    // after OnBeforeNavigate2 is replaced; a null handler is skipped.
    auto rules = w.displayBrowser->OnBeforeNavigate2;
    w.displayBrowser->OnBeforeNavigate2 = [this, rules](const std::string& address, bool& cancel) {
      // Decoding lets tests expect readable addresses such as ".../search/the  night shift & co"
      // instead of escaped ones.
      navigations_.push_back(QUrl::fromPercentEncoding(QByteArray::fromStdString(address)).toStdString());
      if (rules) rules(address, cancel);
    };
    return w;
  }

  // The display browser reports a navigation from the event loop.
  bool NavigatedTo(const std::string& address) {
    // Waits up to 5000 ms for a first navigation to the address, then demands exactly one, so a
    // repeated navigation fails the test.
    return WaitFor([&] { return NavigationsTo(address) > 0; }, 5000) && NavigationsTo(address) == 1;
  }

  int NavigationsTo(const std::string& address) const {
    int n = 0;
    // Adding the comparison adds 1 for each exact match and 0 otherwise.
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
  MainWindow& w = StartRecording();
  w.listTabs->setCurrentWidget(w.seriesTab);
  // An extra item lets the test see that switching groups neither clears nor refills a combo:
  // afterwards it still holds "No mirrors" and "Mirror 1".
  w.topSeriesMirrorCombo->addItem("Mirror 1");
  const std::string shownBefore = w.displayBrowser->Address();
  const std::size_t navigationsBefore = navigations_.size();

  QTest::mouseClick(w.tvShowsRadio, Qt::LeftButton);
  EXPECT_TRUE(w.tvShowsRadio->isChecked());
  // Three top-series controls off and five show controls on, the eight of the test's name; the
  // reverse holds after clicking back.
  for (QWidget* c : std::vector<QWidget*>{w.topSeriesListButton, w.topSeriesMirrorCombo, w.topSeriesSourceLabel})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  for (QWidget* c :
       std::vector<QWidget*>{w.tvShowsListButton, w.showSearchButton, w.showSearchBox, w.showMirrorCombo, w.showSourceLabel})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

  QTest::mouseClick(w.topSeriesRadio, Qt::LeftButton);
  for (QWidget* c : std::vector<QWidget*>{w.topSeriesListButton, w.topSeriesMirrorCombo, w.topSeriesSourceLabel})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  for (QWidget* c :
       std::vector<QWidget*>{w.tvShowsListButton, w.showSearchButton, w.showSearchBox, w.showMirrorCombo, w.showSourceLabel})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (std::vector<std::string>{"No mirrors", "Mirror 1"}));
  EXPECT_EQ(Items(w.showMirrorCombo), (std::vector<std::string>{"No mirrors"}));
  // Switching groups must load nothing: the shown address and the navigation count stay as they
  // were.
  EXPECT_EQ(w.displayBrowser->Address(), shownBefore);
  EXPECT_EQ(navigations_.size(), navigationsBefore);
}

TEST_F(SeriesTabTest, MajorSeriesListResetsTheCombosAndNamesTheList) {
  MainWindow& w = StartRecording();
  // Two addresses, matching combo items and stopped playback are planted so the click's effects
  // show: combos reset to "No mirrors", addresses kept at 2, playback no longer stopped.
  w.mirrorRoad->SetAddresses({"http://freeform1.localhost:8750/demo01", "http://freeform1.localhost:8750/demo02"});
  w.topSeriesMirrorCombo->clear();
  w.topSeriesMirrorCombo->addItems({"Mirror 1", "Mirror 2"});
  w.nowPlaying.PlaybackStopped = true;

  QTest::mouseClick(w.topSeriesListButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(w.waitTitleLabel->text().toStdString(), "Loading TV Series");
  EXPECT_TRUE(w.logoLabel->isHidden());
  EXPECT_FALSE(w.nowPlaying.PlaybackStopped);
  EXPECT_TRUE(w.seriesListRoad->PagesOpened());
  EXPECT_EQ(Items(w.topSeriesMirrorCombo), (std::vector<std::string>{"No mirrors"}));
  EXPECT_EQ(Items(w.showMirrorCombo), (std::vector<std::string>{"No mirrors"}));
  EXPECT_EQ(w.topSeriesMirrorCombo->currentIndex(), 0);
  // The mirrors of the last episode stay; only the combos forget them.
  EXPECT_EQ(w.mirrorRoad->Addresses().size(), 2u);
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching TOP TV Series");
  EXPECT_EQ(w.nowPlaying.ShareText,
            "Watching TOP TV Series with Flickvane, http://www.flickvane.localhost:8750/");
  EXPECT_TRUE(w.adRoad->StripTimer().isActive());
  // The list opening restarts the ad strip timer at 40000 ms.
  EXPECT_EQ(w.adRoad->StripTimer().interval(), 40000);
  EXPECT_TRUE(NavigatedTo("http://www.topseries.localhost:8750/tv-shows"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SeriesTabTest, LatestShowsListNamesTheShows) {
  MainWindow& w = StartRecording();
  w.TvShowsRadioClicked();
  QTest::mouseClick(w.tvShowsListButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(w.waitTitleLabel->text().toStdString(), "Loading TV Shows");
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching TV Shows");
  EXPECT_EQ(w.nowPlaying.ShareText,
            "Watching TV Shows with Flickvane, http://www.flickvane.localhost:8750/");
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/latest"));
}

TEST_F(SeriesTabTest, SearchTakesTheTrimmedTextAsTypedAndLeavesCaptionAndCombos) {
  MainWindow& w = StartRecording();
  w.TvShowsRadioClicked();
  w.showMirrorCombo->clear();
  w.showMirrorCombo->addItems({"Mirror 1", "Mirror 2"});
  w.setWindowTitle("Flickvane - Watching Some Show S2 E5");
  w.nowPlaying.ShareText = "share";

  // Only the ends are trimmed; the inner double space and the ampersand pass through unchanged to
  // the box and the navigated address.
  w.showSearchBox->setText("  the  night shift & co \t");
  QTest::mouseClick(w.showSearchButton, Qt::LeftButton);
  WaitForRoads();
  EXPECT_EQ(w.showSearchBox->text().toStdString(), "the  night shift & co");
  EXPECT_EQ(w.waitTitleLabel->text().toStdString(), "Seaching TV Shows");
  EXPECT_TRUE(w.seriesListRoad->PagesOpened());
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/search/the  night shift & co"));
  EXPECT_EQ(Items(w.showMirrorCombo), (std::vector<std::string>{"Mirror 1", "Mirror 2"}));
  EXPECT_EQ(w.windowTitle().toStdString(), "Flickvane - Watching Some Show S2 E5");
  EXPECT_EQ(w.nowPlaying.ShareText, "share");
}

TEST_F(SeriesTabTest, EmptySearchOnlyEmptiesTheBox) {
  MainWindow& w = StartRecording();
  w.TvShowsRadioClicked();
  const std::size_t before = navigations_.size();
  const QString label = w.waitTitleLabel->text();
  for (const char* text : {"", "   ", " \t "}) {
    w.showSearchBox->setText(text);
    QTest::mouseClick(w.showSearchButton, Qt::LeftButton);
    WaitForRoads();
    EXPECT_EQ(w.showSearchBox->text().toStdString(), "") << '"' << text << '"';
  }
  // Settling first lets any late navigation be counted before asserting that none happened.
  Settle();
  EXPECT_EQ(navigations_.size(), before);
  EXPECT_EQ(w.waitTitleLabel->text(), label);
  EXPECT_TRUE(w.waitPanel->isHidden());
  EXPECT_FALSE(w.seriesListRoad->PagesOpened());
}

TEST_F(SeriesTabTest, EnterInTheSearchBoxSearchesOnceAndGoesNoFurther) {
  MainWindow& w = StartRecording();
  w.TvShowsRadioClicked();
  int returnPressed = 0;
  QObject::connect(w.showSearchBox, &QLineEdit::returnPressed, [&] { ++returnPressed; });
  w.showSearchBox->setText("quiet town");
  w.showSearchBox->setFocus();
  QTest::keyClick(w.showSearchBox, Qt::Key_Return);
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/search/quiet town"));
  // Enter is taken before the line edit sees it, so the search runs once and returnPressed never
  // fires.
  EXPECT_EQ(returnPressed, 0);

  // Any other key reaches the box.
  QTest::keyClick(w.showSearchBox, Qt::Key_X);
  EXPECT_EQ(w.showSearchBox->text().toStdString(), "quiet townx");

  // SearchBoxKeyPressed takes the key by reference: 13 (carriage return) starts the search and is
  // zeroed so it goes no further, while any other key is left as it was.
  char enter = 13, other = 'a';
  w.showSearchBox->setText("x");
  w.SearchBoxKeyPressed(enter);
  w.SearchBoxKeyPressed(other);
  EXPECT_EQ(enter, 0);
  EXPECT_EQ(other, 'a');
  EXPECT_TRUE(NavigatedTo("http://www.seriesindex.localhost:8750/search/x"));
}

}  // namespace
}  // namespace flickvane::testing
