#pragma once

#include <QMetaObject>
#include <QThreadPool>
#include <qcoro/qcorotask.h>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/cancel_token.h"
#include "platform/page_document.h"

class QObject;

namespace flickvane {

// co_await Sleep(ms, token): resumes on the event loop after ms, or on the
// loop's next turn once token is cancelled. True when the time passed and the
// road is still wanted; a road stops at false and touches nothing after.
class Sleep {
 public:
  Sleep(unsigned ms, CancelToken token) : ms_(ms), token_(std::move(token)) {}
  bool await_ready() const { return token_.Cancelled(); }
  void await_suspend(std::coroutine_handle<> road);
  bool await_resume() const { return !token_.Cancelled(); }

 private:
  unsigned ms_;
  CancelToken token_;
};

// The waits between a road's steps on a page: a Sleep that throws
// RoadCancelled once the road is cancelled.
WaitFunction PageWaits(CancelToken token);

// The pool that runs blocking work (a fetch, a resolver's chain of fetches)
// off the GUI thread; large enough that a worker waiting on the GUI thread
// never starves another road's fetch.
QThreadPool& RoadThreads();

// Resumes road on the GUI thread's event loop, from any thread.
void ResumeOnGuiThread(std::coroutine_handle<> road);

// auto fetch = OffThread(work); co_await fetch: runs work on a worker thread
// while the event loop goes on, and resumes on the GUI thread with its value (or rethrows its
// exception). work must not touch widgets; it stops early by asking its own
// CancelToken (the fetches of net/ do through FetchScope). Keep the awaiter
// in a variable: GCC 12 destroys a temporary awaiter (and the work in it)
// twice when it holds a closure.
template <typename Work>
class OffThread {
 public:
  using Result = std::invoke_result_t<Work&>;
  explicit OffThread(Work work) : work_(std::move(work)) {}

  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> road) {
    RoadThreads().start([this, road] {
      try {
        if constexpr (std::is_void_v<Result>)
          work_();
        else
          result_.emplace(work_());
      } catch (...) {
        error_ = std::current_exception();
      }
      ResumeOnGuiThread(road);
    });
  }
  Result await_resume() {
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<Result>) return std::move(*result_);
  }

 private:
  struct Nothing {};
  Work work_;
  std::conditional_t<std::is_void_v<Result>, std::optional<Nothing>, std::optional<Result>> result_;
  std::exception_ptr error_;
};

// Starts a road: a coroutine that runs on the event loop until its first
// wait and goes on from there. A road that ends by RoadCancelled simply
// ends; any other error is reported in a message box, as an event
// handler's error is.
void StartRoad(QCoro::Task<> road);

// How many roads have started and not yet ended (tests wait for none).
int RunningRoads();

// Runs action on the event loop once every road has ended and none has
// started for quietMs: the program settles there (a movie plays, a list is
// shown) and hands back what its roads freed. An empty action turns it off.
void SetRoadsIdleAction(unsigned quietMs, std::function<void()> action);

}  // namespace flickvane
