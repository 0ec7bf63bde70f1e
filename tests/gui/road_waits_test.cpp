#include "platform/qt/road_waits.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/fetch.h"

namespace flickvane {
namespace {

QCoro::Task<> FetchRoad(std::string url, std::string* page, bool* done) {
  auto fetch = OffThread([url] { return GetFilefromURL(url, ""); });
  *page = co_await fetch;
  *done = true;
}

// A slow request must not stall the window: the road waits for it on a
// worker thread while a timer armed before the fetch fires on the GUI thread.
TEST(RoadWaitsTest, TimerFiresWhileARoadWaitsForASlowRequest) {
  std::atomic<bool> answered{false};
  httplib::Server server;
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    answered = true;
    res.set_content("slow page", "text/html");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  // The socket listens from bind on; the accept loop may start later.
  std::thread serving([&] { server.listen_after_bind(); });

  bool fired = false;
  bool answeredWhenFired = true;
  QTimer::singleShot(100, [&] {
    fired = true;
    answeredWhenFired = answered;
  });
  std::string page;
  bool done = false;
  StartRoad(FetchRoad("http://127.0.0.1:" + std::to_string(port) + "/slow", &page, &done));
  EXPECT_FALSE(done) << "the road went on at once, not inside the fetch";
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));

  server.stop();
  serving.join();
  EXPECT_EQ(page, "slow page");
  EXPECT_TRUE(fired);
  EXPECT_FALSE(answeredWhenFired);
}

QCoro::Task<> SleepRoad(unsigned ms, CancelToken token, int* outcome) {
  *outcome = co_await Sleep(ms, token) ? 1 : 0;
}

// A wait that is cancelled ends on the loop's next turn, not at its own
// time, and tells its road that it is no longer wanted; one that is not
// cancelled says so too.
TEST(RoadWaitsTest, ACancelledSleepEndsAtTheNextTurn) {
  CancelSource road;
  int cancelled = -1;
  StartRoad(SleepRoad(600000, road.Token(), &cancelled));
  QTest::qWait(20);
  EXPECT_EQ(cancelled, -1);
  road.Cancel();
  EXPECT_EQ(cancelled, -1) << "the road does not run inside the cancel";
  EXPECT_TRUE(QTest::qWaitFor([&] { return cancelled != -1; }, 5000));
  EXPECT_EQ(cancelled, 0);

  int kept = -1;
  StartRoad(SleepRoad(30, CancelSource().Token(), &kept));
  EXPECT_TRUE(QTest::qWaitFor([&] { return kept != -1; }, 5000));
  EXPECT_EQ(kept, 1);

  // Already cancelled: the road goes on at once, and is told so.
  int late = -1;
  StartRoad(SleepRoad(600000, road.Token(), &late));
  EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace flickvane
