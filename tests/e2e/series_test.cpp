// The series road through the real window and web engine against the demo
// sites: the listings open decluttered, an episode click fills the mirrors
// and plays mirror 1, a mirror switch asks, a failed mirror stops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

constexpr const char* kQuestion =
    "You are about to change the mirror for the current video. Do you want to play the video from another "
    "mirror ?";
constexpr const char* kNotAvailable =
    "The selected mirror is not available for this TV Series episode. Try another mirror.";

class SeriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    testing::WriteFileBytes(home_->File("Flickvane.xml"),
                            "<?xml version=\"1.0\"?>\n<Configuration><Settings><LogFile>TRUE</LogFile>"
                            "</Settings></Configuration>\n");
    ResetLogForNewRun();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return answer_;
    });
    demo_ = new demo::DemoSites;
    const int port = demo_->Start(0);
    ASSERT_GT(port, 0);
    UseSites(DemoSitesForPort(port));
    window_ = CreateMainWindow().release();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    window_->listTabs->setCurrentWidget(window_->seriesTab);
  }

  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    demo_->Stop();
    delete demo_;
    SetMessageBoxAnswer({});
    SetLogEnabled(false);
    delete home_;
  }

  // Every message box a test shows is one it expects and clears.
  void TearDown() override {
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    boxes_.clear();
    answer_ = QMessageBox::Yes;
  }

  MainWindow& W() { return *window_; }

  std::string Host(const std::string& name) const {
    return "http://" + name + ".localhost:" + std::to_string(demo_->Port());
  }

  // The user picks entry index of combo.
  // The user picks entry index of combo; returns once its road has ended.
  static void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    ASSERT_TRUE(testsupport::WaitForRoads());
  }

  std::string Video(const std::string& expression) { return Script(testsupport::VideoScript(expression)); }
  // The player shows the clip address and its time advances.
  double Time() {
    const std::string t = Video("v.currentTime");
    return t.empty() ? -1 : std::stod(t);
  }
  // The video's time moves on by more than a third of a second.
  bool Advances() {
    const double from = Time();
    return from >= 0 && WaitFor([&] { return Time() > from + 0.3; });
  }
  bool PlaysFile(const std::string& file) {
    return WaitFor([&] { return Video("v.currentSrc") == file; }) &&
           testsupport::Plays([this](const std::string& e) { return Video(e); });
  }

  std::string Script(const std::string& script) {
    try {
      return testsupport::RunScriptNow(*W().displayBrowser, script);
    } catch (const DocumentError&) {
      return "";
    }
  }
  // A computed style of the first element matching selector, "" without one.
  std::string Computed(const std::string& selector, const std::string& property) {
    return Script("(function () { var e = document.querySelector('" + selector +
                  "'); return e ? getComputedStyle(e)['" + property + "'] : ''; })()");
  }
  std::string Log() const { return testing::ReadFileBytes(home_->File("Flickvane.log")); }

  static std::vector<std::string> Items(const QComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    return items;
  }

  static testing::TempFolder* home_;
  static demo::DemoSites* demo_;
  static MainWindow* window_;
  static std::vector<std::string> boxes_;
  static QMessageBox::StandardButton answer_;
};

testing::TempFolder* SeriesTest::home_ = nullptr;
demo::DemoSites* SeriesTest::demo_ = nullptr;
MainWindow* SeriesTest::window_ = nullptr;
std::vector<std::string> SeriesTest::boxes_;
QMessageBox::StandardButton SeriesTest::answer_ = QMessageBox::Yes;

