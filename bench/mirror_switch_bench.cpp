// Switching mirrors against the demo sites, in one process with the real
// main window: an episode of the major series listing plays its mirror 1;
// a few seconds into it the user chooses another mirror and answers Yes to
// the question (answered here in advance). Measured from the choice to the
// chosen video's first frame, beside the fixed waits that road contains: the
// player page's 550 ms and the cover, which lifts 6 s after the page's
// navigation. Medians per road.
// Usage: mirror_switch_bench [runs]
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "bench_support.h"
#include "demo_run.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "player/navigation_rules.h"
#include "support/await_road.h"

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
  const char* episodePath;  // on the top-series site
  int chosen;               // the combo entry chosen while mirror 1 plays
};

// What the user watches of mirror 1 before choosing another.
constexpr int kWatchedMs = 3000;
// The player page's own waits (ShowPlayerPage).
constexpr double kPlayerPageWaitsMs = 550;

}  // namespace

int main(int argc, char** argv) {
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;

  bench::DemoRun run("flickvane-mirror-switch-bench");
  if (!run.Started()) return 1;
  SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Yes; });

  auto window = CreateMainWindow();
  window->show();
  window->listTabs->setCurrentWidget(window->seriesTab);
  QTest::qWait(1000);  // the engine's start and the movie list are not part of the figure
  BrowserControl& display = *window->displayBrowser;

  const Road roads[] = {
      {"packed host to form host (quiet-town 7/1, mirror 2: FreeForm3)", "/episode/quiet-town/7/1", 1},
      {"form host to packed host (harbour-nights 1/1, mirror 3: PackedPage)", "/episode/harbour-nights/1/1", 2},
  };
  const double floorMs = kPlayerPageWaitsMs + kLoadPanelIntervalMs;
  std::printf("runs: %d per road, after one warm-up (demo sites in-process, offscreen)\n", runs);
  for (const Road& road : roads) {
    std::vector<double> total;
    for (int i = 0; i <= runs; ++i) {
      window->topSeriesListButton->click();
      if (!WaitUntil([&] { return !Script(display, "document.querySelector('a.tt') ? 'y' : ''").empty(); },
                     20000)) {
        std::fprintf(stderr, "%s: the listing did not open\n", road.name);
        return 1;
      }
      QTest::qWait(600);
      Script(display,
             std::string("document.querySelector('a[href$=\"") + road.episodePath + "\"]').click(); 'ok'");
      if (bench::FirstFrameEpochMs(display, 20).empty()) {
        std::fprintf(stderr, "%s, run %d: mirror 1 did not play\n", road.name, i);
        continue;
      }
      QTest::qWait(kWatchedMs);
      // The old video plays on until the new page replaces it: wait for the
      // new page before asking for its first frame. An answer in hand plays
      // before the choice's handler has even returned.
      const std::string oldVideo = window->nowPlaying.CurrentVideoAddress;
      const double start = NowEpochMs();
      window->topSeriesMirrorCombo->setCurrentIndex(road.chosen);
      emit window->topSeriesMirrorCombo->activated(road.chosen);
      if (!WaitUntil([&] { return window->nowPlaying.CurrentVideoAddress != oldVideo; }, 30000)) {
        std::fprintf(stderr, "%s, run %d: the chosen mirror was not resolved\n", road.name, i);
        continue;
      }
      // The page may resume the episode where mirror 1 was, so the video's
      // own clock says nothing of when it started: its first "playing"
      // event does. It comes only once the cover lifts, long after this.
      // Only the new page's video counts (the old one may still be shown);
      // the demo's addresses need no escaping in a script string.
      const std::string listen =
          "(function () { var v = document.querySelector('#container_wrapper video');"
          " if (!v || v.src !== '" + window->nowPlaying.CurrentVideoAddress + "') return '';"
          " if (!window.benchListening) { window.benchListening = true;"
          "  v.addEventListener('playing', function () {"
          "   if (!window.benchPlaying) window.benchPlaying = performance.timeOrigin + performance.now(); }); }"
          " return window.benchPlaying ? String(window.benchPlaying) : ''; })()";
      std::string firstFrame;
      WaitUntil([&] { return !(firstFrame = Script(display, listen)).empty(); }, 20000);
      if (firstFrame.empty()) {
        std::fprintf(stderr, "%s, run %d: the chosen mirror did not play\n", road.name, i);
        continue;
      }
      if (i > 0) total.push_back(std::stod(firstFrame) - start);
      window->StopByUser();
      QTest::qWait(300);
    }
    if (total.empty()) return 1;
    std::printf("%s:\n", road.name);
    std::printf("  choice to first video frame: median %5.0f ms = %5.0f ms of fixed waits + %5.0f ms\n",
                Median(total), floorMs, Median(total) - floorMs);
  }
  window.reset();
  SetMessageBoxAnswer({});
  return 0;
}
