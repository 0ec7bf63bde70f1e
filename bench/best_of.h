#pragma once

#include <algorithm>
#include <chrono>

namespace flickvane::bench {

// The fastest of runs calls of f, in milliseconds: the figure least
// disturbed by the rest of a busy machine.
template <typename F>
double BestMs(F f, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace flickvane::bench
