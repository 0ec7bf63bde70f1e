// When a browser control makes its engine page: the display's when the
// window asks (after its first frame) or on first use, an ad's when shown or
// on first use, a script runner's only for a script.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>
#include <QWidget>

#include "platform/qt/browser_control.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

class BrowserPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/")); }

  // The pages under a control: ours and any the engine's view made itself.
  static int PagesUnder(const BrowserControl& control) {
    return static_cast<int>(control.findChildren<QWebEnginePage*>().size());
  }

  testing::TempFolder home_;
};

TEST_F(BrowserPagesTest, EachKindMakesItsPageWhenItIsFirstNeeded) {
  struct Case {
    const char* name;
    BrowserKind kind;
    bool pageWhenShown;
    bool pageWhenPrepared;
  };
  for (const Case& c : {Case{"display", BrowserKind::Display, false, true},
                        Case{"ad", BrowserKind::Ad, true, true},
                        Case{"script runner", BrowserKind::Eval, false, false}}) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(320, 240);
    auto* control = new BrowserControl(c.kind, &window);
    control->resize(320, 240);
    // The first page starts the web engine; no control makes it as it is created.
    EXPECT_FALSE(control->HasPage());
    EXPECT_EQ(PagesUnder(*control), 0);
    // Shown, a view without a page would make a default one of its own; the
    // control's own page is the only one there.
    if (c.kind == BrowserKind::Eval) control->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(control->HasPage(), c.pageWhenShown);
    EXPECT_EQ(PagesUnder(*control), c.pageWhenShown ? 1 : 0);
    control->PreparePage();
    EXPECT_EQ(control->HasPage(), c.pageWhenPrepared);
    EXPECT_EQ(PagesUnder(*control), c.pageWhenPrepared ? 1 : 0);
  }
}

TEST_F(BrowserPagesTest, DisplayAndAdBrowsersMakeTheirPageOnTheirFirstNavigation) {
  for (BrowserKind kind : {BrowserKind::Display, BrowserKind::Ad}) {
    SCOPED_TRACE(kind == BrowserKind::Display ? "display" : "ad");
    BrowserControl browser(kind);
    ASSERT_FALSE(browser.HasPage());
    bool completed = false;
    browser.OnNavigateComplete2 = [&completed](const std::string&) { completed = true; };
    browser.Navigate("about:blank");
    EXPECT_TRUE(browser.HasPage());
    EXPECT_TRUE(QTest::qWaitFor([&completed] { return completed; }, 10000));
    EXPECT_EQ(browser.Address(), "about:blank");
  }
}

}  // namespace
}  // namespace flickvane
