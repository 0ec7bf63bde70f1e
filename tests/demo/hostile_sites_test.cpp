// Hostile mode of the demo sites: the rules text, and each misbehaviour as a
// client sees it over real HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo_sites.h"
#include "demo/hostile_rules.h"

namespace flickvane::demo {

// Beside the rule's own type, where the test framework looks for it, so a
// failed comparison names the rules.
static void PrintTo(const HostileRule& r, std::ostream* os) {
  *os << r.host << " " << r.pathPrefix << " " << MisbehaviourName(r.what) << " " << r.seconds;
}

namespace {

// One parser case: the row name becomes the test's name suffix, the text goes to
// ParseHostileRules, and the rules are the whole expected result in order.
struct ParseRow {
  const char* name;
  const char* text;
  std::vector<HostileRule> rules;
};

// Comment and blank lines yield no rules. A drip without seconds gets kDefaultDripSeconds, while
// hang, 500, empty, garbage and redirect-loop carry 0 seconds. The word "500" parses to
// ServerError. Host case, a port, tabs and a trailing CR are all normalised away.
const ParseRow kParseRows[] = {
    {"Empty", "", {}},
    {"CommentsAndBlanks", "# nothing\n\n   \n  # indented\n", {}},
    {"EveryMisbehaviour",
     "videonet.localhost /al_video.php slow 8\n"
     "www.topseries.localhost /tv-shows hang\n"
     "www.seriesindex.localhost /latest drip\n"
     "www.seriesindex.localhost /slow drip 5\n"
     "www.seriesindex.localhost /getlinks.php 500\n"
     "* /gateway.php empty\n"
     "freeform1.localhost / garbage\n"
     "ads.localhost /ad redirect-loop\n",
     {{"videonet.localhost", "/al_video.php", Misbehaviour::Slow, 8},
      {"www.topseries.localhost", "/tv-shows", Misbehaviour::Hang, 0},
      {"www.seriesindex.localhost", "/latest", Misbehaviour::Drip, kDefaultDripSeconds},
      {"www.seriesindex.localhost", "/slow", Misbehaviour::Drip, 5},
      {"www.seriesindex.localhost", "/getlinks.php", Misbehaviour::ServerError, 0},
      {"*", "/gateway.php", Misbehaviour::Empty, 0},
      {"freeform1.localhost", "/", Misbehaviour::Garbage, 0},
      {"ads.localhost", "/ad", Misbehaviour::RedirectLoop, 0}}},
    {"HostWithPortAndCaseAndTabs", "\tVideoNet.Localhost:8750 \t /x   hang\r\n",
     {{"videonet.localhost", "/x", Misbehaviour::Hang, 0}}},
};

class HostileRulesParse : public testing::TestWithParam<ParseRow> {};

TEST_P(HostileRulesParse, GivesTheRules) {
  // Whole vectors are compared, so order and count matter too; PrintTo above makes a mismatch
  // print each rule readably.
  EXPECT_EQ(ParseHostileRules(GetParam().text), GetParam().rules);
}

// Each instance is named after its row, so row names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, HostileRulesParse, testing::ValuesIn(kParseRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One text the parser must refuse; says is matched as a substring of the message, not the whole of
// it.
struct BadRow {
  const char* name;
  const char* text;
  const char* says;  // part of the error message
};

const BadRow kBadRows[] = {
    {"TooFewWords", "videonet.localhost /al_video.php\n", "line 1"},
    {"UnknownMisbehaviour", "\n\nvideonet.localhost / explode\n", "line 3: unknown misbehaviour \"explode\""},
    {"PathWithoutSlash", "videonet.localhost al_video.php hang\n", "must start with \"/\""},
    {"SlowWithoutSeconds", "a.localhost / slow\n", "slow needs its seconds"},
    {"SecondsNotANumber", "a.localhost / slow 2s\n", "\"2s\" is not a number"},
    {"SecondsOnHang", "a.localhost / hang 5\n", "too many words"},
    {"DripOfNoSeconds", "a.localhost / drip 0\n", "at least 1 s"},
};

class HostileRulesRefused : public testing::TestWithParam<BadRow> {};

TEST_P(HostileRulesRefused, NamesTheLine) {
  // Returning normally is a failure. Only std::invalid_argument is caught here; any other
  // exception escapes and fails the test on its own.
  try {
    ParseHostileRules(GetParam().text);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    // Prints the full message on mismatch so the actual wording is visible.
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileRulesRefused, testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Rules are tried top to bottom and the first whose host and path prefix both match is returned.
TEST(HostileRulesMatch, FirstRuleOfHostAndPathPrefixWins) {
  const auto rules = ParseHostileRules(
      "videonet.localhost /al_video.php hang\n"
      "* /al_video 500\n"
      "* / empty\n");
  // The request's port and host case are ignored when matching the rule's host.
  EXPECT_EQ(MatchHostileRule(rules, "videonet.localhost:8750", "/al_video.php")->what, Misbehaviour::Hang);
  EXPECT_EQ(MatchHostileRule(rules, "VIDEONET.localhost", "/al_video.php")->what, Misbehaviour::Hang);
  // A subdomain does not match the exact host rule, so the "*" rule with prefix "/al_video" (a
  // prefix of "/al_video.php") answers.
  EXPECT_EQ(MatchHostileRule(rules, "m.videonet.localhost:1", "/al_video.php")->what,
            Misbehaviour::ServerError);
  // "/ad" is not under "/al_video", so only the catch-all "* /" rule matches.
  EXPECT_EQ(MatchHostileRule(rules, "ads.localhost", "/ad")->what, Misbehaviour::Empty);
  // With no matching rule the result is nullptr, which callers must check before using ->what.
  EXPECT_EQ(MatchHostileRule(ParseHostileRules("a.localhost /x hang\n"), "a.localhost", "/y"), nullptr);
}

// The demo sites with rules set per test; requests go to 127.0.0.1 with the
// Host header a browser would send.
class HostileSitesTest : public testing::Test {
 protected:
  // A single server is shared by the whole suite. Port 0 lets it pick a free port, and Start
  // returns that port, or a non-positive value on failure.
  static void SetUpTestSuite() {
    sites_ = new DemoSites();
    ASSERT_GT(sites_->Start(0), 0);
  }
  static void TearDownTestSuite() {
    delete sites_;
    sites_ = nullptr;
  }
  // Clearing rules after each test keeps a hang or slow rule from leaking into the next test's
  // requests.
  void TearDown() override { sites_->SetHostileRules({}); }

  // Invalid rule text throws std::invalid_argument here and fails the calling test.
  static void Rules(const std::string& text) { sites_->SetHostileRules(ParseHostileRules(text)); }

  // The read timeout is what turns a slow or hung answer into an empty Result instead of blocking
  // the test.
  static httplib::Client Client(int readTimeoutSeconds) {
    httplib::Client client("127.0.0.1", sites_->Port());
    client.set_read_timeout(readTimeoutSeconds, 0);
    return client;
  }
  // The port is part of the Host header, as a browser sends it for a non-default port; the
  // redirect-loop Location is built from it.
  static httplib::Headers Host(const std::string& host) {
    return {{"Host", host + ":" + std::to_string(sites_->Port())}};
  }
  static httplib::Result Get(const std::string& host, const std::string& path, int readTimeoutSeconds = 10) {
    return Client(readTimeoutSeconds).Get(path.c_str(), Host(host));
  }

  static DemoSites* sites_;
};

DemoSites* HostileSitesTest::sites_ = nullptr;

constexpr const char* kListing = "www.topseries.localhost";

TEST_F(HostileSitesTest, WithoutRulesAndForOtherPathsTheUsualAnswerComes) {
  // The rule's prefix "/episode" does not cover "/tv-shows", so the listing must come back
  // unchanged.
  Rules("www.topseries.localhost /episode hang\n");
  const auto res = Get(kListing, "/tv-shows");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("/episode/"), std::string::npos);
}

TEST_F(HostileSitesTest, SlowAnswersAfterItsSecondsWithTheUsualPage) {
  // With slow 2, a 1 s read timeout fails, and the second request waits the full 2 s again before
  // getting the normal page.
  Rules("www.topseries.localhost /tv-shows slow 2\n");
  // Not within one second ...
  EXPECT_FALSE(Get(kListing, "/tv-shows", 1));
  // ... but in the end, as usual.
  const auto res = Get(kListing, "/tv-shows", 10);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("/episode/"), std::string::npos);
}

TEST_F(HostileSitesTest, HangNeverAnswersUntilTheRulesChange) {
  Rules("www.topseries.localhost /tv-shows hang\n");
  // A 2 s timeout gives up on the hung request and yields an empty Result.
  EXPECT_FALSE(Get(kListing, "/tv-shows", 2));
  // A hung request ends when the rules change, so it holds no worker.
  std::atomic<bool> ended{false};
  // The 30 s timeout is long enough that only the rule change, not the client, can end this
  // request.
  std::thread waiting([&] {
    Get(kListing, "/tv-shows", 30);
    ended = true;
  });
  // 300 ms lets the request reach the server; ended still being false shows it is being held.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(ended);
  // Clearing the rules must release the held request. Otherwise join would wait out the 30 s
  // timeout; only that Get returned is checked, not its status.
  sites_->SetHostileRules({});
  waiting.join();
  EXPECT_TRUE(ended);
}

TEST_F(HostileSitesTest, DripSendsTheUsualPageOneByteAtATime) {
  // The unmodified page, fetched before any rule, is the reference the dripped bytes must match.
  const auto usual = Get(kListing, "/tv-shows");
  ASSERT_TRUE(usual);
  Rules("www.topseries.localhost /tv-shows drip 1\n");
  std::string got;
  long status = 0;
  auto client = Client(10);
  // Streaming Get: the response handler records the status, and the content receiver collects the
  // bytes.
  const auto res = client.Get(
      "/tv-shows", Host(kListing),
      [&](const httplib::Response& r) {
        status = r.status;
        return true;
      },
      [&](const char* data, size_t n) {
        // Returning false once three bytes have arrived cancels the download, so the test never
        // waits for the whole dripped page.
        got.append(data, n);
        // Every read brings one byte; three are enough to see it.
        return got.size() < 3;
      });
  EXPECT_EQ(status, 200);
  EXPECT_EQ(got, usual->body.substr(0, 3));
}

TEST_F(HostileSitesTest, ServerErrorAnswers500WithAPage) {
  // The "*" host matches any host, and the rule applies to a POST with the form body the link
  // fetch sends.
  Rules("* /getlinks.php 500\n");
  const auto res = Client(10).Post("/getlinks.php", Host("www.seriesindex.localhost"), "q=1&domain=all",
                                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
  EXPECT_NE(res->body.find("Internal Server Error"), std::string::npos);
}

TEST_F(HostileSitesTest, EmptyAnswers200WithoutABody) {
  // The prefix "/" covers every path on that host.
  Rules("www.topseries.localhost / empty\n");
  const auto res = Get(kListing, "/tv-shows");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "");
}

TEST_F(HostileSitesTest, GarbageIsFiveMegabytesOfRandomBytes) {
  Rules("www.topseries.localhost / garbage\n");
  const auto res = Get(kListing, "/tv-shows");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // ASSERT, not EXPECT, so the byte scan below never runs over a wrong-sized body.
  ASSERT_EQ(res->body.size(), kGarbageBytes);
  // Random: every byte value turns up, and it is no page.
  bool seen[256] = {};
  // Marks each byte value present. Over a body of kGarbageBytes random bytes, all 256 values
  // turning up is what random data gives.
  for (unsigned char c : res->body) seen[c] = true;
  EXPECT_EQ(std::count(std::begin(seen), std::end(seen), true), 256);
  EXPECT_EQ(res->body.find("<html"), std::string::npos);
}

TEST_F(HostileSitesTest, RedirectLoopSendsTheClientBackToTheSameAddress) {
  Rules("www.topseries.localhost /tv-shows redirect-loop\n");
  // The query string must survive into the redirect.
  const auto res = Get(kListing, "/tv-shows?page=2");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 302);
  // httplib does not follow redirects by default, so the 302 is seen directly. The Location points
  // back at the very same URL, host with port and query included, so a following client would
  // loop.
  EXPECT_EQ(res->get_header_value("Location"),
            "http://www.topseries.localhost:" + std::to_string(sites_->Port()) + "/tv-shows?page=2");
}

TEST_F(HostileSitesTest, HangsTheirClientsGaveUpOnKeepNoOtherRequestWaiting) {
  // More abandoned hangs than a browser session makes in a while (every Stop
  // on a page that never answers leaves one behind on the server).
  Rules("www.topseries.localhost /tv-shows hang\n");
  std::vector<std::thread> givingUp;
  // Forty clients each give up after 1 s, leaving forty hung requests on the server; joining waits
  // for all of them to abandon.
  for (int i = 0; i < 40; ++i) givingUp.emplace_back([] { Get(kListing, "/tv-shows", 1); });
  for (std::thread& t : givingUp) t.join();
  // Another page of the same site is answered as usual (liveness bound).
  const auto res = Get(kListing, "/episode/quiet-town/7/1", 5);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

TEST_F(HostileSitesTest, StopEndsHungRequests) {
  // A separate server, so that stopping it leaves the suite's shared sites_ running.
  DemoSites own;
  ASSERT_GT(own.Start(0), 0);
  own.SetHostileRules(ParseHostileRules("* / hang\n"));
  int status = -1;
  std::thread waiting([&] {
    httplib::Client client("127.0.0.1", own.Port());
    client.set_read_timeout(30, 0);
    // The Host header has no port here, which is enough for the "*" rule to match.
    const auto res = client.Get("/tv-shows", {{"Host", std::string(kListing)}});
    // status ends as 0 for no response, or the server's status; -1 remains only if the thread
    // never got here.
    status = res ? res->status : 0;
  });
  // Gives the request time to be hung in a worker before Stop is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Returns although a worker holds a hung request, which then ends without
  // the page.
  own.Stop();
  waiting.join();
  // Not 200 and not -1: the request ended, but without the page.
  EXPECT_NE(status, 200);
  EXPECT_NE(status, -1);
}

}  // namespace
}  // namespace flickvane::demo
