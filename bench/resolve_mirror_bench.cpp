// ResolveMirror against the demo file hosts: a form host (one post), packed
// hosts whose common packer the resolver reads itself (one page; the pure
// path), and a host whose other obfuscator runs in the real eval browser (one
// page plus the script run, with its 500 + 250 ms of fixed waits). Prints the
// median of several runs, in all and above the fixed waits.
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
  const std::string packed = "http://packedpage.localhost:" + p;
  for (const Road& road : {Road{"form host (FreeForm1)", "http://freeform1.localhost:" + p + "/demo01", 0},
                           Road{"packed host, pure path", packed + "/demo02", 0},
                           Road{"packed behind a form handler, pure path", packed + "/watch/95/demo02", 0},
                           Road{"other obfuscator, script engine", packed + "/other/demo02", 750}}) {
    resolve(road.mirror);  // warm-up: engine start, connections
    std::vector<double> total;
    for (int i = 0; i < runs; ++i) {
      const double start = bench::NowEpochMs();
      const std::string file = resolve(road.mirror);
      if (file.empty()) {
        std::fprintf(stderr, "%s: no file\n", road.name);
        return 1;
      }
      total.push_back(bench::NowEpochMs() - start);
    }
    const double median = bench::Median(total);
    std::printf("ResolveMirror %-40s median %7.1f ms, %7.1f ms above %3.0f ms of fixed waits (%d runs)\n",
                road.name, median, median - road.fixedWaitsMs, road.fixedWaitsMs, runs);
  }
  demo.Stop();
  std::filesystem::remove_all(home);
  return 0;
}
