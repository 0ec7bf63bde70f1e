// A request whose load is no longer wanted (Stop, a newer choice) ends at
// once and closes its connection, also while it waits under a newer load's
// request; and the reasons the fetch operations give for their failures.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/fetch.h"
#include "net/fetch_failure.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "platform/cancel_token.h"
#include "support/net_test_env.h"
#include "support/raw_http_server.h"

using namespace flickvane;
using testsupport::Answer;
using testsupport::Hang;
using testsupport::RawHttpServer;
using testsupport::RawReply;
using testsupport::RawRequest;

namespace {

class FetchCancelTest : public testsupport::NetTestEnv {
 protected:
  void SetUp() override {
    NetTestEnv::SetUp();
    // Long enough that only cancellation can end a hung request in the test.
    FetchLimits limits;
    limits.deadlineMs = 30000;
    SetDefaultFetchLimitsForTest(limits);
  }
  void TearDown() override {
    SetDefaultFetchLimitsForTest(FetchLimits());
    NetTestEnv::TearDown();
  }
};

TEST_F(FetchCancelTest, StopDuringAHungRequestEndsItAtOnce) {
  RawHttpServer server([](const RawRequest&) { return Hang(); });
  // The request waits on its worker thread; the user presses Stop on the
  // GUI thread meanwhile.
  CancelSource load;
  std::thread stop([&load] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    load.Cancel();
  });
  const CancelToken token = load.Token();
  GuardedFetcher fetcher(HttpFetcher(), [token] { return !token.Cancelled(); });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(fetcher.GetFilefromURL(server.Url("/page"), ""), "");
  const auto waited = std::chrono::steady_clock::now() - start;
  stop.join();
  EXPECT_EQ(fetcher.LastFailure(), FetchFailure::Cancelled);
  // Ended by the Stop, long before the request's own 30 s deadline.
  EXPECT_LT(waited, std::chrono::seconds(10));
  // The server sees the client go.
  for (int i = 0; i < 250 && server.ClosedByClient() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(server.ClosedByClient(), 1);
}

TEST_F(FetchCancelTest, AnOlderRequestWaitingUnderANewerOneIsClosedAtOnce) {
  // The newer load's request is answered once the server has seen the older
  // connection close, or after 5 s with what it saw.
  RawHttpServer* self = nullptr;
  RawHttpServer server([&self](const RawRequest& request) {
    if (request.RequestLine().find("/older") != std::string::npos) return Hang();
    for (int i = 0; i < 250 && self->ClosedByClient() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Answer(200, self->ClosedByClient() ? "older closed" : "older still open");
  });
  self = &server;
  // Each road's request runs on a worker thread of its own; a double click on
  // another title starts the newer load, which cancels the older one.
  NewestLoad loads;
  const CancelToken older = loads.Current();
  std::string olderText = "unset";
  FetchFailure olderFailure = FetchFailure::None;
  std::thread first([&] {
    GuardedFetcher fetcher(HttpFetcher(), [older] { return !older.Cancelled(); });
    olderText = fetcher.GetFilefromURL(server.Url("/older"), "");
    olderFailure = fetcher.LastFailure();
  });
  for (int i = 0; i < 250 && server.Requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const CancelToken newerLoad = loads.Begin();
  GuardedFetcher second(HttpFetcher(), [newerLoad] { return !newerLoad.Cancelled(); });
  const std::string newer = second.GetFilefromURL(server.Url("/newer"), "");
  first.join();
  EXPECT_EQ(olderText, "");
  EXPECT_EQ(olderFailure, FetchFailure::Cancelled);
  EXPECT_EQ(newer, "older closed");
}

TEST_F(FetchCancelTest, ALoadGivenUpBeforeItsRequestMakesNone) {
  RawHttpServer server([](const RawRequest&) { return Answer(200, "page"); });
  GuardedFetcher fetcher(HttpFetcher(), [] { return false; });
  EXPECT_EQ(fetcher.PostURL(server.Url("/list"), {"a=1"}), "");
  EXPECT_EQ(fetcher.LastFailure(), FetchFailure::Cancelled);
  EXPECT_TRUE(server.Requests().empty());
}

// What each operation says about why it failed.
struct ReasonRow {
  const char* name;
  RawReply reply;
  FetchFailure failure;
};

RawReply Redirect() {
  return Answer(302, "", "Location: /loop\r\n");
}

class FetchFailureReasons : public FetchCancelTest, public testing::WithParamInterface<ReasonRow> {};

TEST_P(FetchFailureReasons, GetAndPostRecordTheReason) {
  if (GetParam().reply.hang) {
    FetchLimits limits;
    limits.deadlineMs = 600;
    SetDefaultFetchLimitsForTest(limits);
  }
  RawHttpServer server([](const RawRequest&) { return GetParam().reply; });
  GetFilefromURL(server.Url("/loop"), "");
  EXPECT_EQ(LastFetchFailure(), GetParam().failure);
  PostURL(server.Url("/loop"), {"a=1"});
  EXPECT_EQ(LastFetchFailure(), GetParam().failure);
  PostWithReferer(server.Url("/loop"), {"a=1"}, server.Url("/loop"));
  EXPECT_EQ(LastFetchFailure(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Rows, FetchFailureReasons,
                         testing::Values(ReasonRow{"Succeeded", Answer(200, "page"), FetchFailure::None},
                                         ReasonRow{"EmptyIsNoFailureOfTheFetch", Answer(200, ""),
                                                   FetchFailure::None},
                                         ReasonRow{"ServerError", Answer(500, "oops"), FetchFailure::ServerError},
                                         ReasonRow{"RedirectLoop", Redirect(), FetchFailure::RedirectLoop},
                                         ReasonRow{"Silent", Hang(), FetchFailure::NoAnswer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchCancelTest, AnUnreachableServerIsToldApart) {
  int port = 0;
  {
    RawHttpServer gone([](const RawRequest&) { return Answer(200, ""); });
    port = gone.Port();
  }
  GetFilefromURL("http://127.0.0.1:" + std::to_string(port) + "/", "");
  EXPECT_EQ(LastFetchFailure(), FetchFailure::Unreachable);
}

TEST(FailureMessageTest, JoinsHeadReasonAndAdviceEachTranslated) {
  const auto upper = [](const std::string& text) { return "<" + text + ">"; };
  EXPECT_EQ(FailureMessage("The movie list could not be loaded", FetchFailure::NoAnswer,
                           "Try again, or choose another source.", upper),
            "<The movie list could not be loaded>: <the server did not answer>. "
            "<Try again, or choose another source.>");
  EXPECT_EQ(FailureMessage("Nothing to play", FetchFailure::None, "", upper), "<Nothing to play>.");
}

TEST(FailureMessageTest, JudgeAnswerPrefersTheFetchsOwnReason) {
  EXPECT_EQ(JudgeAnswer(FetchFailure::ServerError, "", false), FetchFailure::ServerError);
  EXPECT_EQ(JudgeAnswer(FetchFailure::None, "", true), FetchFailure::Empty);
  EXPECT_EQ(JudgeAnswer(FetchFailure::None, "\x01\x02", false), FetchFailure::NotUnderstood);
  EXPECT_EQ(JudgeAnswer(FetchFailure::None, "{list}", true), FetchFailure::None);
}

}  // namespace

namespace {

TEST(FailureOfPageLoadTest, ReadsTheEnginesOutcome) {
  struct Row {
    bool failed;
    int status;
    int error;
    FetchFailure failure;
  };
  const Row rows[] = {
      {false, 0, 0, FetchFailure::None},           {true, 500, 0, FetchFailure::ServerError},
      {false, 404, 0, FetchFailure::ServerError},  {true, 0, -310, FetchFailure::RedirectLoop},
      {true, 0, -102, FetchFailure::Unreachable},  {true, 0, -324, FetchFailure::Empty},
      {true, 0, -7, FetchFailure::NoAnswer},
  };
  for (const Row& r : rows)
    EXPECT_EQ(FailureOfPageLoad(r.failed, r.status, r.error), r.failure) << r.status << " " << r.error;
}

}  // namespace
