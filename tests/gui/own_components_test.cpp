/*
 * Tests how the main window stores and restores its bounds, recovers from bad stored values, and
 * handles always-on-top, minimise and file-drop events, hooks on a recreated native window, size
 * constraints and language files. Each test builds the window through the fixture's Start or
 * CreateMainWindow, lets events run with Settle, and reads or seeds stored values with the helpers
 * below. The stored values live in a registry file under the test's home folder. Values are
 * written when the window is closed and again when it is destroyed, so tests close or reset the
 * window before checking them.
 */
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <filesystem>

#include "components/translate.h"
#include "gui/main_window_fixture.h"
#include "platform/qt/window_frame.h"
#include "platform/registry.h"

namespace flickvane::testing {
namespace {

// Every stored window value is under this key; the bounds use names prefixed
// "VideoWindowMovie_Main_".
constexpr char kKey[] = "Software\\Flickvane\\VideoWindow";

class OwnComponentsTest : public MainWindowTest {
 protected:
  // Returns "<no key>" when the key cannot be opened and "<absent>" when only the value is
  // missing, so a test can tell a window that never saved from one that saved other values.
  std::string Stored(const std::string& name) {
    auto key = RegistryKey::Open(RegRoot::CurrentUser, kKey, RegAccess::Read);
    return key ? key->ReadString(name, "<absent>") : "<no key>";
  }
  void Store(const std::vector<std::pair<std::string, std::string>>& values) {
    // Writes values before a window is created, so the next CreateMainWindow restores from them.
    auto key = RegistryKey::Open(RegRoot::CurrentUser, kKey, RegAccess::ReadWrite, true);
    for (const auto& [name, value] : values) key->WriteString(name, value);
  }
  // Closes the window and lets it go, as the end of the program does.
  void CloseAndDestroy() {
    CloseWindow();
    // Destroying the window after closing it runs the last save, so a later CreateMainWindow reads
    // what both steps wrote.
    window_.reset();
  }
};

// With no "VideoWindow" marker stored, the designed 735x550 size stays, and closing writes each
// bound as a decimal string, with window state "2" after a normal close.
TEST_F(OwnComponentsTest, FirstStartKeepsTheDesignedSizeAndCloseStoresTheValues) {
  MainWindow& w = Start();
  EXPECT_EQ(w.size(), QSize(735, 550));  // no marker: nothing restored
  EXPECT_EQ(Stored("VideoWindow"), "<no key>");
  w.move(40, 30);
  w.resize(800, 600);
  Settle();
  CloseWindow();
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Width"), "800");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Height"), "600");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Top"), "30");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Left"), "40");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Visible"), "1");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_WindowState"), "2");
  EXPECT_EQ(Stored("VideoWindow"), "VideoWindow");
  const std::string file = ReadFileBytes(home_.File("registry/HKEY_CURRENT_USER.reg"));
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Flickvane\\VideoWindow]\n"), std::string::npos) << file;
  window_.reset();  // destroyed hidden: the last save keeps visibility 0
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Visible"), "0");
}

TEST_F(OwnComponentsTest, NextStartRestoresBeforeTheWindowIsShown) {
  MainWindow& first = Start();
  first.move(60, 70);
  first.resize(640, 480);
  Settle();
  CloseAndDestroy();

  // The window is only created, not shown, so size and position must already be restored at
  // construction.
  window_ = CreateMainWindow();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->size(), QSize(640, 480));
  EXPECT_EQ(window_->pos(), QPoint(60, 70));
  window_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  EXPECT_EQ(window_->size(), QSize(640, 480));
}

// Maximising must not overwrite the stored normal size: state becomes "3" while width and height
// stay 700x500, which showNormal returns to after the next start.
TEST_F(OwnComponentsTest, MaximisedCloseKeepsTheLastNormalBounds) {
  MainWindow& first = Start();
  first.resize(700, 500);
  Settle();
  CloseAndDestroy();

  MainWindow& w = Start();
  w.showMaximized();
  Settle();
  ASSERT_TRUE(w.isMaximized());
  CloseWindow();
  EXPECT_EQ(Stored("VideoWindowMovie_Main_WindowState"), "3");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Width"), "700");
  EXPECT_EQ(Stored("VideoWindowMovie_Main_Height"), "500");
  window_.reset();
  window_ = CreateMainWindow();
  window_->show();
  Settle();
  EXPECT_TRUE(window_->isMaximized());
  window_->showNormal();
  Settle();
  EXPECT_EQ(window_->size(), QSize(700, 500));
}

