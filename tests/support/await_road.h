#pragma once

#include <QTest>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string>

#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "platform/task.h"
#include "support/await_road.h"

namespace testsupport {

// A test may run the event loop while it waits; the program never does.
// Await runs task on the event loop until it has ended, and gives its value
// or throws its exception (std::runtime_error when it has not ended in ms).
template <typename T>
struct AwaitState {
  bool done = false;
  std::optional<T> value;
  std::exception_ptr error;
};

template <typename T, typename TaskType>
QCoro::Task<> DriveToEnd(TaskType task, std::shared_ptr<AwaitState<T>> state) {
  try {
    state->value.emplace(co_await std::move(task));
  } catch (...) {
    state->error = std::current_exception();
  }
  state->done = true;
}

template <typename T, typename TaskType>
T AwaitAny(TaskType task, int ms) {
  auto state = std::make_shared<AwaitState<T>>();
  DriveToEnd<T>(std::move(task), state);
  for (int waited = 0; !state->done && waited < ms; waited += 5) QTest::qWait(5);
  if (!state->done) throw std::runtime_error("the task did not end in time");
  if (state->error) std::rethrow_exception(state->error);
  return std::move(*state->value);
}

template <typename T>
T Await(flickvane::Task<T> task, int ms = 20000) {
  return AwaitAny<T>(std::move(task), ms);
}

template <typename T>
T Await(QCoro::Task<T> task, int ms = 20000) {
  return AwaitAny<T>(std::move(task), ms);
}

inline void Await(flickvane::Task<> task, int ms = 20000) {
  Await(
      [](flickvane::Task<> inner) -> flickvane::Task<bool> {
        co_await std::move(inner);
        co_return true;
      }(std::move(task)),
      ms);
}

// Runs the event loop until every road has ended (their fetches, waits and
// the pages they show); false when some still run after ms.
inline bool WaitForRoads(int ms = 30000) {
  return QTest::qWaitFor([] { return flickvane::RunningRoads() == 0; }, ms);
}

// The value of script in browser's page, as text.
inline std::string RunScriptNow(flickvane::BrowserControl& browser, const std::string& script,
                                int timeoutMs = flickvane::BrowserControl::kScriptTimeoutMs) {
  return Await(browser.RunScript(script, timeoutMs), timeoutMs + 5000);
}

}  // namespace testsupport
