/*
 * Tests the fetch operations against a local RawHttpServer whose handler lambda picks each answer.
 * They cover the exact request bytes sent, decompression and charset conversion of answers, the
 * log line and empty result on failure, the redirect limit, header trimming, cookie flow, proxy
 * use, form encoding, and answers that are hostile, huge, cut off or never come. A typical test
 * makes one or more calls, then checks what the server recorded in Requests() and what LogLines()
 * holds.
 */
#include "net/fetch.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "net/sites.h"
#include "support/compress.h"
#include "support/net_test_env.h"
#include "support/raw_http_server.h"

using namespace flickvane;
using testsupport::Answer;
using testsupport::Compress;
using testsupport::RawHttpServer;
using testsupport::RawReply;
using testsupport::RawRequest;

namespace {

// The three header lines every expected request carries right after Host, in this order.
const char* kCommon =
    "Cache-control: no-cache\r\n"
    "Pragma: no-cache\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)\r\n";

// Adds nothing of its own; home_, LogLines() and ResetLogForNewRun() used below come through
// NetTestEnv.
class FetchTest : public testsupport::NetTestEnv {};

}  // namespace

// ---------------------------------------------------------------------------
// What goes over the wire

TEST_F(FetchTest, EachOperationSendsItsExactRequests) {
  // Paths containing /ref get "referer page" and all others "answer", so an operation that sends a
  // referer request first gets a success on both legs.
  RawHttpServer server([](const RawRequest& r) {
    if (r.RequestLine().find("/ref") != std::string::npos) return Answer(200, "referer page");
    return Answer(200, "answer");
  });
  // Built from the live port because the expected heads are compared byte for byte.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
  const std::string ref = server.Url("/ref");
  const std::string pageAccept = "Accept: text/html, */*\r\n";
  // GetRedirectLocation is the one case below that offers only identity instead of this line.
  const std::string offered = "Accept-Encoding: deflate, gzip, identity\r\n";

  // expected lists the requests one call makes, in order, each as its head followed by its body.
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> expected;  // each request, head and body
  };
  const std::vector<Case> cases = {
      {"GetFilefromURL with referer",
       [&] { GetFilefromURL(server.Url("/page?a=1"), "http://ref.example/r"); },
       {"GET /page?a=1 HTTP/1.1\r\n" + host + kCommon + "Referer: http://ref.example/r\r\n" + pageAccept +
        offered + "\r\n"}},
      {"GetFilefromURL without referer",
       [&] { GetFilefromURL(server.Url("/page"), ""); },
       {"GET /page HTTP/1.1\r\n" + host + kCommon + pageAccept + offered + "\r\n"}},
      {"PostWithReferer",
       [&] {
         // Fields are form-encoded and joined with '&': "id=1 2" becomes id=1+2, "q=a&b/c" becomes
         // q=a%26b%2Fc, and "flag" stays bare, giving 6+1+11+1+4 = 23 bytes for Content-Length.
         // Its POST goes out as HTTP/1.0, after a GET of the referer.
         PostWithReferer(server.Url("/getlinks.php"), {"id=1 2", "q=a&b/c", "flag"}, ref);
       },
       {"GET /ref HTTP/1.1\r\n" + host + kCommon + "Referer: " + ref + "\r\n" + pageAccept + offered + "\r\n",
        "POST /getlinks.php HTTP/1.0\r\n" + host + kCommon + "Referer: " + ref + "\r\n" + pageAccept +
            offered +
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 23\r\n\r\n"
            "id=1+2&q=a%26b%2Fc&flag"}},
      {"GetGatewayURL",
       [&] { GetGatewayURL(server.Url("/episode"), ref); },
       {"GET /ref HTTP/1.1\r\n" + host + kCommon + "Referer: " + ref + "\r\n" + pageAccept + offered + "\r\n",
        "GET /episode HTTP/1.1\r\n" + host + kCommon + "Referer: " + ref + "\r\n" + pageAccept + offered +
            "\r\n"}},
      {"GetRedirectLocation",
       [&] { GetRedirectLocation(server.Url("/go"), ref); },
       {"GET /go HTTP/1.1\r\n" + host + kCommon + "Referer: " + ref + "\r\n" + pageAccept +
        "Accept-Encoding: identity\r\n\r\n"}},
      {"PostURL",
       [&] {
         PostURL(server.Url("/al_video.php"), {"act=load_videos_silent", "al=1", "oid=-1"});
       },
       {"POST /al_video.php HTTP/1.1\r\n" + host + kCommon + "Accept: */*\r\n" + offered +
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 34\r\n\r\n"
        "act=load_videos_silent&al=1&oid=-1"}},
  };
  // seen is the request count before the current case, so each case checks only the requests it
  // added; the ASSERT stops the indexing if a call made too few or too many.
  size_t seen = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), seen + c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(requests[seen + i].head + requests[seen + i].body, c.expected[i]);
    seen = requests.size();
  }
  // None of these calls failed, so nothing may have been logged.
  EXPECT_TRUE(LogLines().empty());
}

