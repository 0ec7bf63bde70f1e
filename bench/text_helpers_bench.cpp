// Throughput of the text helpers on large pages, and how Explode grows
// from a 10 MB to a 20 MB page (linear growth gives a ratio near 2).

#include <benchmark/benchmark.h>

#include "best_of.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "net/text_helpers.h"

namespace {

// The fastest of 15 runs, in seconds.
template <typename F>
double BestSeconds(F f) {
  return flickvane::bench::BestMs(f, 15) / 1000;
}

// A listing page of about mb megabytes with the player settings at the end,
// so ExtractBetween has to search all of it.
std::string MakePage(size_t mb) {
  std::string page;
  page.reserve(mb << 20);
  for (int i = 0; page.size() < (mb << 20); ++i)
    page += "<div class=\"item\"><a href=\"/video/" + std::to_string(i) + "\">Title " + std::to_string(i) +
            "</a></div>\n";
  page += "jwplayer(\"container\").setup({file: \"http://host/v.mp4\", image: \"p.jpg\"});";
  return page;
}

const std::string& Page(size_t mb) {
  static std::string p10 = MakePage(10), p20 = MakePage(20);
  return mb == 10 ? p10 : p20;
}

void BM_ExtractBetween(benchmark::State& state) {
  const std::string& page = Page(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(flickvane::ExtractBetween(page, "file: \"", "\""));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ExtractBetween)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Explode(benchmark::State& state) {
  const std::string& page = Page(size_t(state.range(0)));
  flickvane::TExplodeArray pieces;
  for (auto _ : state) benchmark::DoNotOptimize(flickvane::Explode("</div>\n", page, pieces));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_Explode)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Best of several runs: the machine is shared, and the least disturbed run
// shows the cost of the code itself.

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Each run fills a fresh list and frees it after the clock stops, so no run
  // pays for freeing another's pieces; the sizes take turns.
  auto timeExplode = [](const std::string& page) {
    flickvane::TExplodeArray fresh;
    auto t0 = std::chrono::steady_clock::now();
    flickvane::Explode("</div>\n", page, fresh);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  double explode10 = 1e9, explode20 = 1e9;
  for (int round = 0; round < 15; ++round) {
    explode10 = std::min(explode10, timeExplode(Page(10)));
    explode20 = std::min(explode20, timeExplode(Page(20)));
  }
  flickvane::TExplodeArray pieces;
  flickvane::Explode("</div>\n", Page(20), pieces);
  const double extract10 =
      BestSeconds([&] { benchmark::DoNotOptimize(flickvane::ExtractBetween(Page(10), "file: \"", "\"")); });
  const double mb10 = double(Page(10).size()) / (1 << 20);
  std::printf("\nExtractBetween 10 MB page: %.0f MB/s (target >= 1024)\n", mb10 / extract10);
  std::printf("Explode 10 MB page: %.0f MB/s, %zu pieces at 20 MB\n", mb10 / explode10, pieces.size());
  std::printf("Explode time 20 MB / 10 MB: %.2f (target <= 2.2)\n", explode20 / explode10);
  return 0;
}
