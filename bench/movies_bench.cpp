// The movie road against the demo sites, in one process with the real main
// window: start-up to the movie list filled, double click to the first video
// frame ready under the cover, and the cover lifting (by the window's own
// timer) to the video playing. Medians, with the program's fixed waits
// subtracted; beside them the floor of a bare web engine view showing the same
// player page.
// Usage: movies_bench [runs]
#include <QTest>
#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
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
#include "player/player_page.h"
#include "support/await_road.h"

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

// When the watched widget was last hidden, in NowEpochMs terms.
class HideClock : public QObject {
 public:
  double hiddenAt = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::HideToParent) hiddenAt = NowEpochMs();
    return false;
  }
};

// The bare engine's answer to script (empty when it gave none in time).
std::string RunInBareView(QWebEnginePage& page, const std::string& script) {
  bool answered = false;
  QString value;
  page.runJavaScript(QString::fromStdString(script), [&](const QVariant& v) {
    value = v.toString();
    answered = true;
  });
  WaitUntil([&] { return answered; }, 5000);
  return value.toStdString();
}

struct BareFigures {
  double navigationToReady = -1;  // showing the page text to the first frame ready
  double playToPlaying = -1;      // play() on the ready video to its clock running
};

// A bare view's figures for the player page text, in ms; negative when the
// video never got there.
BareFigures BareFloor(QWebEngineView& bare, const std::string& page) {
  BareFigures figures;
  const std::string ready =
      "(function () { var v = document.querySelector('#container_wrapper video');"
      " return v && v.readyState >= 2 ? String(performance.timeOrigin + performance.now()) : ''; })()";
  const double start = NowEpochMs();
  bare.page()->setContent(QByteArray::fromStdString(page), QStringLiteral("text/html;charset=UTF-8"),
                          QUrl(QString::fromStdString(BufferFileAddress(kMovieBufferName))));
  std::string at;
  for (int waited = 0; waited < 15000 && at.empty(); waited += 2) {
    at = RunInBareView(*bare.page(), ready);
    if (at.empty()) QTest::qWait(2);
  }
  if (!at.empty()) {
    figures.navigationToReady = std::stod(at) - start;
    QTest::qWait(500);
    const std::string played = RunInBareView(
        *bare.page(), "(function () { var v = document.querySelector('#container_wrapper video');"
                      " v.play(); return String(performance.timeOrigin + performance.now()); })()");
    std::string frame;
    for (int waited = 0; waited < 15000 && frame.empty(); waited += 5) {
      frame = RunInBareView(*bare.page(), bench::FirstFrameProbeScript());
      if (frame.empty()) QTest::qWait(5);
    }
    if (!frame.empty()) figures.playToPlaying = std::stod(frame) - std::stod(played);
  }
  bare.setHtml(QStringLiteral("<html></html>"));
  return figures;
}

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
  // When the display's engine page last started a load (the player page's,
  // once the video is ready).
  double pageLoadStarted = 0;
  QObject::connect(window->displayBrowser->findChild<QWebEngineView*>()->page(), &QWebEnginePage::loadStarted,
                   [&] { pageLoadStarted = NowEpochMs(); });
  HideClock coverClock;
  window->coverPanel->installEventFilter(&coverClock);
  // The floor: a bare view, with only the settings a local page playing a web
  // video needs, beside the window.
  QWebEngineView bare;
  bare.settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  bare.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  bare.resize(640, 480);
  bare.show();
  bare.setHtml(QStringLiteral("<html></html>"));
  QTest::qWait(1000);
  const char* titles[] = {"River", "Tom Bud 70", "Harbour Lights", "Lighthouse at Night"};
  std::vector<double> toReady, toNavigation, navigationToReady, bareToReady, releaseToFrame, barePlayToPlaying;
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
    const double navigated = pageLoadStarted;
    toNavigation.push_back(navigated - start - kPlayFixedWaitMs);
    navigationToReady.push_back(std::stod(ready) - navigated);
    const std::string file = testsupport::RunScriptNow(
        *window->displayBrowser, "document.querySelector('#container_wrapper video').src");
    const std::string image = testsupport::RunScriptNow(
        *window->displayBrowser, "document.querySelector('#container_wrapper video').poster");
    // The window's timer lifts the cover.
    coverClock.hiddenAt = 0;
    if (!WaitUntil([&] { return coverClock.hiddenAt > 0; }, 15000)) {
      std::fprintf(stderr, "run %d: the cover did not lift\n", i);
      continue;
    }
    const std::string firstFrame = bench::FirstFrameEpochMs(*window->displayBrowser, 5);
    if (!firstFrame.empty()) releaseToFrame.push_back(std::stod(firstFrame) - coverClock.hiddenAt);
    window->StopByUser();
    QTest::qWait(300);
    // The page text without autostart: the bare view has no cover to wait for.
    std::string page = MoviePlayerPageText(file, image, "");
    page.replace(page.find(player_page::kAutostart), player_page::kAutostart.size(), "");
    const BareFigures floor = BareFloor(bare, page);
    if (floor.navigationToReady >= 0) bareToReady.push_back(floor.navigationToReady);
    if (floor.playToPlaying >= 0) barePlayToPlaying.push_back(floor.playToPlaying);
    QTest::qWait(300);
  }
  window.reset();
  if (toList.empty() || toReady.empty() || releaseToFrame.empty() || bareToReady.empty() ||
      barePlayToPlaying.empty())
    return 1;
  std::printf("runs: %d (demo sites in-process)\n", runs);
  std::printf("start to list filled, first window (engine start): %.0f ms beyond the 250 ms timer\n",
              coldList);
  std::printf("start to list filled, later windows (median):      %.0f ms beyond the 250 ms timer\n",
              Median(toList));
  std::printf("double click to first frame ready (median):        %.0f ms beyond the 80 ms blank-page wait\n",
              Median(toReady));
  std::printf("  of which double click to player page navigation: %.0f ms beyond the 80 ms wait\n",
              Median(toNavigation));
  std::printf("  of which navigation to first frame ready:        %.0f ms\n", Median(navigationToReady));
  std::printf("  floor: a bare engine, same page, to frame ready: %.0f ms\n", Median(bareToReady));
  std::printf("cover lifted to video playing (median):            %.0f ms\n", Median(releaseToFrame));
  std::printf("  floor: a bare engine, play() to video playing:   %.0f ms\n", Median(barePlayToPlaying));
  return 0;
}
