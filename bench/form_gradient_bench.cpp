// One full-window gradient erase at 1920 x 1080 with the most shapes the
// painter can be asked for: ColorCount 255 and five colours (four segments).
// It has to stay well under one frame (16 ms); read the median.

#include <benchmark/benchmark.h>

#include "components/lumavex_form_background.h"

namespace {

using flickvane::TLumavex_FormFillStyle;

void PaintFullWindow(benchmark::State& state, TLumavex_FormFillStyle style) {
  flickvane::TLumavex_FormGradient gradient;
  gradient.SetBeginColor(flickvane::clNavy);
  gradient.SetEndColor(flickvane::clYellow);
  gradient.SetColorsInBetween({"clRed", "clWhite", "$00208040"});
  gradient.SetColorCount(255);
  gradient.SetFillStyle(style);
  flickvane::PaintImage window(1920, 1080);
  for (auto _ : state) {
    flickvane::PaintGradient(window, 1920, 1080, gradient, true, flickvane::ClassicPalette());
    benchmark::DoNotOptimize(window.Data());
  }
}

void BM_GradientCircle(benchmark::State& state) { PaintFullWindow(state, TLumavex_FormFillStyle::Circle); }
void BM_GradientSpectral(benchmark::State& state) {
  PaintFullWindow(state, TLumavex_FormFillStyle::Spectral);
}

BENCHMARK(BM_GradientCircle)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_GradientSpectral)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
