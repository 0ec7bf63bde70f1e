// A load the user waits for ends its requests by its own deadline, however
// long each request alone would be allowed, and the deadline covers the
// load's requests together.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "net/fetch_failure.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "support/net_test_env.h"
#include "support/raw_http_server.h"

using namespace flickvane;
using testsupport::Answer;
using testsupport::Hang;
using testsupport::RawHttpServer;
using testsupport::RawReply;
using testsupport::RawRequest;

namespace {

using Clock = std::chrono::steady_clock;

// Far past every bound below: only the load's deadline can end a request.
constexpr unsigned kRequestDeadlineMs = 60000;
// Liveness bound for a load whose deadline is well under a second.
constexpr auto kWellPastTheDeadline = std::chrono::seconds(5);

class LoadDeadlineTest : public testsupport::NetTestEnv {
 protected:
  void SetUp() override {
    NetTestEnv::SetUp();
    FetchLimits limits;
    limits.deadlineMs = kRequestDeadlineMs;
    SetDefaultFetchLimitsForTest(limits);
  }
  void TearDown() override {
    SetDefaultFetchLimitsForTest(FetchLimits());
    NetTestEnv::TearDown();
  }
  static Clock::time_point In(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }
};

TEST_F(LoadDeadlineTest, AHungPageEndsAtTheLoadsDeadline) {
  RawHttpServer server([](const RawRequest&) { return Hang(); });
  GuardedFetcher fetcher(HttpFetcher(), [] { return true; }, In(500));
  const auto start = Clock::now();
  EXPECT_EQ(fetcher.GetFilefromURL(server.Url("/episode"), ""), "");
  EXPECT_LT(Clock::now() - start, kWellPastTheDeadline);
  EXPECT_EQ(fetcher.LastFailure(), FetchFailure::NoAnswer);
}

TEST_F(LoadDeadlineTest, TheDeadlineCoversTheLoadsRequestsTogether) {
  // The referer takes most of the time; the link list then hangs.
  RawHttpServer server([](const RawRequest& request) {
    if (request.RequestLine().find("/episode") != std::string::npos) {
      RawReply slow = Answer(200, "<html>episode</html>");
      slow.delayMs = 400;
      return slow;
    }
    return Hang();
  });
  GuardedFetcher fetcher(HttpFetcher(), [] { return true; }, In(900));
  const auto start = Clock::now();
  EXPECT_EQ(fetcher.PostWithReferer(server.Url("/getlinks.php"), {"id=1"}, server.Url("/episode")), "");
  EXPECT_LT(Clock::now() - start, kWellPastTheDeadline);
  EXPECT_EQ(fetcher.LastFailure(), FetchFailure::NoAnswer);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(LoadDeadlineTest, NoRequestStartsAfterTheDeadline) {
  RawHttpServer server([](const RawRequest&) { return Answer(200, "<html>page</html>"); });
  GuardedFetcher fetcher(HttpFetcher(), [] { return true; }, Clock::now() - std::chrono::milliseconds(1));
  EXPECT_EQ(fetcher.GetFilefromURL(server.Url("/page"), ""), "");
  EXPECT_EQ(fetcher.LastFailure(), FetchFailure::NoAnswer);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LoadDeadlineTest, ALoadWithinItsDeadlineIsAnswered) {
  RawHttpServer server([](const RawRequest&) { return Answer(200, "<html>page</html>"); });
  GuardedFetcher fetcher(HttpFetcher(), [] { return true; }, In(10000));
  EXPECT_EQ(fetcher.GetFilefromURL(server.Url("/page"), ""), "<html>page</html>");
  EXPECT_EQ(fetcher.LastFailure(), FetchFailure::None);
}

TEST_F(LoadDeadlineTest, ARequestOfANewerLoadUnderAnOlderOneKeepsItsOwnDeadline) {
  // The newer load (no deadline of its own) starts inside the older one's
  // scope, whose deadline has passed: the innermost scope decides.
  RawHttpServer server([](const RawRequest&) { return Answer(200, "<html>newer</html>"); });
  const FetchScope older([] { return true; }, Clock::now() - std::chrono::milliseconds(1));
  GuardedFetcher newer(HttpFetcher(), [] { return true; });
  EXPECT_EQ(newer.GetFilefromURL(server.Url("/page"), ""), "<html>newer</html>");
}

}  // namespace
