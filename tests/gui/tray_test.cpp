// Tray icon and its menu, "/SILENT", the minimise notice, and the window
// messages of the system menu and the skinning engine.
#include <httplib.h>

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "components/translate.h"
#include "gui/main_window_fixture.h"
#include "net/sites.h"
#include "platform/qt/tray_icon.h"
#include "support/player_probe.h"

namespace flickvane::testing {
namespace {

// One notice as the hook received it, kept so tests can check its title, text and display time
// without a real notification service.
struct Notice {
  std::string title;
  std::string text;
  int seconds;
};

// The window with a notification area that records its notices.
class TrayTest : public MainWindowTest {
 protected:
  // The hook records each notice before it may throw, so a failing notice still appears in
  // notices_; the tests tell "not shown" from "shown but failed" by that count and by the saved
  // Message key.
  void SetUp() override {
    MainWindowTest::SetUp();
    TrayIcon::SetAvailableForTest(true);
    TrayIcon::SetNoticeHookForTest([this](const QString& title, const QString& text, int seconds) {
      notices_.push_back({title.toStdString(), text.toStdString(), seconds});
      // Throwing lets the window see a failed notice; the test below expects no message to the
      // user and no key written for it.
      if (noticeFails_) throw std::runtime_error("no notification service");
      return true;
    });
  }
  // The base TearDown runs first, while the overrides still hold; std::nullopt and an empty hook
  // then drop the overrides so later tests get TrayIcon's own behaviour.
  void TearDown() override {
    MainWindowTest::TearDown();
    TrayIcon::SetAvailableForTest(std::nullopt);
    TrayIcon::SetNoticeHookForTest({});
  }

  // The user minimises the active window by its title-bar button, then
  // brings it back.
  void MinimiseByTitleBarAndRestore(MainWindow& w) {
    // The window must be active before it is minimised, or the state change would not come from
    // the active window as a user's click does.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Setting the state on the window handle, not calling a minimise action, is what separates
    // this path from the menu items, which give no notice.
    w.windowHandle()->setWindowStates(Qt::WindowMinimized);  // as the window manager does
    QTRY_VERIFY(w.isMinimized());
    // Settle lets the window react to the minimise, and give or skip the notice, before the
    // restore below.
    Settle();
    w.TrayShowClicked();
    Settle();
  }