// ---------------------------------------------------------------------------
// Answers

TEST_F(FetchTest, CompressedAnswersAreInflatedWhereOffered) {
  // The gateway.php?id=77" fragment lets GetGatewayURL find a query that ends at the quote, so its
  // result is the series index URL plus /gateway.php?id=77.
  const std::string page = "<html>gateway.php?id=77\" and more</html>";
  struct Coding {
    const char* name;
    std::string body;
  };
  // The two rows named deflate differ only in Compress's second argument, which is why the trace
  // adds the body size to tell them apart.
  const std::vector<Coding> codings = {
      {"gzip", Compress(page, 31)}, {"deflate", Compress(page, 15)}, {"deflate", Compress(page, -15)}};
  for (const auto& coding : codings) {
    SCOPED_TRACE(std::string(coding.name) + " " + std::to_string(coding.body.size()));
    // A fresh server per coding; capturing coding by reference is fine because the server ends
    // with the loop iteration.
    RawHttpServer server([&](const RawRequest&) {
      return Answer(200, coding.body, std::string("Content-Encoding: ") + coding.name + "\r\n");
    });
    EXPECT_EQ(GetFilefromURL(server.Url("/p"), ""), page);
    EXPECT_EQ(PostWithReferer(server.Url("/p"), {"a=1"}, server.Url("/r")), page);
    EXPECT_EQ(PostURL(server.Url("/p"), {"a=1"}), page);
    EXPECT_EQ(GetGatewayURL(server.Url("/p"), server.Url("/r")),
              Sites().SeriesIndexURL + "/gateway.php?id=77");
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(FetchTest, AnswerTextFollowsTheDeclaredCharset) {
  // A Cyrillic title as a video network sends it in windows-1251.
  RawHttpServer server([](const RawRequest&) {
    // The bytes only mean something under the charset named in Content-Type, so a result equal to
    // expected shows the operation converted from that declared charset.
    return Answer(200, "[-1,42,'x.jpg','\xcf\xf0\xe8\xe2\xe5\xf2',",
                  "Content-Type: text/html; charset=windows-1251\r\n");
  });
  // Only the quoted title changes; the ASCII around it passes through the conversion unchanged.
  const std::string expected = "[-1,42,'x.jpg','\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82',";
  EXPECT_EQ(PostURL(server.Url("/p"), {}), expected);
  EXPECT_EQ(PostWithReferer(server.Url("/p"), {}, server.Url("/r")), expected);
  EXPECT_EQ(GetFilefromURL(server.Url("/p"), ""), expected);
}

TEST_F(FetchTest, FailuresLogTheirLineAndGiveTheEmptyResult) {
  RawHttpServer server([](const RawRequest& r) {
    if (r.RequestLine().find("/ref") != std::string::npos) return Answer(200, "ok");
    // Every non-referer path gets a 404 that still has a Location, which only GetRedirectLocation
    // reads.
    return Answer(404, "gone", "Location: /elsewhere\r\n");
  });
  // Nothing listens on a port that was just released.
  std::string refused;
  {
    // The server is destroyed at the end of the block, so connecting to refused finds no listener
    // unless the port is reused meanwhile.
    RawHttpServer closed([](const RawRequest&) { return Answer(200, ""); });
    refused = closed.Url("/p");
  }
  const std::string missing = server.Url("/missing");
  // GetGatewayURL falls back to the gateway address with an empty query rather than the empty
  // string.
  const std::string gateway = Sites().SeriesIndexURL + "/gateway.php?";

  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> call;
    std::string expectedResult;
    // In these two rows the referer succeeds, so only the main request's line is expected.
    std::vector<std::string> expectedLog;  // {} = nothing logged; "%s" = the url
  };
  const std::vector<Case> cases = {
      {"GetFilefromURL",
       [](const std::string& u) { return GetFilefromURL(u, ""); },
       "",
       {"Err - Getting movie details failed for: %s"}},
      {"PostWithReferer",
       [&](const std::string& u) { return PostWithReferer(u, {"a=b"}, server.Url("/ref")); },
       "",
       {"Err - Getting url details failed for: %s"}},
      {"GetGatewayURL",
       [&](const std::string& u) { return GetGatewayURL(u, server.Url("/ref")); },
       gateway,
       {"Err - Getting url details failed for: %s"}},
      {"GetRedirectLocation", [&](const std::string& u) { return GetRedirectLocation(u, "x"); }, "", {}},
      {"PostURL",
       [](const std::string& u) { return PostURL(u, {"a=b"}); },
       "",
       {"Err - Getting video details failed for: %s"}},
  };
  for (const auto& c : cases) {
    // Each operation is tried once against an HTTP error answer and once against a refused
    // connection.
    for (const std::string& url : {missing, refused}) {
      SCOPED_TRACE(std::string(c.name) + " " + url);
      // Reset and delete the log file so LogLines() holds only this call's lines.
      ResetLogForNewRun();
      std::remove((home_ + "/Flickvane.log").c_str());
      std::string result = c.call(url);
      // GetRedirectLocation still reports the Location of a 404 answer.
      if (std::string(c.name) == "GetRedirectLocation" && url == missing)
        EXPECT_EQ(result, "/elsewhere");
      else
        EXPECT_EQ(result, c.expectedResult);
      std::vector<std::string> log;
      // Each expected line must contain %s; it is replaced by the url just used.
      for (std::string line : c.expectedLog) log.push_back(line.replace(line.find("%s"), 2, url));
      EXPECT_EQ(LogLines(), log);
    }
  }
}

// The referer's 500 is logged under the main url, not the referer's, and does not stop the POST,
// whose answer is still returned.
TEST_F(FetchTest, RefererFailureIsLoggedAndTheMainRequestStillMade) {
  RawHttpServer server([](const RawRequest& r) {
    if (r.RequestLine().find("/ref") != std::string::npos) return Answer(500, "broken");
    return Answer(200, "main answer");
  });
  const std::string url = server.Url("/getlinks.php");
  EXPECT_EQ(PostWithReferer(url, {"a=b"}, server.Url("/ref")), "main answer");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Err - Getting referer details failed for: " + url});
}

TEST_F(FetchTest, RedirectsAreFollowedUpToFifteenExceptByGetRedirectLocation) {
  // /hop/N redirects to /hop/N-1; /hop/0 is the page.
  RawHttpServer server([](const RawRequest& r) {
    const std::string line = r.RequestLine();
    const size_t at = line.find("/hop/");
    if (at == std::string::npos) return Answer(200, "referer");
    // stoi reads the digits after /hop/ and stops at the space before HTTP/1.1.
    const int n = std::stoi(line.substr(at + 5));
    if (n == 0) return Answer(200, "landed");
    return Answer(302, "moved", "Location: /hop/" + std::to_string(n - 1) + "\r\n");
  });
  // Only the first hop is taken: one request, and its Location is returned as sent.
  EXPECT_EQ(GetRedirectLocation(server.Url("/hop/3"), "x"), "/hop/2");
  EXPECT_EQ(server.Requests().size(), 1u);

  // /hop/15 needs exactly 15 redirects to reach /hop/0; /hop/16 below needs 16, one more than
  // allowed, and fails.
  EXPECT_EQ(GetFilefromURL(server.Url("/hop/15"), ""), "landed");
  EXPECT_EQ(PostURL(server.Url("/hop/15"), {"a=1"}), "landed");
  EXPECT_EQ(PostWithReferer(server.Url("/hop/15"), {"a=1"}, server.Url("/r")), "landed");
  // "landed" holds no gateway query, so only the bare gateway address comes back.
  EXPECT_EQ(GetGatewayURL(server.Url("/hop/15"), server.Url("/r")), Sites().SeriesIndexURL + "/gateway.php?");
  EXPECT_TRUE(LogLines().empty());

  const std::string tooFar = server.Url("/hop/16");
  EXPECT_EQ(GetFilefromURL(tooFar, ""), "");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Err - Getting movie details failed for: " + tooFar});
}

TEST_F(FetchTest, HeaderValuesComeWithoutSurroundingBlanks) {
  RawHttpServer server([](const RawRequest&) {
    // Spaces and tabs on both sides of the value must be stripped from the returned Location.
    return Answer(302, "moved", "Location: \t http://files.test/d1   \t\r\n");
  });
  EXPECT_EQ(GetRedirectLocation(server.Url("/go"), "x"), "http://files.test/d1");
}

TEST_F(FetchTest, CookiesGoFromRefererToMainRequestButNotToTheNextCall) {
  RawHttpServer server([](const RawRequest& r) {
    if (r.RequestLine().find("/ref") != std::string::npos)
      return Answer(200, "ref", "Set-Cookie: session=abc123; Path=/\r\n");
    return Answer(200, "<a href=\"gateway.php?k=9\">");
  });
  EXPECT_EQ(PostWithReferer(server.Url("/post"), {"a=1"}, server.Url("/ref")),
            "<a href=\"gateway.php?k=9\">");
  EXPECT_EQ(GetGatewayURL(server.Url("/page"), server.Url("/ref")),
            Sites().SeriesIndexURL + "/gateway.php?k=9");
  PostURL(server.Url("/post"), {"a=1"});
  GetFilefromURL(server.Url("/page"), "");
  const auto requests = server.Requests();
  // Order: 0 referer and 1 POST of PostWithReferer, 2 referer and 3 page of GetGatewayURL, 4
  // PostURL, 5 GetFilefromURL.
  ASSERT_EQ(requests.size(), 6u);
  // Referer GETs go out without a cookie; each call's main request carries its own.
  for (size_t i : {0u, 2u}) EXPECT_FALSE(requests[i].HasHeader("Cookie")) << requests[i].head;
  for (size_t i : {1u, 3u}) EXPECT_EQ(requests[i].Header("Cookie"), "session=abc123") << requests[i].head;
  for (size_t i : {4u, 5u}) EXPECT_FALSE(requests[i].HasHeader("Cookie")) << requests[i].head;
}

TEST_F(FetchTest, ProxyFromEnvironmentIsUsed) {
  RawHttpServer origin([](const RawRequest&) { return Answer(200, "from origin"); });
  // The proxy handler passes each request on to the origin, so the origin sees both calls as well.
  RawHttpServer proxy(testsupport::ForwardToOrigin);
  ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.Port()) + "/").c_str(), 1);
  EXPECT_EQ(GetFilefromURL(origin.Url("/page"), ""), "from origin");
  EXPECT_EQ(PostURL(origin.Url("/post"), {"x=1"}), "from origin");
  ::unsetenv("http_proxy");

  const auto seen = proxy.Requests();
  ASSERT_EQ(seen.size(), 2u);
  // Through a proxy the request line carries the absolute URL, not just the path.
  EXPECT_EQ(seen[0].RequestLine(), "GET " + origin.Url("/page") + " HTTP/1.1");
  EXPECT_EQ(seen[1].RequestLine(), "POST " + origin.Url("/post") + " HTTP/1.1");
  EXPECT_EQ(seen[1].body, "x=1");
  EXPECT_EQ(origin.Requests().size(), 2u);
  // Each call logs the proxy it found as host:port, without the scheme or trailing slash given in
  // http_proxy.
  const std::string found = "Inf - ProxyFound: 127.0.0.1:" + std::to_string(proxy.Port());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{found, found}));
}

