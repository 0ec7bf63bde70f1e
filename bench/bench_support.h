#pragma once

#include <QTest>
#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "platform/qt/browser_control.h"
#include "support/await_road.h"

namespace flickvane::bench {

// Wall-clock milliseconds since the epoch: the page's performance clock
// (timeOrigin + now) counts on the same scale.
inline double NowEpochMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The page's answer: the first frame's epoch time once the video is playing.
inline std::string FirstFrameProbeScript() {
  return "(function () { var v = document.querySelector('#container_wrapper video');"
         " if (!v || v.currentTime < 0.2 || v.paused) return '';"
         " return String(performance.timeOrigin + performance.now() - v.currentTime * 1000); })()";
}

// When the player's first video frame was shown, in NowEpochMs terms, or ""
// if the video was not playing after 3000 asks. Once playing, the first frame
// was shown currentTime seconds ago. Asks the page every pollMs; a page that
// does not answer (it is still changing) counts as not playing yet.
inline std::string FirstFrameEpochMs(BrowserControl& browser, int pollMs) {
  std::string firstFrame;
  for (int waited = 0; waited < 15000 && firstFrame.empty(); waited += 5) {
    try {
      firstFrame = testsupport::RunScriptNow(browser, FirstFrameProbeScript());
    } catch (const std::exception&) {
    }
    if (firstFrame.empty()) QTest::qWait(pollMs);
  }
  return firstFrame;
}

// When the player's video had its first frame decoded and ready, as epoch
// milliseconds (polled every pollMs); empty when it did not within 15 s. A
// video held under the window's cover reaches this without playing.
inline std::string VideoReadyEpochMs(BrowserControl& browser, int pollMs) {
  std::string ready;
  for (int waited = 0; waited < 15000 && ready.empty(); waited += pollMs) {
    try {
      ready = testsupport::RunScriptNow(browser, 
          "(function () { var v = document.querySelector('#container_wrapper video');"
          " if (!v || v.readyState < 2) return '';"
          " return String(performance.timeOrigin + performance.now()); })()");
    } catch (const std::exception&) {
    }
    if (ready.empty()) QTest::qWait(pollMs);
  }
  return ready;
}

}  // namespace flickvane::bench