  // Cleared by tests between rows; the order of entries is the order notices were asked for.
  std::vector<Notice> notices_;
  bool noticeFails_ = false;
};

TEST_F(TrayTest, TrayMenuItemsInOrderWithTheDefaultItemBold) {
  MainWindow& w = Start();
  struct Item {
    const char* name;
    const char* caption;
    bool visible;
  };
  const Item expected[] = {{"ShowLumavexOnline1", "Show Flickvane", true},
                           {"ShowHideMovieList1", "Show/Hide Movie List", true},
                           {"FullMode2", "Full Mode", false},
                           {"MenuItem46", "", true},
                           {"MenuItem47", "&About ...", true},
                           {"MenuItem49", "Help", false},
                           {"MenuItem50", "&Minimize", true},
                           {"MenuItem51", "Close", true}};
  const QList<QAction*> items = w.trayMenu->actions();
  // Exactly eight actions, so the index-by-index check below covers the whole menu.
  ASSERT_EQ(items.size(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(items[i]->objectName(), expected[i].name);
    EXPECT_EQ(items[i]->text(), expected[i].caption);
    EXPECT_EQ(items[i]->isVisible(), expected[i].visible);
  }
  // Entry 3 is the separator, which is why its expected caption is empty.
  EXPECT_TRUE(items[3]->isSeparator());
  // The default action is the one a double-click runs, and it alone is drawn bold.
  EXPECT_EQ(w.trayMenu->defaultAction(), w.trayShowAction);
  EXPECT_TRUE(w.trayShowAction->font().bold());
  EXPECT_FALSE(w.trayShowHideListAction->font().bold());

  QSystemTrayIcon* icon = w.trayIcon->Icon();
  EXPECT_EQ(icon->toolTip(), "Flickvane");
  EXPECT_EQ(icon->contextMenu(), w.trayMenu);
  // The drawn icon, also the window's.
  EXPECT_FALSE(icon->icon().pixmap(32, 32).isNull());
  EXPECT_FALSE(w.windowIcon().pixmap(32, 32).isNull());
}

TEST_F(TrayTest, DoubleClickRunsTheDefaultItemAndBringsTheWindowBack) {
  MainWindow& w = Start();
  w.trayMinimizeAction->trigger();
  ASSERT_TRUE(w.isMinimized());
  // A single click must not restore; only DoubleClick runs the default item.
  w.trayIcon->Activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(w.isMinimized());
  w.trayIcon->Activated(QSystemTrayIcon::DoubleClick);
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(w.isVisible());
  // Already shown: it only comes to the front.
  const QSize size = w.size();
  w.trayShowAction->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.size(), size);
}

TEST_F(TrayTest, TrayShowHideAndCloseItemsRunTheirCommands) {
  MainWindow& w = Start();
  Settle();
  w.trayShowHideListAction->trigger();
  EXPECT_TRUE(w.listPanel->isHidden());
  w.trayCloseAction->trigger();
  EXPECT_FALSE(w.isVisible());
  // Closing saves the list's hidden state, so the list toggle above is what writes FALSE.
  EXPECT_EQ(SavedValue("ShowChannelList"), "FALSE");
}

// A server standing in for the video network: counts the list requests.
class CountingServer {
 public:
  // Every GET and POST on any path counts as a request and gets an empty page; the port is bound
  // before the thread starts, so Url() is valid at once.
  CountingServer() {
    const auto count = [this](const httplib::Request&, httplib::Response& res) {
      // Atomic because handlers run on the server's thread while the test reads the count.
      ++requests;
      res.set_content("", "text/html");
    };
    server_.Get(".*", count);
    server_.Post(".*", count);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // stop() must come before join(), or join would wait forever on the listening loop.
  ~CountingServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(TrayTest, SilentStartShowsNoWindowAndLoadsNoListUntilShown) {
  CountingServer videoNetwork;
  SiteConfig& sites = MutableSitesForTest();
  // The site config is shared by all tests, so it is restored at the end.
  const SiteConfig saved = sites;
  sites.VideoNetworkURL = videoNetwork.Url();
  sites.VideoNetworkMobileURL = videoNetwork.Url();

  // CreateMainWindow, not Start, so the start parameter alone decides whether the window shows.
  window_ = CreateMainWindow();
  MainWindow& w = *window_;
  // Lowercase "/silent" still hides the window, so the switch is matched regardless of case.
  EXPECT_FALSE(ShowMainFormAtStart(w, "/silent"));
  // 600 ms gives any list load a chance to start; none may while hidden.
  QTest::qWait(600);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.state.FormShowDone);
  EXPECT_FALSE(w.loadListTimer->isActive());
  EXPECT_EQ(videoNetwork.requests, 0);

  w.trayShowAction->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.state.FormShowDone);
  // The list is loaded only once the window is first shown.
  EXPECT_TRUE(testsupport::WaitFor([&] { return videoNetwork.requests > 0; }, 5000));
  w.close();
  sites = saved;
}

TEST_F(TrayTest, OtherFirstParametersShowTheWindow) {
  // An empty value, another switch, the word without a slash and the switch with extra characters
  // all show the window.
  for (const char* parameter : {"", "/about", "SILENT", "/SILENT2"}) {
    SCOPED_TRACE(parameter);
    window_ = CreateMainWindow();
    EXPECT_TRUE(ShowMainFormAtStart(*window_, parameter));
    EXPECT_TRUE(window_->isVisible());
    // The window is destroyed before the next parameter creates a new one.
    window_.reset();
  }
}

// With no notification area nothing could show a hidden window again.
TEST_F(TrayTest, SilentWithoutANotificationAreaShowsTheWindowAfterAll) {
  TrayIcon::SetAvailableForTest(false);
  window_ = CreateMainWindow();
  EXPECT_TRUE(ShowMainFormAtStart(*window_, "/SILENT"));
  EXPECT_TRUE(window_->isVisible());
  // With the window shown after all, the list load is scheduled as in a normal start.
  EXPECT_TRUE(window_->loadListTimer->isActive());
}

TEST_F(TrayTest, FirstTitleBarMinimiseGivesTheNoticeOnceAndSetsTheKey) {
  MainWindow& w = Start();
  MinimiseByTitleBarAndRestore(w);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].title, "Flickvane");
  EXPECT_EQ(notices_[0].text,
            "Flickvane has minimized to the systray for faster access on next use. DoubleClick on this icon to "
            "open Flickvane.");
  EXPECT_EQ(notices_[0].seconds, 10);
  // The second minimise gives no notice: the first one is remembered for the session and saved on
  // close.
  MinimiseByTitleBarAndRestore(w);
  EXPECT_EQ(notices_.size(), 1u);
  CloseWindow();
  EXPECT_EQ(SavedValue("Message"), "TRUE");
}

TEST_F(TrayTest, NoticeTextIsTranslated) {
  // The user's language file, in the program folder.
  std::filesystem::create_directories(home_.File("Languages"));
  // The translated phrase is the middle of the notice; the program name is added before it and,
  // with a full stop, after it, as the expected text shows.
  WriteFileBytes(home_.File("Languages/German.lng"),
                 "[Messages]\nhas minimized to the systray for faster access on next use. DoubleClick on this icon "
                 "to open=ist im Infobereich. Doppelklick auf das Symbol \xC3\xB6" "ffnet\n");
  WriteSettings({{"Language", "German"}});
  MainWindow& w = Start();
  MinimiseByTitleBarAndRestore(w);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].text, "Flickvane ist im Infobereich. Doppelklick auf das Symbol \xC3\xB6" "ffnet Flickvane.");
}

