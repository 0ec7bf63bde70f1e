// The episode road against the demo sites, in one process with the real main
// window: a click on an episode link of the major series listing, to the
// first video frame of mirror 1. Two roads: mirror 1 on a form host (one
// post) and on a packed host (a post, then its script run in the eval
// browser). Medians, printed as the time above the road's fixed waits.
// Usage: series_bench [runs]
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "bench_support.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "net/wait.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "series/script_page.h"

namespace fs = std::filesystem;
using namespace flickvane;
using bench::Median;
using bench::NowEpochMs;

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms) {
  QTimer tick;
  tick.start(1);
  const double deadline = NowEpochMs() + ms;
  while (!done() && NowEpochMs() < deadline) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

std::string Script(BrowserControl& browser, const std::string& script) {
  try {
    return browser.RunScript(script);
  } catch (const std::exception&) {
    return "";
  }
}

// ShowPlayerPage: the buffer file goes after 250 ms, then 300 ms more.
constexpr double kPlayerPageWaitsMs = 250 + 300;

struct Road {
  const char* name;
  const char* episodePath;  // on the top-series site; its mirror 1 is on this host
  double fixedWaitsMs;
};

}  // namespace

int main(int argc, char** argv) {
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  InstallQtMessagePump();
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;

  const fs::path home = fs::temp_directory_path() / ("flickvane-series-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  setenv("FLICKVANE_HOME", (home.string() + "/").c_str(), 1);
  demo::DemoSites demo;
  const int port = demo.Start(0);
  if (port <= 0) return 1;
  SiteConfig sites = DemoSitesForPort(port);
  sites.PlayerScriptURL =
      "file://" + fs::read_symlink("/proc/self/exe").parent_path().string() + "/../bin/player/jwplayer.js";
  UseSites(sites);

  auto window = CreateMainWindow();
  window->show();
  window->PageControl1->setCurrentWidget(window->TabSheet4);
  WaitWithMessages(1000);  // the engine's start and the movie list are not part of the figure
  BrowserControl& display = *window->WebBrowser1;

  const Road roads[] = {
      {"form host (FreeForm1)", "/episode/harbour-nights/1/1", kPlayerPageWaitsMs},
      {"packed host (PackedForm1)", "/episode/quiet-town/7/1",
       kPlayerPageWaitsMs + kScriptRunMs + kScriptAfterReadMs},
  };
  std::printf("runs: %d per road, after one warm-up (demo sites in-process, offscreen)\n", runs);
  for (const Road& road : roads) {
    std::vector<double> above;
    for (int i = 0; i <= runs; ++i) {
      window->SpeedButton10->click();
      if (!WaitUntil([&] { return !Script(display, "document.querySelector('a.tt') ? 'y' : ''").empty(); },
                     20000)) {
        std::fprintf(stderr, "%s: the listing did not open\n", road.name);
        return 1;
      }
      WaitWithMessages(600);  // the listing's own completion handling is done
      const double start = NowEpochMs();
      Script(display,
             std::string("document.querySelector('a[href$=\"") + road.episodePath + "\"]').click(); 'ok'");
      const std::string firstFrame = bench::FirstFrameEpochMs(display, 5);
      if (firstFrame.empty()) {
        std::fprintf(stderr, "%s, run %d: the video did not play\n", road.name, i);
        continue;
      }
      if (i > 0) above.push_back(std::stod(firstFrame) - start - road.fixedWaitsMs);
      window->StopByUser();
      WaitWithMessages(300);
    }
    if (above.empty()) return 1;
    std::printf(
        "episode click to first video frame, %-26s median %4.0f ms above its %4.0f ms of fixed waits\n",
        road.name, Median(above), road.fixedWaitsMs);
  }
  window.reset();
  demo.Stop();
  fs::remove_all(home);
  return 0;
}
