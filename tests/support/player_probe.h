#pragma once

#include <QTest>
#include <functional>
#include <string>

namespace testsupport {

// Runs Qt events in 20 ms steps until done() holds or ms have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    QTest::qWait(20);
  }
  return done();
}

// A script giving expression on the player's video element v as text ("" when
// the page has no player).
inline std::string VideoScript(const std::string& expression) {
  return "(function () { var v = document.querySelector('#container_wrapper video');"
         " return v ? String(" +
         expression + ") : ''; })()";
}

// Whether the video gets past 0.3 s within ms; video(expression) reads the
// element the way the caller's browser answers (VideoScript run there).
inline bool Plays(const std::function<std::string(const std::string&)>& video, int ms = 20000) {
  return WaitFor(
      [&] {
        const std::string t = video("v.currentTime");
        return !t.empty() && std::stod(t) > 0.3;
      },
      ms);
}

}  // namespace testsupport