TEST(FormUrlEncodeTest, FormEncoding) {
  // Letters, digits and *-._ pass through, a space becomes '+', every other byte including '~'
  // becomes %XX, and a multi-byte UTF-8 character becomes one %XX per byte.
  EXPECT_EQ(FormUrlEncode("aZ09*-._ ~!&=/\xC3\xA9"), "aZ09*-._+%7E%21%26%3D%2F%C3%A9");
}

// ---------------------------------------------------------------------------
// Bad answers

TEST_F(FetchTest, GzipBombFailsWithBoundedMemory) {
  // 1 GB of zeros, compressed in a stream so the test never holds it.
  std::string bomb;
  {
    z_stream zs{};
    // In zlib, windowBits 31 writes a gzip wrapper; Z_RLE compresses long runs of zeros very
    // tightly.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_RLE);
    std::vector<char> zeros(1 << 20, 0);
    std::vector<char> out(1 << 16);
    // 1024 rounds of 1 MiB of zeros make 1 GiB of input; only the last round finishes the stream.
    for (int mb = 0; mb < 1024; ++mb) {
      zs.next_in = reinterpret_cast<Bytef*>(zeros.data());
      zs.avail_in = uInt(zeros.size());
      const int flush = mb == 1023 ? Z_FINISH : Z_NO_FLUSH;
      // Keep draining while deflate fills the whole output buffer, since more output may still be
      // pending.
      do {
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, flush);
        bomb.append(out.data(), out.size() - zs.avail_out);
      } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
  }
  // The compressed bomb stays under 2 MiB, so the server can send it from memory.
  ASSERT_LT(bomb.size(), 2u << 20);
  RawHttpServer server([&](const RawRequest&) { return Answer(200, bomb, "Content-Encoding: gzip\r\n"); });
  const std::string url = server.Url("/bomb");
  EXPECT_EQ(GetFilefromURL(url, ""), "");
  EXPECT_EQ(PostURL(url, {}), "");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Err - Getting movie details failed for: " + url,
                                                  "Err - Getting video details failed for: " + url}));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is in KiB on Linux; the 700 MiB bound is far below the 1 GiB that inflating
  // everything would take.
  EXPECT_LT(usage.ru_maxrss, 700L * 1024) << "peak KiB";
}

