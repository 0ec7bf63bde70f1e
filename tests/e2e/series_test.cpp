// The series road through the real window and web engine against the demo
// sites: the listings open decluttered, an episode click fills the mirrors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "platform/log.h"
#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

class SeriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    testing::WriteFileBytes(home_->File("Flickvane.xml"),
                            "<?xml version=\"1.0\"?>\n<Configuration><Settings><LogFile>TRUE</LogFile>"
                            "</Settings></Configuration>\n");
    ResetLogForNewRun();
    InstallQtMessagePump();
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      ADD_FAILURE() << "message box: " << text.toStdString();
      return QMessageBox::Ok;
    });
    demo_ = new demo::DemoSites;
    const int port = demo_->Start(0);
    ASSERT_GT(port, 0);
    UseSites(DemoSitesForPort(port));
    window_ = CreateMainWindow().release();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    window_->PageControl1->setCurrentWidget(window_->TabSheet4);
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

  TMovie_Main& W() { return *window_; }

  std::string Script(const std::string& script) {
    try {
      return W().WebBrowser1->RunScript(script);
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
  static TMovie_Main* window_;
};

testing::TempFolder* SeriesTest::home_ = nullptr;
demo::DemoSites* SeriesTest::demo_ = nullptr;
TMovie_Main* SeriesTest::window_ = nullptr;

TEST_F(SeriesTest, MajorSeriesListOpensDeclutteredAndAnEpisodeClickFillsTheMirrors) {
  W().RadioButton3->click();
  QTest::mouseClick(W().SpeedButton10, Qt::LeftButton);
  const std::string listing = Sites().TopSeriesURL + "/tv-shows";
  ASSERT_TRUE(WaitFor([&] { return Computed(".navbar-fixed-top .container", "display") == "none"; }))
      << W().WebBrowser1->Address();
  EXPECT_EQ(W().WebBrowser1->Address(), listing);
  EXPECT_EQ(Computed("body", "backgroundColor"), "rgb(0, 0, 0)");
  EXPECT_EQ(Computed(".tt span", "display"), "none");
  EXPECT_EQ(Computed(".popup_login", "visibility"), "hidden");
  EXPECT_EQ(Computed(".footer-line-wrapper", "visibility"), "hidden");

  // The user clicks the first episode of the listing.
  const std::string episode = Sites().TopSeriesURL + "/episode/harbour-nights/1/1";
  Script("document.querySelector('a.tt').click(); 'ok'");
  ASSERT_TRUE(WaitFor([&] { return W().toptvseries_combo->count() == 4; }));
  EXPECT_EQ(Items(W().toptvseries_combo),
            (std::vector<std::string>{"Mirror 1", "Mirror 2", "Mirror 3", "Mirror 4"}));
  EXPECT_TRUE(W().toptvseries_combo->isEnabled());
  const std::string port = std::to_string(demo_->Port());
  EXPECT_EQ(W().MirrorAddresses,
            (std::vector<std::string>{"http://freeform1.localhost:" + port + "/demo01",
                                      "http://playerapi1.localhost:" + port + "/video/demo03",
                                      "http://packedpage.localhost:" + port + "/demo04",
                                      "http://freeform1.localhost:" + port + "/demo01"}));
  EXPECT_NE(Log().find(": Inf - Serial: " + episode + "\r\n"), std::string::npos);
  EXPECT_EQ(W().windowTitle().toStdString(),
            "Flickvane - Watching Harbour Nights - Season 1, Episode 1: The Lamp");
  // The refused click leaves the listing in place.
  EXPECT_EQ(W().WebBrowser1->Address(), listing);
}

TEST_F(SeriesTest, TvShowsListOpensDeclutteredOnBlack) {
  W().RadioButton5->click();
  QTest::mouseClick(W().SpeedButton12, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return Computed("#menu", "display") == "none"; })) << W().WebBrowser1->Address();
  EXPECT_EQ(W().WebBrowser1->Address(), Sites().SeriesIndexURL + "/latest");
  for (const char* hidden : {"#menu-top", "#header", "#header-1", "#header-6", ".sp-leader", ".footer"})
    EXPECT_EQ(Computed(hidden, "display"), "none") << hidden;
  EXPECT_EQ(Computed("body", "backgroundColor"), "rgb(0, 0, 0)");
  EXPECT_EQ(Computed("body", "fontFamily"), "Verdana");
  EXPECT_EQ(Computed(".centeres", "width"), "870px");
  // The sheet was added after the site's own.
  EXPECT_EQ(Script("String(document.styleSheets.length)"), "2");
}

}  // namespace
}  // namespace flickvane
