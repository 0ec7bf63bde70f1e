// Album parser throughput on answers of 10 000 and 20 000 entries; the ratio
// of the two shows whether the work grows linearly with the answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "catalogue/movie_list.h"

namespace {

// The same group string goes into every entry's first field and is also passed to ParseMovieAlbum,
// so the entries carry the group the parser is asked for.
const std::string kGroup = "-36346468";

std::string Album(int entries) {
  // The answer is a header of fields separated by "<!>", followed by an object whose "all" array
  // holds one bracketed entry per movie.
  std::string answer = "<!--31337<!>al_video.php<!>0<!>{\"all\":[";
  for (int i = 1; i <= entries; ++i) {
    if (i > 1) answer += ",";
    // Entry i carries id 456239000 + i (i = 1 gives 456239001) and its number again in the image
    // address, the title and the last field. An entry grows only by the digits of i, so the
    // answer's size stays nearly proportional to entries.
    answer += "[" + kGroup + "," + std::to_string(456239000 + i) + ",'https://img.videonet.test/u" +
              std::to_string(i) + "/video/l_" + std::to_string(i) + ".jpg','Movie &quot;" +
              std::to_string(i) + "&quot; (2011) HD',5400,'',0,0,0,'',7,\"" + std::to_string(i) + "\"]";
  }
  return answer + "],\"count\":" + std::to_string(entries) + "}";
}

void BM_ParseAlbum(benchmark::State& state) {
  const std::string answer = Album(int(state.range(0)));
  for (auto _ : state) {
    auto entries = flickvane::ParseMovieAlbum(answer, kGroup, "http://m.videonet.test");
    benchmark::DoNotOptimize(entries);
  }
  // Reporting the answer's size per iteration turns the time into throughput, so the three sizes
  // can be compared directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answer.size()));
  state.counters["answer_MB"] = double(answer.size()) / (1 << 20);
}
BENCHMARK(BM_ParseAlbum)->Arg(10000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Median-free but steady: many runs of each size, timed back to back.
double SecondsPerParse(const std::string& answer, int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    auto entries = flickvane::ParseMovieAlbum(answer, kGroup, "http://m.videonet.test");
    benchmark::DoNotOptimize(entries);
  }
  // The whole elapsed time divided by runs gives the mean seconds per parse.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_GrowthRatio20kOver10k(benchmark::State& state) {
  const std::string small = Album(10000), large = Album(20000);
  double ratio = 0;
  // Each of the three iterations overwrites ratio, so only the last pair of timings is reported. A
  // figure near 2 means the parse grows linearly.
  for (auto _ : state) ratio = SecondsPerParse(large, 50) / SecondsPerParse(small, 50);
  state.counters["ratio"] = ratio;
}
BENCHMARK(BM_GrowthRatio20kOver10k)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