TEST_F(SeriesTest, MajorSeriesListOpensDeclutteredAndAnEpisodeClickPlaysMirrorOneThenSwitchingAsks) {
  W().topSeriesRadio->click();
  QTest::mouseClick(W().topSeriesListButton, Qt::LeftButton);
  const std::string listing = Sites().TopSeriesURL + "/tv-shows";
  ASSERT_TRUE(WaitFor([&] { return Computed(".navbar-fixed-top .container", "display") == "none"; }))
      << W().displayBrowser->Address();
  EXPECT_EQ(W().displayBrowser->Address(), listing);
  EXPECT_EQ(Computed("body", "backgroundColor"), "rgb(0, 0, 0)");
  EXPECT_EQ(Computed(".tt span", "display"), "none");
  EXPECT_EQ(Computed(".popup_login", "visibility"), "hidden");
  EXPECT_EQ(Computed(".footer-line-wrapper", "visibility"), "hidden");

  // The user clicks the first episode of the listing.
  const std::string episode = Sites().TopSeriesURL + "/episode/harbour-nights/1/1";
  Script("document.querySelector('a.tt').click(); 'ok'");
  ASSERT_TRUE(WaitFor([&] { return W().topSeriesMirrorCombo->count() == 4; }));
  ASSERT_TRUE(testsupport::WaitForRoads());  // mirror 1 has started
  EXPECT_EQ(Items(W().topSeriesMirrorCombo),
            (std::vector<std::string>{"Mirror 1", "Mirror 2", "Mirror 3", "Mirror 4"}));
  EXPECT_TRUE(W().topSeriesMirrorCombo->isEnabled());
  const std::string port = std::to_string(demo_->Port());
  EXPECT_EQ(W().mirrorRoad->Addresses(),
            (std::vector<std::string>{"http://freeform1.localhost:" + port + "/demo01",
                                      "http://playerapi1.localhost:" + port + "/video/demo03",
                                      "http://packedpage.localhost:" + port + "/demo04",
                                      "http://freeform1.localhost:" + port + "/demo01"}));
  EXPECT_NE(Log().find(": Inf - Serial: " + episode + "\r\n"), std::string::npos);
  EXPECT_EQ(W().windowTitle().toStdString(),
            "Flickvane - Watching Harbour Nights - Season 1, Episode 1: The Lamp");
  // Mirror 1 plays at once, without a question; the episode page never showed.
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
  ASSERT_TRUE(PlaysFile(Host("freeform1") + "/media/river.webm"));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_NE(W().displayBrowser->Address(), episode);

  // Mirror 2 asks first. No: the old video goes on, and the combo names it.
  answer_ = QMessageBox::No;
  Choose(W().topSeriesMirrorCombo, 1);
  EXPECT_EQ(boxes_, std::vector<std::string>{kQuestion});
  boxes_.clear();
  EXPECT_EQ(W().topSeriesMirrorCombo->currentIndex(), 0);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
  EXPECT_EQ(Video("v.currentSrc"), Host("freeform1") + "/media/river.webm");
  EXPECT_TRUE(Advances());

  // Yes: mirror 2 (a player-interface host) plays.
  answer_ = QMessageBox::Yes;
  Choose(W().topSeriesMirrorCombo, 1);
  EXPECT_EQ(boxes_, std::vector<std::string>{kQuestion});
  boxes_.clear();
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("playerapi1") + "/media/harbour.mp4");
  EXPECT_TRUE(PlaysFile(Host("playerapi1") + "/media/harbour.mp4"));
  EXPECT_EQ(Items(W().topSeriesMirrorCombo),
            (std::vector<std::string>{"Mirror 1", "Mirror 2", "Mirror 3", "Mirror 4"}));
}

// How many script elements of the page load hls.js.
constexpr const char* kHlsLibraries =
    "Array.prototype.filter.call(document.scripts, function (s) { return /\\/hls\\.min\\.js$/.test(s.src); }).length";

