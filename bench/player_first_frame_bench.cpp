// Time from ShowPlayerPage to the first video frame on screen, with the
// sample media served by the demo sites. ShowPlayerPage itself waits 550 ms; the
// figure that matters is the overhead above that.
#include <QTest>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "support/await_road.h"

namespace fs = std::filesystem;
using namespace flickvane;
using bench::Median;
using bench::NowEpochMs;

int main(int argc, char** argv) {
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 9;

  const fs::path home = fs::temp_directory_path() / ("flickvane-bench-" + std::to_string(::getpid()));
  fs::create_directories(home);
  setenv("FLICKVANE_HOME", home.c_str(), 1);

  const std::string binFolder = fs::read_symlink("/proc/self/exe").parent_path().string() + "/../bin/";
  demo::DemoSites demo({binFolder + "demo-media", binFolder + "player/jwplayer.js"});
  if (demo.Start(0) < 0) return 1;
  SiteConfig sites = demo.Sites();
  sites.PlayerScriptURL = "file://" + binFolder + "player/jwplayer.js";
  UseSites(sites);
  const std::string base = sites.VideoNetworkURL;

  BrowserControl browser(BrowserKind::Display);
  browser.resize(800, 600);
  browser.show();
  browser.Navigate("about:blank");
  QTest::qWait(1000);  // the engine's start-up is not part of the figure

  std::vector<double> toFrame, toReturn;
  for (int i = 0; i < runs; ++i) {
    WriteMoviePlayerPage(base + "/media/" + (i % 2 ? "harbour.mp4" : "meadow.webm"),
                         base + "/images/meadow.jpg", "");
    const double start = NowEpochMs();
    testsupport::Await(ShowPlayerPage(browser, "bufferm", CancelToken()));
    toReturn.push_back(NowEpochMs() - start);
    const std::string firstFrame = bench::FirstFrameEpochMs(browser, 1);
    if (firstFrame.empty()) {
      std::fprintf(stderr, "run %d: the video did not play\n", i);
      continue;
    }
    toFrame.push_back(std::stod(firstFrame) - start);
    browser.Navigate("about:blank");
    QTest::qWait(300);
  }
  demo.Stop();
  fs::remove_all(home);
  if (toFrame.empty()) return 1;
  const double frame = Median(toFrame);
  std::printf("runs: %zu\n", toFrame.size());
  std::printf("ShowPlayerPage returns after: %.0f ms (median; its fixed waits are 550 ms)\n",
              Median(toReturn));
  std::printf("first video frame after:      %.0f ms (median from the start of ShowPlayerPage)\n", frame);
  std::printf("first frame vs. fixed waits:  %+.0f ms\n", frame - 550.0);
  return 0;
}
