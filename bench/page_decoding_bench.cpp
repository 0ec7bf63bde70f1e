// Decoding a 1 MB page that declares no charset (meta pre-scan, UTF-8 check,
// detection, conversion) beside the same page with its charset declared and
// beside two floors: copying the bytes and checking them as UTF-8. The 2 MB
// over 1 MB ratio shows whether the work grows linearly with the page.

#include <benchmark/benchmark.h>

#include "best_of.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "net/charset.h"
#include "net/encoding_detect.h"
#include "net/text_encoding.h"

namespace {

using flickvane::bench::BestMs;
// Each BestMs figure in main keeps the fastest of this many runs.
constexpr int kRuns = 30;

// UTF-8 Cyrillic (U+0410..U+044F) in windows-1251, the rest as it is.
std::string Windows1251(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Lead bytes 0xD0 or 0xD1 are joined with the next byte, and ++i consumes it. For example, "С"
    // is D0 A1: (0x10 << 6) | 0x21 = 0x421, and 0xC0 + 0x11 gives 0xD1. Every other byte is copied
    // unchanged.
    if ((c == 0xD0 || c == 0xD1) && i + 1 < utf8.size()) {
      const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
      out += char(0xC0 + (cp - 0x410));
    } else {
      out += char(c);
    }
  }
  return out;
}

// A listing page of about mb megabytes: markup with a Cyrillic title and
// paragraph per entry, no charset anywhere.
std::string MakePage(size_t mb, bool utf8) {
  // The entry holds Cyrillic text in its attribute, link and paragraph, so detection has non-ASCII
  // bytes to work on throughout the page.
  const std::string entry =
      "<div class=\"item\"><a href=\"/serial/42.html\" title=\"Смотреть онлайн\">Мастер и Маргарита, серия"
      "</a><p>Однажды весною, в час небывало жаркого заката, в Москве, на Патриарших прудах, появились "
      "два гражданина.</p></div>\n";
  const std::string piece = utf8 ? entry : Windows1251(entry);
  std::string page = "<!DOCTYPE html><html><head><title>" +
                     (utf8 ? std::string("Сериалы") : Windows1251("Сериалы")) + "</title></head><body>\n";
  // The loop stops at the first size of at least mb MiB, so the page ends up to one piece over
  // that size. The reserve covers that last append, so the string is not reallocated while it
  // grows.
  page.reserve((mb << 20) + piece.size());
  while (page.size() < (mb << 20)) page += piece;
  return page + "</body></html>";
}

const std::string& Page(size_t mb) {
  // The pages are built once, on first use, and shared by the registered benchmarks and by main.
  // Any mb other than 1 gives the 2 MB page.
  static const std::string p1 = MakePage(1, false), p2 = MakePage(2, false);
  return mb == 1 ? p1 : p2;
}

const std::string& Utf8Page() {
  static const std::string p = MakePage(1, true);
  return p;
}

void BM_DecodeUndeclared(benchmark::State& state) {
  const std::string& page = Page(size_t(state.range(0)));
  // The content type names no charset, so DecodeAnswerBody has to find the encoding from the bytes
  // themselves.
  for (auto _ : state) benchmark::DoNotOptimize(flickvane::DecodeAnswerBody(page, "text/html"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_DecodeUndeclared)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DecodeDeclared(benchmark::State& state) {
  const std::string& page = Page(size_t(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(flickvane::DecodeAnswerBody(page, "text/html; charset=windows-1251"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_DecodeDeclared)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ChooseUndeclared(benchmark::State& state) {
  const std::string& page = Page(size_t(state.range(0)));
  // An empty second argument means no declared charset.
  for (auto _ : state) benchmark::DoNotOptimize(flickvane::ChoosePageEncoding(page, ""));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ChooseUndeclared)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Utf8Check(benchmark::State& state) {
  const std::string& page = Utf8Page();
  for (auto _ : state) benchmark::DoNotOptimize(flickvane::IsValidUtf8(page));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_Utf8Check)->Unit(benchmark::kMicrosecond);

// Best of several runs: the machine is shared, and the least disturbed run
// shows the cost of the code itself.

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  using namespace flickvane;
  const std::string& page = Page(1);
  std::string copy(page.size(), '\0');
  // This is the floor: a plain copy into a buffer allocated beforehand. ClobberMemory keeps the
  // copy from being dropped as unused.
  const double copyMs = BestMs([&] {
    std::memcpy(copy.data(), page.data(), page.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }, kRuns);
  const double utf8Ms = BestMs([&] { benchmark::DoNotOptimize(IsValidUtf8(Utf8Page())); }, kRuns);
  const double chooseUndeclared = BestMs([&] { benchmark::DoNotOptimize(ChoosePageEncoding(page, "")); }, kRuns);
  const double chooseDeclared =
      BestMs([&] { benchmark::DoNotOptimize(ChoosePageEncoding(page, "windows-1251")); }, kRuns);
  // This times detection on its own, over a sample of kPageDetectionSample bytes of the page.
  const double detectOnly =
      BestMs([&] { benchmark::DoNotOptimize(DetectEncoding(page, kPageDetectionSample)); }, kRuns);
  const double undeclared = BestMs([&] { benchmark::DoNotOptimize(DecodeAnswerBody(page, "text/html")); }, kRuns);
  const double declared =
      BestMs([&] { benchmark::DoNotOptimize(DecodeAnswerBody(page, "text/html; charset=windows-1251")); }, kRuns);
  const double utf8Page =
      BestMs([&] { benchmark::DoNotOptimize(DecodeAnswerBody(Utf8Page(), "text/html")); }, kRuns);
  const double undeclared2 =
      BestMs([&] { benchmark::DoNotOptimize(DecodeAnswerBody(Page(2), "text/html")); }, kRuns);

  const double mb = double(page.size()) / (1 << 20);
  std::printf("\n1 MB windows-1251 page (%.2f MB), best of 30 runs:\n", mb);
  std::printf("  floor: memcpy %.3f ms, UTF-8 check of a 1 MB UTF-8 page %.3f ms\n", copyMs, utf8Ms);
  std::printf("  choosing the encoding, undeclared: %.3f ms (%.1fx the UTF-8 check)\n", chooseUndeclared,
              chooseUndeclared / utf8Ms);
  std::printf("  choosing the encoding, declared:   %.3f ms\n", chooseDeclared);
  std::printf("  detection alone (sample + uchardet): %.3f ms (target <= 1 ms)\n", detectOnly);
  // Subtracting the declared decode from the undeclared one leaves the time spent finding the
  // encoding.
  std::printf("  whole decode, undeclared: %.3f ms; declared: %.3f ms; cost of finding out: %.3f ms\n",
              undeclared, declared, undeclared - declared);
  std::printf("  whole decode / memcpy: %.1fx undeclared, %.1fx declared\n", undeclared / copyMs,
              declared / copyMs);
  std::printf("  undeclared UTF-8 page (check + copy): %.3f ms (%.1fx memcpy)\n", utf8Page,
              utf8Page / copyMs);
  // The 2 MB decode divided by the 1 MB decode should come out near 2 when the work grows
  // linearly.
  std::printf("  undeclared 2 MB / 1 MB: %.2f (linear is 2)\n", undeclared2 / undeclared);
  return 0;
}
