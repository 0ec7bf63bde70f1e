#include "app/ui/run_main_window.h"

#include <QListWidget>
#include <QTimer>
#include <memory>
#include <cstdio>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_form.h"
#include "net/sites.h"
#include "platform/freed_memory.h"
#include "platform/named_mutex.h"
#include "platform/program_folder.h"
#include "platform/qt/instance_channel.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/road_waits.h"

namespace flickvane {
namespace {

// How long the end of the program waits for the road threads to end.
constexpr int kRoadThreadsEndMs = 3000;

// How long no road may run before the memory the roads freed goes back to
// the system: long enough that roads that follow one another (a movie's
// load, then the styling of its ads) hand it back once, not each.
constexpr unsigned kSettledMs = 500;

// With FLICKVANE_REPORT_SHOWN=1 the start-up benchmark learns when the main
// window has been shown.
void ReportShownWhenAsked() {
  if (qEnvironmentVariableIntValue("FLICKVANE_REPORT_SHOWN") != 1) return;
  QTimer::singleShot(0, [] {
    std::fputs("flickvane: main window shown\n", stderr);
    std::fflush(stderr);
  });
}

// With FLICKVANE_REPORT_SHOWN=1 the package check also learns when the
// movie list has loaded its first lines.
void ReportListWhenAsked(MainWindow& window) {
  if (qEnvironmentVariableIntValue("FLICKVANE_REPORT_SHOWN") != 1) return;
  QListWidget* list = window.movieList;
  auto told = std::make_shared<bool>(false);
  QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [list, told] {
    if (*told) return;
    *told = true;
    // The whole list is in once the road has handed it over.
    QTimer::singleShot(0, list, [list] {
      std::fprintf(stderr, "flickvane: movie list loaded, %d lines\n", static_cast<int>(list->count()));
      std::fflush(stderr);
    });
  });
}

// Brings the window to the front when a second start asks for it, as the
// tray's "Show Flickvane" does (also for a window hidden by "/SILENT").
void RaiseWindow(MainWindow* window) {
  window->TrayShowClicked();
  if (qEnvironmentVariableIntValue("FLICKVANE_REPORT_SHOWN") == 1) {
    std::fputs("flickvane: raised by a second start\n", stderr);
    std::fflush(stderr);
  }
}

}  // namespace

int RunMainWindow(FlickvaneApplication& app, const std::string& firstParameter) {
  NamedMutex mutex("Flickvane");
  const std::string socket = InstanceChannel::SocketPathFor(mutex.LockFilePath());
  // A second copy shows nothing of its own: it asks the running one to come
  // to the front and ends.
  if (mutex.Create() == NamedMutex::Result::AlreadyExists) {
    InstanceChannel::AskToRaise(socket, 2000);
    return 0;
  }
  LoadSites(SitesFilePath());
  auto window = CreateMainWindow();
  // The walk over a fragmented heap takes some milliseconds: a worker does
  // it, so the window (and with it the playing video) does not wait for it.
  SetRoadsIdleAction(kSettledMs, [] { RoadThreads().start(ReturnFreedMemory); });
  EndProgramWhenClosed(*window);
  ReportListWhenAsked(*window);
  Tsettings_form hiddenSettings;
  InstanceChannel channel(socket, [w = window.get()] { RaiseWindow(w); });
  // A logout or kill closes the window as the Close command does, so the
  // configuration is written.
  InstallQuitSignalHandlers([w = window.get()] {
    w->close();
    QCoreApplication::exit(0);
  });
  // "/SILENT" keeps the window hidden until the tray icon shows it.
  if (ShowMainFormAtStart(*window, firstParameter)) ReportShownWhenAsked();
  app.exec();
  // Every road was cancelled and every request ended at the close; their
  // worker threads end within moments and must not outlive the application
  // they would hand their results to.
  RoadThreads().waitForDone(kRoadThreadsEndMs);
  return 0;  // the mutex is released on the way out
}

}  // namespace flickvane