// An episode whose mirror 1 hands out an HLS playlist: it plays through
// hls.js in the display; mirror 2, a plain file, then plays natively in a
// page that never loads the library.
TEST_F(SeriesTest, HlsMirrorPlaysThroughTheStreamLibraryAndAPlainMirrorWithout) {
  W().topSeriesRadio->click();
  QTest::mouseClick(W().topSeriesListButton, Qt::LeftButton);
  const char* link = "a.tt[href$=\"/episode/harbour-nights/1/3\"]";
  ASSERT_TRUE(WaitFor([&] { return Script(std::string("!!document.querySelector('") + link + "')") == "true"; }));
  Script(std::string("document.querySelector('") + link + "').click(); 'ok'");
  ASSERT_TRUE(WaitFor([&] { return W().topSeriesMirrorCombo->count() == 2; }));
  ASSERT_TRUE(testsupport::WaitForRoads());  // mirror 1 has started
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching Harbour Nights - Season 1, Episode 3: High Water");
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform3") + "/media/tide.m3u8");
  EXPECT_TRUE(testsupport::Plays([this](const std::string& e) { return Video(e); }));
  EXPECT_EQ(Video("v.src.slice(0, 5)"), "blob:");
  EXPECT_EQ(Video(kHlsLibraries), "1");

  answer_ = QMessageBox::Yes;
  Choose(W().topSeriesMirrorCombo, 1);
  EXPECT_EQ(boxes_, std::vector<std::string>{kQuestion});
  boxes_.clear();
  EXPECT_TRUE(PlaysFile(Host("freeform3") + "/media/harbour.mp4"));
  EXPECT_EQ(Video("v.src"), Host("freeform3") + "/media/harbour.mp4");
  EXPECT_EQ(Video(kHlsLibraries), "0");
}

TEST_F(SeriesTest, SearchReachesTheSiteWhole) {
  W().tvShowsRadio->click();
  // Each of these would end the path, start a query or fragment, or escape
  // the next characters if it went out as typed.
  const std::string typed = "a/b?c#d%20 & \"Gr\xC3\xBC\xC3\x9F\xC3\xA9\"";
  W().showSearchBox->setText(QString::fromStdString(typed));
  QTest::keyClick(W().showSearchBox, Qt::Key_Return);
  EXPECT_TRUE(WaitFor([&] {
    return Script(
               "(function () { var t = document.getElementById('search-title'); return t ? t.textContent : "
               "''; })()") == "Results for \"" + typed + "\"";
  })) << W().displayBrowser->Address();
}

