// Fetches that must end: when the application is terminating, at the overall
// deadline, past the body cap, and on an answer whose length cannot be true.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/fetch.h"
#include "net/http_session.h"
#include "net/subtitle_upload.h"
#include "support/net_test_env.h"
#include "support/raw_http_server.h"

using namespace flickvane;
using testsupport::Answer;
using testsupport::RawHttpServer;
using testsupport::RawReply;
using testsupport::RawRequest;

namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class FetchLimitsTest : public testsupport::NetTestEnv {
 protected:
  void TearDown() override {
    SetFetchesClosed(false);
    SetDefaultFetchLimitsForTest(FetchLimits());
    NetTestEnv::TearDown();
  }
  void ClearLog() {
    ResetLogForNewRun();
    std::remove((home_ + "/Flickvane.log").c_str());
  }
};

// One row per fetch operation: how to call it on a server, and its log lines
// after a failed call ("%s" = the url).
struct Operation {
  const char* name;
  std::function<std::string(const RawHttpServer&, const std::string& url)> call;
  std::vector<std::string> failureLog;
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"GetFilefromURL",
       [](const RawHttpServer&, const std::string& u) { return GetFilefromURL(u, ""); },
       {"Err - Getting movie details failed for: %s"}},
      {"PostWithReferer",
       [](const RawHttpServer& s, const std::string& u) {
         return PostWithReferer(u, {"a=1"}, s.Url("/ref"));
       },
       {"Err - Getting referer details failed for: %s", "Err - Getting url details failed for: %s"}},
      {"GetGatewayURL",
       [](const RawHttpServer& s, const std::string& u) {
         // A failed page leaves the gateway address without a query; only its tail is of interest.
         const std::string g = GetGatewayURL(u, s.Url("/ref"));
         return g.substr(g.find("/gateway.php?") + 13);
       },
       {"Err - Getting referer details failed for: %s", "Err - Getting url details failed for: %s"}},
      {"GetRedirectLocation",
       [](const RawHttpServer&, const std::string& u) { return GetRedirectLocation(u, "x"); },
       {}},
      {"PostURL",
       [](const RawHttpServer&, const std::string& u) { return PostURL(u, {"a=1"}); },
       {"Err - Getting video details failed for: %s"}},
      {"UploadSubtitleTo",
       [](const RawHttpServer&, const std::string& u) {
         return UploadSubtitleTo(u.substr(0, u.rfind('/')), "http://ref.example", "a.srt", "1\r\n");
       },
       {}},
  };
  return ops;
}

std::vector<std::string> Expand(const std::vector<std::string>& lines, const std::string& url) {
  std::vector<std::string> out;
  for (std::string line : lines) out.push_back(line.replace(line.find("%s"), 2, url));
  return out;
}

}  // namespace

TEST_F(FetchLimitsTest, ClosingEndsEveryWaitingFetchAtOnce) {
  RawHttpServer server([](const RawRequest&) {
    RawReply r;
    r.hang = true;  // accepts, reads the request, never answers
    return r;
  });
  const std::string url = server.Url("/upload.php?");

  for (const auto& op : Operations()) {
    SCOPED_TRACE(op.name);
    ClearLog();
    SetFetchesClosed(false);
    const size_t requestsBefore = server.Requests().size();
    std::thread closer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      SetFetchesClosed(true);
    });
    const auto start = Clock::now();
    const std::string result = op.call(server, url);
    const long elapsed = MsSince(start);
    closer.join();
    EXPECT_EQ(result, "");
    EXPECT_LT(elapsed, 300 + 1000) << "ms";
    EXPECT_EQ(LogLines(), Expand(op.failureLog, url));
    // The referer never answered; a closing application sends no main request after it.
    EXPECT_EQ(server.Requests().size(), requestsBefore + 1);
  }
}

