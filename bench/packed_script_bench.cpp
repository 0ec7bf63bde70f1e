// Unpacking the common packer without a script engine: a typical 20 kB
// packed player script and a 1 MB one, each beside a floor of the least any
// reader pays (copying the script and looking at every byte once). The ratio
// to the floor and the growth from 1 MB to 2 MB show the work stays linear.
// A whole packed resolution against the demo host, pure path beside the
// script engine, is in resolve_mirror_bench.
#include <benchmark/benchmark.h>

#include "best_of.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "demo/packer.h"
#include "series/packed_script.h"

namespace {

using flickvane::bench::BestMs;

// A host's player script: set-up, handlers, helpers with names of their own,
// grown until its packed form has at least size bytes.
std::string PackedOfSize(size_t size, unsigned base) {
  std::string source;
  std::string packed;
  size_t wanted = size;
  for (int i = 0; packed.size() < size;) {
    for (; source.size() < wanted; ++i) {
      const std::string n = std::to_string(i);
      source += "function load_" + n + "(el,opts){var src=el.getAttribute(\"data-src-" +
                std::to_string(i % 50) + "\");if(!src||opts.muted_" + n +
                "){return false}jwplayer(\"vplayer" + std::to_string(i % 7) +
                "\").setup({sources:[{file:\"http://cdn" + std::to_string(i % 9) + ".example.net/v/x" + n +
                "k7/video.mp4?st=Q" + n + "\",label:\"480p\"}],image:\"http://cdn.example.net/i/" + n +
                ".jpg\",width:640,height:360,autostart:false});$(\"#views_" + n +
                "\").html(opts.count+1);return true}\n";
    }
    packed = flickvane::demo::PackScriptWith(source, {.base = base});
    wanted = source.size() + source.size() / 10;
  }
  return packed;
}

const std::string& Script(size_t size) {
  static const std::string s20k = PackedOfSize(20 << 10, 62), s1m = PackedOfSize(1 << 20, 62),
                           s2m = PackedOfSize(2 << 20, 62);
  return size == (20 << 10) ? s20k : size == (1 << 20) ? s1m : s2m;
}

void BM_Unpack(benchmark::State& state) {
  const std::string& script = Script(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(flickvane::UnpackPackedScript(script));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(script.size()));
}
BENCHMARK(BM_Unpack)->Arg(20 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The floor: the script copied and every byte looked at once.
size_t CopyAndScan(const std::string& script) {
  std::string copy = script;
  return size_t(std::count_if(copy.begin(), copy.end(), [](char c) { return c == '|' || c == '\''; }));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n");
  double oneMb = 0;
  for (const size_t size : {size_t(20) << 10, size_t(1) << 20, size_t(2) << 20}) {
    const std::string& script = Script(size);
    if (!flickvane::UnpackPackedScript(script)) {
      std::fprintf(stderr, "the %zu-byte script did not unpack\n", script.size());
      return 1;
    }
    const int runs = size > (64 << 10) ? 15 : 200;
    const double unpack =
        BestMs([&] { benchmark::DoNotOptimize(flickvane::UnpackPackedScript(script)); }, runs);
    const double floor = BestMs([&] { benchmark::DoNotOptimize(CopyAndScan(script)); }, runs);
    std::printf("Unpack %7.1f kB packed script: %8.3f ms, floor (copy + scan) %6.3f ms, ratio %5.1f\n",
                double(script.size()) / 1024, unpack, floor, unpack / floor);
    if (size == (size_t(1) << 20)) oneMb = unpack;
    if (size == (size_t(2) << 20))
      std::printf("Unpack time 2 MB / 1 MB: %.2f (linear work gives about 2)\n", unpack / oneMb);
  }
  std::printf("A packed resolution on the pure path should take under 10 ms; see resolve_mirror_bench.\n");
  return 0;
}
