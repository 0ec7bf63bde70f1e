// The real program on a desktop: the window comes back maximised or
// minimised as it was closed, and its tray icon appears when the
// notification area starts after it (as at a login).
#include <QThread>
#include <filesystem>

#include "desktop/program_on_desktop.h"

namespace flickvane::testing {
namespace {

class ProgramWindowStateTest : public ProgramOnDesktopTest {
 protected:
  std::string Registry() const { return home_.File("registry/HKEY_CURRENT_USER.reg"); }
};

TEST_F(ProgramWindowStateTest, StoredStateComesBackAtTheNextStart) {
  struct Row {
    const char* stored;  // _WindowState in the registry
    bool maximised;
    bool iconic;
  };
  const Row rows[] = {{"3", true, false}, {"1", false, true}, {"2", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    // A first start and close write the normal bounds and the state.
    std::filesystem::remove_all(home_.File("registry"));
    std::filesystem::remove(home_.File("Flickvane.xml"));
    QProcess& first = Launch();
    ASSERT_TRUE(WaitShown(first));
    CloseByWindowManager(MainWindowOf(first));
    ASSERT_TRUE(EndsCleanly(first, 10000));
    std::string stored = ReadFileBytes(Registry());
    const std::string normal = "\"VideoWindowMovie_Main_WindowState\"=\"2\"";
    ASSERT_NE(stored.find(normal), std::string::npos) << stored;
    stored.replace(stored.find(normal), normal.size(),
                   "\"VideoWindowMovie_Main_WindowState\"=\"" + std::string(row.stored) + "\"");
    WriteFileBytes(Registry(), stored);

    QProcess& again = Launch();
    ASSERT_TRUE(WaitShown(again));
    const QString window = MainWindowOf(again);
    auto state = [&] {
      return Desktop().NetWmState(window) + Desktop().Run("xprop", {"-id", window, "WM_STATE"});
    };
    auto looksRight = [&] {
      const QString s = state();
      return s.contains("_NET_WM_STATE_MAXIMIZED_VERT") == row.maximised &&
             s.contains("_NET_WM_STATE_MAXIMIZED_HORZ") == row.maximised &&
             s.contains("Iconic") == row.iconic;
    };
    // Whatever the window manager does, it does within moments; a state that
    // is right must also stay right.
    testsupport::XDesktop::WaitUntil(looksRight, 5000);
    QThread::msleep(1500);
    EXPECT_TRUE(looksRight()) << state().toStdString();

    // Closed again, the normal bounds and the state are kept.
    CloseByWindowManager(window);
    ASSERT_TRUE(EndsCleanly(again, 10000));
    const std::string after = ReadFileBytes(Registry());
    EXPECT_NE(after.find("\"VideoWindowMovie_Main_Width\"=\"735\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"VideoWindowMovie_Main_Height\"=\"550\""), std::string::npos) << after;
    if (row.maximised) {
      EXPECT_NE(after.find("_WindowState\"=\"3\""), std::string::npos) << after;
    }
  }
}

TEST_F(ProgramWindowStateTest, TrayIconAppearsWhenTheNotificationAreaStartsLater) {
  Desktop().StopNotificationArea();
  QProcess& p = Launch();
  ASSERT_TRUE(WaitShown(p));
  ASSERT_FALSE(MainWindowOf(p).isEmpty());
  EXPECT_FALSE(Desktop().HasTrayIconOf(p.processId()));

  ASSERT_TRUE(Desktop().StartNotificationArea());
  EXPECT_TRUE(
      testsupport::XDesktop::WaitUntil([&] { return Desktop().HasTrayIconOf(p.processId()); }, 10000));
  CloseByWindowManager(MainWindowOf(p));
  EXPECT_TRUE(EndsCleanly(p, 5000));
}

}  // namespace
}  // namespace flickvane::testing
