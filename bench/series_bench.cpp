// The episode road against the demo sites, in one process with the real main
// window: a click on an episode link of the major series listing, to the
// first video frame of mirror 1. Two roads: mirror 1 on a form host (one
// post) and on a packed host (a post, then its script run in the eval
// browser). The player page's navigation raises the cover, which lifts 6 s
// later; the video loads under it and plays from then on. Medians, printed
// as the time above the road's fixed waits: to the player page's
// navigation, from there to the first frame, and in all.
// Usage: series_bench [runs]
#include <QTest>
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
#include "demo_run.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "player/navigation_rules.h"
#include "series/script_page.h"
#include "support/await_road.h"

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
    return testsupport::RunScriptNow(browser, script);
  } catch (const std::exception&) {
    return "";
  }
}

struct Road {
  const char* name;
  const char* episodePath;  // on the top-series site; its mirror 1 is on this host
  double toPageWaitsMs;     // the resolver's fixed waits before the player page loads
};

}  // namespace

int main(int argc, char** argv) {
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;

  bench::DemoRun run("flickvane-series-bench");
  if (!run.Started()) return 1;

  auto window = CreateMainWindow();
  window->show();
  window->listTabs->setCurrentWidget(window->seriesTab);
  QTest::qWait(1000);  // the engine's start and the movie list are not part of the figure
  BrowserControl& display = *window->displayBrowser;

  // The player page's navigation, where the window's own rules raise the cover.
  double navigatedAt = 0;
  auto rules = display.OnBeforeNavigate2;
  display.OnBeforeNavigate2 = [&](const std::string& address, bool& cancel) {
    if (navigatedAt == 0 && address.find("buffertv") != std::string::npos) navigatedAt = NowEpochMs();
    if (rules) rules(address, cancel);
  };

  const Road roads[] = {
      {"form host (FreeForm1)", "/episode/harbour-nights/1/1", 0},
      {"packed host (PackedForm1)", "/episode/quiet-town/7/1", kScriptRunMs + kScriptAfterReadMs},
  };
  const double coverMs = kLoadPanelIntervalMs;
  std::printf("runs: %d per road, after one warm-up (demo sites in-process, offscreen)\n", runs);
  for (const Road& road : roads) {
    std::vector<double> toPage, toFrame, total;
    for (int i = 0; i <= runs; ++i) {
      window->topSeriesListButton->click();
      if (!WaitUntil([&] { return !Script(display, "document.querySelector('a.tt') ? 'y' : ''").empty(); },
                     20000)) {
        std::fprintf(stderr, "%s: the listing did not open\n", road.name);
        return 1;
      }
      QTest::qWait(600);  // the listing's own completion handling is done
      navigatedAt = 0;
      const double start = NowEpochMs();
      Script(display,
             std::string("document.querySelector('a[href$=\"") + road.episodePath + "\"]').click(); 'ok'");
      const std::string firstFrame = bench::FirstFrameEpochMs(display, 5);
      if (firstFrame.empty() || navigatedAt == 0) {
        std::fprintf(stderr, "%s, run %d: the video did not play\n", road.name, i);
        continue;
      }
      if (i == 0) continue;
      const double frame = std::stod(firstFrame);
      toPage.push_back(navigatedAt - start - road.toPageWaitsMs);
      toFrame.push_back(frame - navigatedAt - coverMs);
      total.push_back(frame - start - road.toPageWaitsMs - coverMs);
      window->StopByUser();
      QTest::qWait(300);
    }
    if (total.empty()) return 1;
    std::printf("%s:\n", road.name);
    std::printf("  episode click to player page:          median %5.0f ms above %5.0f ms of fixed waits\n",
                Median(toPage), road.toPageWaitsMs);
    std::printf("  player page to first video frame:      median %5.0f ms above %5.0f ms (the cover)\n",
                Median(toFrame), coverMs);
    std::printf("  episode click to first video frame:    median %5.0f ms above %5.0f ms of fixed waits\n",
                Median(total), road.toPageWaitsMs + coverMs);
  }
  display.OnBeforeNavigate2 = rules;
  window.reset();
  return 0;
}