TEST_F(SeriesTest, ShowEpisodeFoundBySearchPlaysThroughTheGatewayAndFailedMirrorsStop) {
  W().tvShowsRadio->click();
  W().showSearchBox->setText("  quiet town ");
  QTest::keyClick(W().showSearchBox, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] {
    return Script(
               "(function () { var t = document.getElementById('search-title'); return t ? t.textContent : "
               "''; "
               "})()") == "Results for \"quiet town\"";
  })) << W().displayBrowser->Address();
  EXPECT_TRUE(WaitFor([&] { return Computed("#menu", "display") == "none"; }));

  const std::string episode = Sites().SeriesIndexURL + "/episode/a_quiet_town_s7_e1-100701.html";
  Script("document.querySelector('ul.episodes a').click(); 'ok'");
  ASSERT_TRUE(WaitFor([&] { return W().showMirrorCombo->count() == 4; }));
  ASSERT_TRUE(testsupport::WaitForRoads());  // mirror 1 has started
  EXPECT_EQ(Items(W().showMirrorCombo),
            (std::vector<std::string>{"Mirror 1", "Mirror 2", "Mirror 3", "Mirror 4"}));
  // The series index site's own link pages, played through its gateway; the
  // links to a host no profile knows and to the packed host that is no filter
  // word (2 and 4) are left out.
  const std::string link = Sites().SeriesIndexURL + "/link/100701/";
  EXPECT_EQ(W().mirrorRoad->Addresses(),
            (std::vector<std::string>{link + "1.html", link + "3.html", link + "5.html", link + "6.html"}));
  EXPECT_EQ(W().mirrorRoad->ShowEpisodeAddress(), episode);
  EXPECT_NE(Log().find(": Inf - Serial: " + episode + "\r\n"), std::string::npos);
  EXPECT_NE(Log().find(": Inf - Searching mirrors...\r\n"), std::string::npos);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");
  ASSERT_TRUE(PlaysFile(Host("freeform1") + "/media/river.webm"));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane - Watching A Quiet Town S7 E1");

  // Mirror 3's link was taken down: its gateway answers without "Location".
  // Reported once, playback stops, and the list stays for the next choice.
  Choose(W().showMirrorCombo, 2);
  EXPECT_EQ(boxes_, (std::vector<std::string>{kQuestion, kNotAvailable}));
  boxes_.clear();
  EXPECT_TRUE(W().nowPlaying.PlaybackStopped);
  EXPECT_TRUE(WaitFor([&] { return W().displayBrowser->Address() == "about:blank"; }));
  EXPECT_EQ(W().windowTitle().toStdString(), "Flickvane");
  EXPECT_EQ(Items(W().showMirrorCombo),
            (std::vector<std::string>{"Mirror 1", "Mirror 2", "Mirror 3", "Mirror 4"}));
  EXPECT_EQ(W().showMirrorCombo->currentIndex(), 2);
  EXPECT_EQ(W().mirrorRoad->Addresses().size(), 4u);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("freeform1") + "/media/river.webm");

  // The user picks another entry: nothing plays, so nothing to ask; mirror
  // 2, a slow-access form host, plays.
  Choose(W().showMirrorCombo, 1);
  EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
  EXPECT_EQ(W().nowPlaying.CurrentVideoAddress, Host("slowform") + "/media/river.webm");
  EXPECT_TRUE(PlaysFile(Host("slowform") + "/media/river.webm"));
}

TEST_F(SeriesTest, TvShowsListOpensDeclutteredOnBlack) {
  W().tvShowsRadio->click();
  QTest::mouseClick(W().tvShowsListButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return Computed("#menu", "display") == "none"; })) << W().displayBrowser->Address();
  EXPECT_EQ(W().displayBrowser->Address(), Sites().SeriesIndexURL + "/latest");
  for (const char* hidden : {"#menu-top", "#header", "#header-1", "#header-6", ".sp-leader", ".footer"})
    EXPECT_EQ(Computed(hidden, "display"), "none") << hidden;
  EXPECT_EQ(Computed("body", "backgroundColor"), "rgb(0, 0, 0)");
  EXPECT_EQ(Computed("body", "fontFamily"), "Verdana");
  EXPECT_EQ(Computed(".centeres", "width"), "870px");
  // The sheet was added after the site's own.
  EXPECT_EQ(Script("String(document.styleSheets.length)"), "2");

  // Every visible text of the listing reads on black: the lowest contrast
  // ratio (WCAG) of a link, a heading or a list entry against the body.
  const std::string lowest = Script(R"((function () {
    function lum(c) {
      var v = c.match(/[0-9.]+/g).slice(0, 3).map(function (x) {
        x = x / 255; return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4); });
      return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    }
    var bg = lum(getComputedStyle(document.body).backgroundColor), worst = 99, what = '';
    document.querySelectorAll('a, h1, h2, h3, h4, li, p').forEach(function (e) {
      if (!e.offsetParent || !e.textContent.trim()) return;
      var l = lum(getComputedStyle(e).color);
      var r = (Math.max(l, bg) + 0.05) / (Math.min(l, bg) + 0.05);
      if (r < worst) { worst = r; what = e.tagName + ' ' + e.textContent.trim().slice(0, 20); }
    });
    return worst.toFixed(2) + ' ' + what;
  })())");
  ASSERT_FALSE(lowest.empty());
  EXPECT_GE(std::stod(lowest), 4.5) << lowest;
}

}  // namespace
}  // namespace flickvane
