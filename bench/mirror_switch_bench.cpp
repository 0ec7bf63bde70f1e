// Switching mirrors against the demo sites, in one process with the real
// main window: an episode of the major series listing plays its mirror 1;
// a few seconds into it the user chooses another mirror and answers Yes to
// the question (answered here in advance). Measured from the choice to the
// player page's navigation (the resolving, which has no fixed wait) and to
// the chosen video's first frame, beside the fixed wait that contains: the
// cover, which lifts 6 s after the page loaded (the player page's own 550 ms
// pass under it). Medians per road.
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
#include "demo/file_host_sites.h"
#include "net/sites.h"
#include "platform/qt/road_waits.h"
#include "series/mirror_road.h"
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
  const char* episodePath;  // on the top-series site; none: kEngineMirrors
  int chosen;               // the combo entry chosen while mirror 1 plays
};

// A form host, then a host whose script only the script engine unpacks
// (no demo episode has one): filled into the combo as an episode would.
std::vector<std::string> EngineMirrors() {
  const std::string packed = demo::DemoMirrorAddress(Sites(), "PackedPage", "demo02");
  return {demo::DemoMirrorAddress(Sites(), "FreeForm1", "demo01"),
          packed.substr(0, packed.rfind('/')) + "/other/demo02"};
}

// What the user watches of mirror 1 before choosing another.
constexpr int kWatchedMs = 3000;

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
  // The player page's navigation: the choice's resolving ends there.
  double navigatedAt = 0;
  auto rules = display.OnBeforeNavigate2;
  display.OnBeforeNavigate2 = [&](const std::string& address, bool& cancel) {
    if (navigatedAt == 0 && address.find("buffertv") != std::string::npos) navigatedAt = NowEpochMs();
    if (rules) rules(address, cancel);
  };

  const Road roads[] = {
      {"packed host to form host (quiet-town 7/1, mirror 2: FreeForm3)", "/episode/quiet-town/7/1", 1},
      {"form host to packed host (harbour-nights 1/1, mirror 3: PackedPage)", "/episode/harbour-nights/1/1", 2},
      {"form host to a script only the engine unpacks (mirror 2)", nullptr, 1},
  };
  // The player page's own waits run while the cover is up: the cover alone
  // is the floor from the page's navigation to its first frame.
  const double floorMs = kLoadPanelIntervalMs;
  std::printf("runs: %d per road, after one warm-up (demo sites in-process, offscreen)\n", runs);
  for (const Road& road : roads) {
    std::vector<double> total, toPage;
    for (int i = 0; i <= runs; ++i) {
      if (road.episodePath) {
        window->topSeriesListButton->click();
        if (!WaitUntil([&] { return !Script(display, "document.querySelector('a.tt') ? 'y' : ''").empty(); },
                       20000)) {
          std::fprintf(stderr, "%s: the listing did not open\n", road.name);
          return 1;
        }
        QTest::qWait(600);
        Script(display,
               std::string("document.querySelector('a[href$=\"") + road.episodePath + "\"]').click(); 'ok'");
      } else {
        const std::vector<std::string> mirrors = EngineMirrors();
        window->mirrorRoad->SetAddresses(mirrors);
        window->topSeriesMirrorCombo->clear();
        for (size_t m = 0; m < mirrors.size(); ++m)
          window->topSeriesMirrorCombo->addItem(QString("Mirror %1").arg(m + 1));
        window->topSeriesMirrorCombo->setEnabled(true);
        window->topSeriesMirrorCombo->setCurrentIndex(0);
        StartRoad(window->mirrorRoad->PlayChosen(SeriesGroup::TopSeries, window->BeginDisplayLoad()));
      }
      if (bench::FirstFrameEpochMs(display, 20).empty()) {
        std::fprintf(stderr, "%s, run %d: mirror 1 did not play\n", road.name, i);
        continue;
      }
      QTest::qWait(kWatchedMs);
      // The old video plays on until the new page replaces it: wait for the
      // new page before asking for its first frame. An answer in hand plays
      // before the choice's handler has even returned.
      const std::string oldVideo = window->nowPlaying.CurrentVideoAddress;
      navigatedAt = 0;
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
      if (i > 0) {
        total.push_back(std::stod(firstFrame) - start);
        toPage.push_back(navigatedAt - start);
      }
      window->StopByUser();
      QTest::qWait(300);
    }
    if (total.empty()) return 1;
    std::printf("%s:\n", road.name);
    std::printf("  choice to player page (resolving): median %5.0f ms (no fixed wait)\n", Median(toPage));
    std::printf("  choice to first video frame:       median %5.0f ms = %5.0f ms of fixed waits (the cover) + %5.0f ms\n",
                Median(total), floorMs, Median(total) - floorMs);
  }
  display.OnBeforeNavigate2 = rules;
  window.reset();
  SetMessageBoxAnswer({});
  return 0;
}
