#include "platform/qt/road_waits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include "platform/qt/message_box.h"

namespace flickvane {

void Sleep::await_suspend(std::coroutine_handle<> road) {
  // A precise timer: a fixed wait costs its own length, not a multiple of
  // the coarse timer's slack.
  auto* timer = new QTimer();
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  auto cancelId = std::make_shared<int>(0);
  CancelToken token = token_;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, road, token, cancelId] {
    token.Forget(*cancelId);
    timer->deleteLater();
    road.resume();
  });
  // Cancelled: the same timer fires on the loop's next turn, never inside
  // the canceller's own call.
  *cancelId = token_.OnCancel([timer] { timer->start(0); });
  timer->start(static_cast<int>(ms_));
}

namespace {
// Parameters by value: the frame owns them, whoever made the call.
Task<> SleepOrStop(unsigned ms, CancelToken token) {
  const bool wanted = co_await Sleep(ms, token);
  if (!wanted) throw RoadCancelled{};
}
}  // namespace

WaitFunction PageWaits(CancelToken token) {
  return [token](unsigned ms) { return SleepOrStop(ms, token); };
}

QThreadPool& RoadThreads() {
  static QThreadPool pool;
  static const bool sized = [] {
    pool.setMaxThreadCount(16);
    pool.setExpiryTimeout(30000);
    return true;
  }();
  (void)sized;
  return pool;
}

void ResumeOnGuiThread(std::coroutine_handle<> road) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;  // the program is ending; the road is dropped with it
  QMetaObject::invokeMethod(app, [road] { road.resume(); }, Qt::QueuedConnection);
}

namespace {

int g_runningRoads = 0;

struct IdleAction {
  unsigned quietMs = 0;
  std::function<void()> action;
  // Every start and end of a road makes the waits armed before it stale.
  unsigned generation = 0;
};

IdleAction& Idle() {
  static IdleAction idle;
  return idle;
}

void RoadsWentIdle() {
  IdleAction& idle = Idle();
  QCoreApplication* app = QCoreApplication::instance();
  if (!idle.action || !app) return;
  const unsigned generation = ++idle.generation;
  QTimer::singleShot(idle.quietMs, app, [generation] {
    IdleAction& now = Idle();
    if (generation != now.generation || g_runningRoads != 0 || !now.action) return;
    now.action();
  });
}

QCoro::Task<> RunRoad(QCoro::Task<> road) {
  ++g_runningRoads;
  ++Idle().generation;
  struct Ended {
    ~Ended() {
      if (--g_runningRoads == 0) RoadsWentIdle();
    }
  } ended;
  try {
    co_await std::move(road);
  } catch (const RoadCancelled&) {
  } catch (const std::exception& e) {
    ShowMessageBox(QApplication::activeWindow(), QMessageBox::Critical, QApplication::applicationName(),
                   QString::fromUtf8(e.what()));
  } catch (...) {
    ShowMessageBox(QApplication::activeWindow(), QMessageBox::Critical, QApplication::applicationName(),
                   QStringLiteral("Unknown error."));
  }
}

}  // namespace

void StartRoad(QCoro::Task<> road) { RunRoad(std::move(road)); }

int RunningRoads() { return g_runningRoads; }

void SetRoadsIdleAction(unsigned quietMs, std::function<void()> action) {
  IdleAction& idle = Idle();
  idle.quietMs = quietMs;
  idle.action = std::move(action);
  ++idle.generation;
}

}  // namespace flickvane
