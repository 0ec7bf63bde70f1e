// Time from ShowPlayerPage to the first video frame on screen, with the
// sample media served by the demo sites, beside its floor: a bare web engine
// view showing the same page text with the same player script. ShowPlayerPage
// itself waits 550 ms after its navigation; the first frame does not wait for
// that, so both figures count from the navigation.
// Usage: player_first_frame_bench [runs]
#include <QTest>
#include <QApplication>
#include <QFile>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/data_folders.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "support/await_road.h"

namespace fs = std::filesystem;
using namespace flickvane;
using bench::Median;
using bench::NowEpochMs;

namespace {

// The bare engine's answer to the first-frame probe (empty while it has none).
std::string RunInBareView(QWebEnginePage& page, const std::string& script) {
  bool answered = false;
  QString value;
  page.runJavaScript(QString::fromStdString(script), [&](const QVariant& v) {
    value = v.toString();
    answered = true;
  });
  for (int waited = 0; !answered && waited < 5000; waited += 1) QTest::qWait(1);
  return value.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 9;

  const fs::path home = fs::temp_directory_path() / ("flickvane-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  setenv("FLICKVANE_HOME", (home.string() + "/").c_str(), 1);

  const std::string binFolder = fs::read_symlink("/proc/self/exe").parent_path().string() + "/../bin/";
  demo::DemoSites demo({.mediaFolder = binFolder + "demo-media",
                        .playerScriptFile = binFolder + "player/jwplayer.js",
                        .hostileRules = {}});
  if (demo.Start(0) < 0) return 1;
  SiteConfig sites = demo.Sites();
  sites.PlayerScriptURL = "file://" + binFolder + "player/jwplayer.js";
  UseSites(sites);
  const std::string base = sites.VideoNetworkURL;

  // Our display browser, as the window sets it up for player pages.
  BrowserControl browser(BrowserKind::Display);
  browser.SetLocalFiles(PlayerPageLocalFiles());
  browser.resize(800, 600);
  browser.show();
  browser.Navigate("about:blank");

  // The floor: a bare view with only the settings a local page playing a
  // web video needs.
  QWebEngineView bare;
  bare.settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  bare.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  bare.resize(800, 600);
  bare.move(820, 0);
  bare.show();
  bare.setHtml(QStringLiteral("<html></html>"));
  QTest::qWait(1500);  // the engine's start-up is not part of the figure

  const std::string probe = bench::FirstFrameProbeScript();
  std::vector<double> toFrame, toReturn, bareToFrame;
  for (int i = 0; i < runs; ++i) {
    const std::string video = base + "/media/" + (i % 2 ? "harbour.mp4" : "meadow.webm");
    WriteMoviePlayerPage(video, base + "/images/meadow.jpg", "");

    // The bare engine first, while the buffer file is there to read.
    QFile page(QString::fromStdString(DataPath(DataKind::Runtime, kMovieBufferName)));
    if (!page.open(QIODevice::ReadOnly)) return 1;
    const QByteArray text = page.readAll();
    const double bareStart = NowEpochMs();
    bare.page()->setContent(text, QStringLiteral("text/html;charset=UTF-8"),
                            QUrl::fromLocalFile(page.fileName()));
    std::string bareFrame;
    for (int waited = 0; waited < 15000 && bareFrame.empty(); waited += 2) {
      bareFrame = RunInBareView(*bare.page(), probe);
      if (bareFrame.empty()) QTest::qWait(2);
    }
    bare.setHtml(QStringLiteral("<html></html>"));
    if (bareFrame.empty()) {
      std::fprintf(stderr, "run %d: the bare engine did not play the video\n", i);
      continue;
    }
    QTest::qWait(300);

    const double start = NowEpochMs();
    testsupport::Await(ShowPlayerPage(browser, "bufferm", CancelToken()));
    toReturn.push_back(NowEpochMs() - start);
    const std::string firstFrame = bench::FirstFrameEpochMs(browser, 1);
    browser.Navigate("about:blank");
    if (firstFrame.empty()) {
      std::fprintf(stderr, "run %d: the video did not play\n", i);
      continue;
    }
    toFrame.push_back(std::stod(firstFrame) - start);
    bareToFrame.push_back(std::stod(bareFrame) - bareStart);
    QTest::qWait(300);
  }
  demo.Stop();
  fs::remove_all(home);
  if (toFrame.empty()) return 1;
  const double frame = Median(toFrame), floor = Median(bareToFrame);
  std::printf("runs: %zu (medians)\n", toFrame.size());
  std::printf("ShowPlayerPage returns after:            %.0f ms (its fixed waits are 550 ms)\n", Median(toReturn));
  std::printf("navigation to first frame, ShowPlayerPage: %.0f ms\n", frame);
  std::printf("navigation to first frame, bare engine:    %.0f ms (the floor, same page and script)\n", floor);
  std::printf("first frame beyond the floor:              %+.0f ms\n", frame - floor);
  return 0;
}