TEST_F(TrayTest, NoNoticeOnceTheKeyIsSet) {
  WriteSettings({{"Message", "TRUE"}});
  MainWindow& w = Start();
  MinimiseByTitleBarAndRestore(w);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(TrayTest, MenuMinimiseGivesNoNoticeAndLeavesTheKey) {
  MainWindow& w = Start();
  for (QAction* minimise : {w.minimizeAction, w.trayMinimizeAction}) {
    SCOPED_TRACE(minimise->objectName().toStdString());
    minimise->trigger();
    EXPECT_TRUE(w.isMinimized());
    w.TrayShowClicked();
    EXPECT_FALSE(w.isMinimized());
  }
  EXPECT_TRUE(notices_.empty());
  CloseWindow();
  // The menu minimises leave the key unwritten rather than writing FALSE.
  EXPECT_EQ(SavedValue("Message"), "<absent>");
}

// A notice that could not be shown (no notification area yet, or one that
// failed) is not recorded as given: the next minimise gives it.
TEST_F(TrayTest, NoticeThatCouldNotBeShownIsGivenAtTheNextMinimise) {
  struct Row {
    const char* name;
    bool trayThere;
    bool noticeThrows;
  };
  const Row rows[] = {{"no notification area", false, false}, {"the notice fails", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TrayIcon::SetAvailableForTest(row.trayThere);
    noticeFails_ = row.noticeThrows;
    notices_.clear();
    // Removes the saved settings so each row starts with no Message value.
    std::filesystem::remove(home_.File("Flickvane.xml"));
    MainWindow& w = Start();
    MinimiseByTitleBarAndRestore(w);
    // With no notification area the hook is never called; with a failing one it is called once.
    EXPECT_EQ(notices_.size(), row.trayThere ? 1u : 0u);
    // A failed notice is not reported to the user.
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(w.configStore.ReadBoolean("Settings\\Message", false));

    // The notification area is there now and shows notices. A user's next
    // minimise comes later than the echo of the program's own restore.
    TrayIcon::SetAvailableForTest(true);
    noticeFails_ = false;
    notices_.clear();
    QTest::qWait(600);
    MinimiseByTitleBarAndRestore(w);
    EXPECT_EQ(notices_.size(), 1u);
    CloseWindow();
    EXPECT_EQ(SavedValue("Message"), "TRUE");
    // The next row's Start builds a fresh window.
    window_.reset();
  }
}

// X11 window managers have no system menu of the application's own: the
// item ends the context menu.
TEST_F(TrayTest, SystemMenuItemEndsTheContextMenuAndTogglesTheList) {
  MainWindow& w = Start();
  Settle();
  const QList<QAction*> items = w.displayMenu->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_TRUE(items[items.size() - 2]->isSeparator());
  EXPECT_EQ(items.back()->text(), "Show/Hide Movie List");
  const int width = w.width();
  items.back()->trigger();
  EXPECT_TRUE(w.listPanel->isHidden());
  // Hiding the list narrows the window by 237 pixels; showing it again restores the width.
  EXPECT_EQ(w.width(), width - 237);

  WindowMessage other;
  other.Msg = wm::WM_SYSCOMMAND;
  other.WParam = wm::SC_MAXIMIZE;
  // SC_MAXIMIZE leaves the list alone; the WParam 0xFFFF below shows it again.
  w.SystemCommandMessage(other);
  EXPECT_TRUE(w.listPanel->isHidden());
  other.WParam = 0xFFFF;
  w.SystemCommandMessage(other);
  EXPECT_FALSE(w.listPanel->isHidden());
  EXPECT_EQ(w.width(), width);
}

TEST_F(TrayTest, SkinCaptionButtonOpensTheMainMenuWhereTheMouseIs) {
  MainWindow& w = Start();
  // The cursor is placed inside the window so the menu position check has a known point.
  QCursor::setPos(w.mapToGlobal(QPoint(120, 80)));
  WindowMessage query;
  query.Msg = 0x3515;
  query.WParam = 1200;
  w.SkinCaptionButtonMessage(query);
  // The first message, with the same WParam, is answered with 1 and opens no menu; only the second
  // opens it.
  EXPECT_EQ(query.Result, 1);
  EXPECT_FALSE(w.displayMenu->isVisible());

  WindowMessage click;
  click.Msg = 0x3514;
  click.WParam = 1200;
  w.SkinCaptionButtonMessage(click);
  EXPECT_TRUE(w.displayMenu->isVisible());
  EXPECT_EQ(w.displayMenu->pos(), QCursor::pos());
  // Closing the menu keeps it from staying open into teardown.
  w.displayMenu->close();
}

}  // namespace
}  // namespace flickvane::testing