TEST_F(FetchTest, RandomBytesAreDecodedOrRejectedWithoutACrash) {
  // A fixed seed makes the noise identical on every run.
  std::mt19937 rng(7);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = char(rng());
  RawHttpServer server([&](const RawRequest& r) {
    if (r.RequestLine().find("/gz") != std::string::npos)
      return Answer(200, noise, "Content-Encoding: gzip\r\n");
    return Answer(200, noise);
  });
  // As a plain page the noise is text with "?" for what is not UTF-8.
  std::string text = GetFilefromURL(server.Url("/plain"), "");
  // More than half the bytes must survive as text, and at least one '?' must stand in for bytes
  // that are not valid UTF-8.
  EXPECT_GT(text.size(), noise.size() / 2);
  EXPECT_NE(text.find('?'), std::string::npos);
  // Claimed to be gzip it cannot be inflated: a failed request.
  const std::string gz = server.Url("/gz");
  // The same noise labelled as gzip cannot be inflated, which counts as a failed request and is
  // logged.
  EXPECT_EQ(GetFilefromURL(gz, ""), "");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Err - Getting movie details failed for: " + gz});
}

TEST_F(FetchTest, LargePageArrivesWhole) {
  std::string page;
  page.reserve(50u << 20);
  // Entries are appended until the page passes 50 MiB; END marks the very end so truncation would
  // show.
  for (int i = 0; page.size() < (50u << 20); ++i) page += "<li>entry " + std::to_string(i) + "</li>\n";
  page += "END";
  RawHttpServer server([&](const RawRequest&) { return Answer(200, page); });
  const std::string text = GetFilefromURL(server.Url("/big"), "");
  ASSERT_GT(text.size(), 50u << 20);
  // Line ends come back as \r\n: "<li>entry 0</li>" is 16 characters, plus 2 for \r\n and the next
  // '<' gives 19.
  EXPECT_EQ(text.compare(0, 19, "<li>entry 0</li>\r\n<"), 0);
  EXPECT_EQ(text.substr(text.size() - 10), "</li>\r\nEND");
}

TEST_F(FetchTest, ServerClosingMidBodyIsAFailure) {
  RawHttpServer server([](const RawRequest&) {
    RawReply r;
    // 1000 bytes are announced but only 400 are sent before the connection closes, so the body is
    // incomplete.
    r.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(400, 'x');
    return r;
  });
  const std::string url = server.Url("/cut");
  EXPECT_EQ(GetFilefromURL(url, ""), "");
  EXPECT_EQ(PostURL(url, {}), "");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Err - Getting movie details failed for: " + url,
                                                  "Err - Getting video details failed for: " + url}));
}

TEST_F(FetchTest, PostUrlGivesUpOnASilentServer) {
  RawHttpServer server([](const RawRequest&) {
    RawReply r;
    // The server reads the request and never answers; the test only passes if PostURL gives up on
    // its own, with its log line and the empty result.
    r.hang = true;
    return r;
  });
  const std::string url = server.Url("/al_video.php");
  EXPECT_EQ(PostURL(url, {"act=x"}), "");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Err - Getting video details failed for: " + url});
}
