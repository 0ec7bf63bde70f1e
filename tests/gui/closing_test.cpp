// Closing the window ends the application's event loop, also when a handler
// waits for a page right after the close, as the ad strip's and the player
// styling's timers do while a movie loads.
#include <QTimer>

#include "app/ui/application.h"
#include "gui/main_window_fixture.h"
#include "platform/qt/browser_control.h"
#include "support/await_road.h"

namespace flickvane::testing {
namespace {

class ClosingTest : public MainWindowTest {};

TEST_F(ClosingTest, ClosingEndsTheEventLoopWhateverWaitsAfterIt) {
  struct Row {
    const char* name;
    bool pageWaitQueuedFirst;  // a timer's handler is due when the close arrives
  };
  const Row rows[] = {{"nothing else due", false}, {"a handler waits for a page next", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MainWindow& w = Start();
    EndProgramWhenClosed(w);
    bool watchdogFired = false;
    QTimer::singleShot(0, &w, [&w, &row] {
      if (row.pageWaitQueuedFirst)
        QMetaObject::invokeMethod(
            &w,
            [&w] {
              try {
                testsupport::RunScriptNow(*w.coverAdBrowser, "1");
              } catch (const DocumentError&) {
              }
            },
            Qt::QueuedConnection);
      w.close();  // as the title-bar button does
    });
    // A generous bound: the loop should end at once.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&watchdogFired] {
      watchdogFired = true;
      QCoreApplication::exit(1);
    });
    watchdog.start(15000);
    const int code = QApplication::exec();
    EXPECT_FALSE(watchdogFired) << "the event loop went on after the window closed";
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(w.isVisible());
    window_.reset();
    Settle();
  }
}

}  // namespace
}  // namespace flickvane::testing
