// The movie road against the demo sites, in one process with the real main
// window: start-up to the movie list filled, double click to the first video
// frame ready under the cover, and the cover lifting to the video playing.
// Medians, with the program's fixed waits subtracted.
// Usage: movies_bench [runs]
#include <QTest>
#include <QApplication>
#include <QFrame>
#include <QListWidget>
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

namespace fs = std::filesystem;
using namespace flickvane;
using bench::Median;
using bench::NowEpochMs;

namespace {

// Processes events until done() holds (checked at least every millisecond).
bool WaitUntil(const std::function<bool()>& done, int ms) {
  QTimer tick;
  tick.start(1);
  const double deadline = NowEpochMs() + ms;
  while (!done() && NowEpochMs() < deadline) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// loadListTimer: the list is asked for 250 ms after the first show.
constexpr double kListFixedWaitMs = 250;
// The double click waits 80 ms after "about:blank" before the player page
// loads; ShowPlayerPage's 250 + 300 ms come after its navigation, while the
// video loads, so they are no part of the way to the first frame.
constexpr double kPlayFixedWaitMs = 80;

}  // namespace

int main(int argc, char** argv) {
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 9;

  bench::DemoRun run("flickvane-movies-bench");
  if (!run.Started()) return 1;

  std::vector<double> toList;
  double coldList = 0;
  for (int i = 0; i <= runs; ++i) {
    const double start = NowEpochMs();
    auto window = CreateMainWindow();
    window->show();
    if (!WaitUntil([&] { return window->movieList->count() == 8 && window->movieListWaitPanel->isHidden(); }, 20000)) {
      std::fprintf(stderr, "run %d: the list did not fill\n", i);
      return 1;
    }
    const double ms = NowEpochMs() - start - kListFixedWaitMs;
    if (i == 0)
      coldList = ms;  // the web engine starts with the first window
    else
      toList.push_back(ms);
  }

  auto window = CreateMainWindow();
  window->show();
  WaitUntil([&] { return window->movieList->count() == 8; }, 20000);
  QTest::qWait(1000);
  const char* titles[] = {"River", "Tom Bud 70", "Harbour Lights", "Lighthouse at Night"};
  std::vector<double> toReady, releaseToFrame;
  for (int i = 0; i < runs; ++i) {
    const auto found = window->movieList->findItems(QString::fromLatin1(titles[i % 4]), Qt::MatchExactly);
    window->movieList->setCurrentItem(found.value(0));
    const double start = NowEpochMs();
    window->MovieListDoubleClicked();
    // The video loads under the cover and waits for it to lift.
    const std::string ready = bench::VideoReadyEpochMs(*window->displayBrowser, 5);
    if (ready.empty()) {
      std::fprintf(stderr, "run %d: the video did not load\n", i);
      continue;
    }
    toReady.push_back(std::stod(ready) - start - kPlayFixedWaitMs);
    // The cover lifts as the load timer does it.
    const double lifted = NowEpochMs();
    window->UncoverTimerFired();
    const std::string firstFrame = bench::FirstFrameEpochMs(*window->displayBrowser, 5);
    if (!firstFrame.empty()) releaseToFrame.push_back(std::stod(firstFrame) - lifted);
    window->StopByUser();
    QTest::qWait(500);
  }
  window.reset();
  if (toList.empty() || toReady.empty() || releaseToFrame.empty()) return 1;
  std::printf("runs: %d (demo sites in-process, offscreen)\n", runs);
  std::printf("start to list filled, first window (engine start): %.0f ms beyond the 250 ms timer\n",
              coldList);
  std::printf("start to list filled, later windows (median):      %.0f ms beyond the 250 ms timer\n",
              Median(toList));
  std::printf("double click to first frame ready (median):        %.0f ms beyond the 80 ms blank-page wait\n",
              Median(toReady));
  std::printf("cover lifted to video playing (median):            %.0f ms\n", Median(releaseToFrame));
  return 0;
}
