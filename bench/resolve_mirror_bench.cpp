// ResolveMirror against the demo file hosts: a form host (one post) and a
// packed host (one page plus the script run in the real eval browser).
// Prints the median of several runs as the time above the road's fixed
// waits (none for the form host, 500 + 250 ms for a packed script).
#include <QTest>
#include <future>
#include <QApplication>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "demo/demo_sites.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "series/eval_script_runner.h"
#include "series/file_host_resolvers.h"

int main(int argc, char** argv) {
  using namespace flickvane;
  PrepareQtEnvironment();
  QApplication app(argc, argv);
  const std::string home = "/tmp/flickvane-resolve-bench-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(home);
  qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home));
  demo::DemoSites demo;
  const int port = demo.Start(0);
  if (port <= 0) return 1;
  UseSites(demo.Sites());
  BrowserControl browser(BrowserKind::Eval);
  EvalScriptRunner runner(browser, CancelToken());
  // As the window resolves: on a worker thread while this thread runs the
  // event loop (and the packed scripts).
  const auto resolve = [&runner](const std::string& mirror) {
    auto resolving = std::async(std::launch::async, [&] { return ResolveMirror(mirror, HttpFetcher(), runner, Sites()); });
    while (resolving.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(1);
    return resolving.get();
  };
  const std::string p = std::to_string(port);
  struct Road {
    const char* name;
    std::string mirror;
    double fixedWaitsMs;
  };
  const int runs = 7;
  for (const Road& road : {Road{"form host (FreeForm1)", "http://freeform1.localhost:" + p + "/demo01", 0},
                           Road{"packed host (PackedPage)", "http://packedpage.localhost:" + p + "/demo02", 750}}) {
    resolve(road.mirror);  // warm-up: engine start, connections
    std::vector<double> above;
    for (int i = 0; i < runs; ++i) {
      const double start = bench::NowEpochMs();
      const std::string file = resolve(road.mirror);
      if (file.empty()) {
        std::fprintf(stderr, "%s: no file\n", road.name);
        return 1;
      }
      above.push_back(bench::NowEpochMs() - start - road.fixedWaitsMs);
    }
    std::printf("ResolveMirror %-26s median %.1f ms above %.0f ms of fixed waits (%d runs)\n", road.name,
                bench::Median(above), road.fixedWaitsMs, runs);
  }
  demo.Stop();
  std::filesystem::remove_all(home);
  return 0;
}
