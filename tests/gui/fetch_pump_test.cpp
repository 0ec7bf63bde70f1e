#include <gtest/gtest.h>
#include <httplib.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "net/fetch.h"
#include "platform/qt/qt_startup.h"

// A slow request must not stall the window: a timer armed just before the
// fetch fires while curl is still waiting for the answer.
TEST(FetchPumpTest, TimerFiresDuringASlowRequest) {
  flickvane::InstallQtMessagePump();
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
  const std::string page =
      flickvane::GetFilefromURL("http://127.0.0.1:" + std::to_string(port) + "/slow", "");

  server.stop();
  serving.join();
  EXPECT_EQ(page, "slow page");
  EXPECT_TRUE(fired);
  EXPECT_FALSE(answeredWhenFired);
}
