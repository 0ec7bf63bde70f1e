// The real program on a desktop with a notification area: closing the window
// by its title bar ends the process, whatever is loading.
#include <QThread>

#include "desktop/program_on_desktop.h"

namespace flickvane::testing {
namespace {

class ProgramCloseTest : public ProgramOnDesktopTest {};

TEST_F(ProgramCloseTest, ClosingEndsTheProcessWhateverIsLoading) {
  ASSERT_TRUE(Desktop().StartNotificationArea());
  struct Row {
    const char* name;
    int playMs;  // -1: nothing played; else how long after its caption the close comes
  };
  const Row rows[] = {{"nothing loading", -1},
                      {"a movie just starting", 0},
                      {"a movie loading for a second", 1000},
                      {"a movie loading for one and a half seconds", 1500},
                      {"a movie loading for two seconds", 2000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QProcess& p = Launch();
    ASSERT_TRUE(WaitShown(p));
    const QString window = MainWindowOf(p);
    ASSERT_FALSE(window.isEmpty());
    // The list of the selected source loads a quarter of a second after the show.
    QThread::msleep(2000);
    if (row.playMs >= 0) {
      // Into the list's empty part below its lines, then the first title
      // starting with H, and Enter plays it.
      const QString width = Desktop().Run("xdotool", {"getwindowgeometry", "--shell", window});
      const int w = width.section("WIDTH=", 1).section('\n', 0, 0).toInt();
      ClickIn(window, w - 110, 330);
      Type({"h", "Return"});
      ASSERT_TRUE(testsupport::XDesktop::WaitUntil([&] { return Title(window).contains("Harbour Lights"); }));
      QThread::msleep(row.playMs);
    }
    CloseByWindowManager(window);
    // A generous bound for something that takes a fraction of a second.
    EXPECT_TRUE(EndsCleanly(p, 5000)) << "the process stays after its window closed";
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(5000);
    }
  }
  // The next start shows a window of its own.
  QProcess& again = Launch();
  EXPECT_TRUE(WaitShown(again));
  CloseByWindowManager(MainWindowOf(again));
  EXPECT_TRUE(EndsCleanly(again, 5000));
}

}  // namespace
}  // namespace flickvane::testing