// Each row seeds one bad width or position and checks that the created window is still usable: a
// non-number width falls back to the designed width capped at the screen, -1 is raised to the
// minimum 305, 100000 is clamped to the screen width, and a far-off place is moved so the frame
// meets the primary screen.
TEST_F(OwnComponentsTest, BadStoredValuesLeaveAUsableWindow) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Row {
    const char* name;
    const char* width;
    const char* left;
    const char* top;
    QSize size;  // expected; empty: clamped to the screen
    bool onScreen;
  } rows[] = {
      {"width abc keeps the designed width (within the screen)", "abc", "10", "10",
       QSize(std::min(931, screen.width()), 550), true},
      {"width -1 grows to the minimum", "-1", "10", "10", QSize(305, 550), true},
      {"width 100000 fits the screen", "100000", "10", "10", QSize(), true},
      {"place on a monitor that is gone", "600", "-30000", "40000", QSize(600, 550), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings({{"Size", "FALSE"}});
    Store({{"VideoWindow", "VideoWindow"},
           {"VideoWindowMovie_Main_Width", row.width},
           {"VideoWindowMovie_Main_Height", "550"},
           {"VideoWindowMovie_Main_Left", row.left},
           {"VideoWindowMovie_Main_Top", row.top},
           {"VideoWindowMovie_Main_WindowState", "2"}});
    window_ = CreateMainWindow();
    // A default, invalid QSize marks the clamped row, which is checked by width alone.
    if (row.size.isValid())
      EXPECT_EQ(window_->size(), row.size);
    else
      EXPECT_EQ(window_->width(), screen.width());
    EXPECT_TRUE(window_->frameGeometry().intersects(QGuiApplication::primaryScreen()->geometry()));
    window_.reset();
  }
}