TEST_F(FetchLimitsTest, TricklingServerEndsAtTheDeadline) {
  // One byte every 200 ms keeps any idle time-out happy; 1000 of them take 200 s.
  RawHttpServer server([](const RawRequest&) {
    RawReply r = Answer(200, std::string(1000, 'x'), "Location: /somewhere\r\n");
    r.trickleMs = 200;
    return r;
  });
  // Trickled from the first byte: not even the status line arrives in time.
  RawHttpServer slowHead([](const RawRequest&) {
    RawReply r;
    r.bytes = "HTTP/1.1 302 Found\r\nLocation: /somewhere\r\n";
    r.trickleMs = 200;
    return r;
  });
  SetDefaultFetchLimitsForTest({1000, kInflateCap});

  for (const auto& op : Operations()) {
    for (const RawHttpServer* s : {&server, &slowHead}) {
      // GetRedirectLocation and the upload read no body: only the slow head holds them up.
      const bool headersOnly =
          std::string(op.name) == "GetRedirectLocation" || std::string(op.name) == "UploadSubtitleTo";
      if (headersOnly && s == &server) continue;
      const std::string url = s->Url("/upload.php?");
      SCOPED_TRACE(std::string(op.name) + " " + url);
      ClearLog();
      const auto start = Clock::now();
      const std::string result = op.call(*s, url);
      const long elapsed = MsSince(start);
      EXPECT_EQ(result, "");
      // The referer and the main request each have their own deadline.
      EXPECT_LT(elapsed, 2 * 1000 + 1000) << "ms";
      EXPECT_EQ(LogLines(), Expand(op.failureLog, url));
    }
  }
}

TEST_F(FetchLimitsTest, GetRedirectLocationReadsNoBody) {
  // The Location is in the head; the body behind it would take 200 s.
  RawHttpServer server([](const RawRequest&) {
    RawReply r = Answer(302, std::string(1000, 'x'), "Location: http://files.example/v.mp4\r\n");
    r.trickleMs = 200;
    return r;
  });
  const auto start = Clock::now();
  EXPECT_EQ(GetRedirectLocation(server.Url("/gateway.php?id=1"), "x"), "http://files.example/v.mp4");
  EXPECT_LT(MsSince(start), 1000) << "ms";
}

TEST_F(FetchLimitsTest, DiscardedRefererBodyObeysTheCap) {
  const size_t cap = 64 * 1024;
  RawHttpServer server([&](const RawRequest& r) {
    if (r.RequestLine().find("/ref") == std::string::npos)
      return Answer(200, "main answer gateway.php?k=1\"");
    // Over the cap, with and without a length announced.
    if (r.RequestLine().find("/ref-unsized") != std::string::npos) {
      RawReply reply;
      reply.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(cap * 4, 'r');
      return reply;
    }
    return Answer(200, std::string(cap * 4, 'r'));
  });
  SetDefaultFetchLimitsForTest({kFetchDeadlineMs, cap});
  const std::string url = server.Url("/main");
  for (const char* ref : {"/ref", "/ref-unsized"}) {
    SCOPED_TRACE(ref);
    ClearLog();
    EXPECT_EQ(PostWithReferer(url, {"a=1"}, server.Url(ref)), "main answer gateway.php?k=1\"");
    const std::string gateway = GetGatewayURL(url, server.Url(ref));
    EXPECT_EQ(gateway.substr(gateway.find('?')), "?k=1");
    const std::string line = "Err - Getting referer details failed for: " + url;
    EXPECT_EQ(LogLines(), (std::vector<std::string>{line, line}));
  }
}

TEST_F(FetchLimitsTest, ContentLengthBeyond64BitsIsRefused) {
  for (const char* length : {"99999999999999999999999", "18446744073709551616", "9223372036854775808"}) {
    SCOPED_TRACE(length);
    RawHttpServer server([&](const RawRequest& r) {
      RawReply reply;
      const bool redirect = r.RequestLine().find("/go") != std::string::npos;
      reply.bytes = std::string(redirect ? "HTTP/1.1 302 Found\r\n" : "HTTP/1.1 200 OK\r\n") +
                    "Content-Length: " + length + "\r\nLocation: /next\r\nConnection: close\r\n\r\nhello";
      return reply;
    });
    ClearLog();
    EXPECT_EQ(GetFilefromURL(server.Url("/p"), ""), "");
    EXPECT_EQ(PostURL(server.Url("/p"), {}), "");
    EXPECT_EQ(GetRedirectLocation(server.Url("/go"), "x"), "");
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Err - Getting movie details failed for: " + server.Url("/p"),
                                        "Err - Getting video details failed for: " + server.Url("/p")}));
  }
}