// Toggling always-on-top must change the flags on the existing native window: the QWindow pointer
// and geometry stay the same, and TopMost follows the flag both ways.
TEST_F(OwnComponentsTest, AlwaysOnTopByTheMenuKeepsTheWindowInPlace) {
  MainWindow& w = Start();
  QWindow* native = w.windowHandle();
  const QRect geometry = w.geometry();
  w.alwaysOnTopAction->trigger();
  Settle();
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.appSettings->TopMost());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowHandle(), native);
  EXPECT_EQ(w.geometry(), geometry);
  w.alwaysOnTopAction->trigger();
  Settle();
  EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(w.appSettings->TopMost());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(OwnComponentsTest, AlwaysOnTopFromTheSettingsAndOnEveryShowing) {
  WriteSettings({{"AlwaysOnTop", "TRUE"}});
  MainWindow& w = Start();
  EXPECT_TRUE(w.alwaysOnTopAction->isChecked());
  EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  // The settings dialog's path: TopMost set while the window is hidden.
  w.hide();
  // Setting TopMost while hidden must still reach the native flags when the window is shown again.
  w.appSettings->SetTopMost(false);
  w.appSettings->SetTopMost(true);
  w.show();
  Settle();
  EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(OwnComponentsTest, MinimiseByTheWindowManagerRaisesTheEventOnce) {
  MainWindow& w = Start();
  int minimised = 0;
  // The test's handler counts calls and still forwards each one to the handler that was installed.
  auto original = w.appSettings->OnSysMinimize;
  w.appSettings->OnSysMinimize = [&](TLumavex_AppSettings* sender) {
    ++minimised;
    original(sender);
  };
  // Only the minimise from the window manager raises OnSysMinimize; the program's own Minimize
  // command later leaves the count at 1.
  w.windowHandle()->setWindowStates(Qt::WindowMinimized);  // as the window manager does
  QTRY_VERIFY(w.isMinimized());
  Settle();
  EXPECT_EQ(minimised, 1);
  w.showNormal();
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  w.minimizeAction->trigger();  // "&Minimize" is the program's own command
  Settle();
  EXPECT_TRUE(w.isMinimized());
  EXPECT_EQ(minimised, 1);
}

TEST_F(OwnComponentsTest, DroppedFilesFireTheEvents) {
  MainWindow& w = Start();
  // Drops are accepted only after the accept-files bit is added to the properties.
  w.appSettings->SetProperties(w.appSettings->Properties() | PropertyBit(wsexAcceptFiles));
  Settle();
  std::vector<std::string> each;
  int count = 0;
  w.appSettings->OnDropFiles = [&](TLumavex_AppSettings*, int, int, const std::vector<std::string>&, int n) {
    count = n;
  };
  w.appSettings->OnEachDroppedFile = [&](TLumavex_AppSettings*, const std::string& f) { each.push_back(f); };
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/tmp/movie.srt"), QUrl::fromLocalFile("/tmp/b.srt")});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  EXPECT_EQ(count, 2);
  // The dropped paths arrive upper-cased, in the order of the MIME URLs, and OnDropFiles reports
  // their count of 2.
  EXPECT_EQ(each, (std::vector<std::string>{"/TMP/MOVIE.SRT", "/TMP/B.SRT"}));
}

TEST_F(OwnComponentsTest, HooksSurviveARecreatedWindowAndShutdownIsNeverRefused) {
  MainWindow& w = Start();
  int moves = 0;
  w.appSettings->OnMove = [&moves](TLumavex_AppSettings*) { ++moves; };
  const WindowHandle before = w.formWindowBridge->Handle();
  // New window flags give a new native handle, so the test waits for the frame hook to be
  // installed again before moving.
  RemoveTitleBar(&w);  // new window flags: a new native window
  Settle();
  EXPECT_NE(w.formWindowBridge->Handle(), before);
  QTRY_VERIFY(w.appSettings->FrameHook()->Installed());
  moves = 0;
  w.move(w.x() + 10, w.y() + 10);
  Settle();
  // One move is reported once by each of the two hooks, giving 2.
  EXPECT_EQ(moves, 2);            // both hooks, once each
  EXPECT_FALSE(HasTitleBar(&w));  // the program's change is kept after the re-hook
  EXPECT_EQ(w.formWindowBridge->Send(wm::WM_QUERYENDSESSION), 1);
}

TEST_F(OwnComponentsTest, TrackingLimitsOfTheConstraints) {
  MainWindow& w = Start();
  w.appSettings->Constraints().SetMinWidth(400);
  QTRY_COMPARE(w.minimumWidth(), 400);
  // A constraint of 400 raises the minimum width, while the unset minimum height leaves the
  // window's own 275; a constraint of 0 brings back the window's own 305.
  EXPECT_EQ(w.minimumHeight(), 275);  // 0: the window's own limit stays
  w.resize(300, 300);
  Settle();
  EXPECT_EQ(w.width(), 400);
  w.appSettings->Constraints().SetMinWidth(0);
  QTRY_COMPARE(w.minimumWidth(), 305);  // only the window's own limits again
}

TEST_F(OwnComponentsTest, ALanguageFileChangesCaptionsAndMessages) {
  // The Language setting picks Languages/German.lng; strings in its [Messages] section are
  // translated and any other string is returned unchanged.
  std::filesystem::create_directories(home_.Path() / "Languages");
  WriteFileBytes(home_.File("Languages/German.lng"),
                 "[Messages]\nHide Channels List=Kanalliste ausblenden\nWatching=Sie sehen\n");
  WriteSettings({{"Language", "German"}});
  MainWindow& w = Start();
  EXPECT_EQ(w.showHideListAction->text(), QStringLiteral("Kanalliste ausblenden"));
  EXPECT_EQ(Translate("Watching"), "Sie sehen");
  EXPECT_EQ(Translate("Loading stream"), "Loading stream");
}

}  // namespace
}  // namespace flickvane::testing
