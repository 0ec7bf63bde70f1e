/*
 * Checks the subtitle upload against a local raw HTTP server that records every request and
 * answers with a 302 redirect. UploadSubtitleTo must send one multipart POST whose head and body
 * match byte for byte, return the Location path, and not follow it. The boundary text, file-name
 * cleaning and body assembly are also checked on their own. Failures, such as no Location or a
 * refused connection, must return an empty string and log nothing. UploadSubtitle must reach the
 * configured site through the proxy named in http_proxy and log that proxy once.
 */
#include "net/subtitle_upload.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/sites.h"
#include "support/net_test_env.h"
#include "support/raw_http_server.h"

using namespace flickvane;
using testsupport::Answer;
using testsupport::RawHttpServer;
using testsupport::RawRequest;

namespace {

// Gives the tests LogLines(), the logged lines checked at the end of the failure and proxy tests.
class UploadTest : public testsupport::NetTestEnv {};

// Accepts any request and redirects to /subtitle.php?c=abc123; that Location path is what a
// successful upload returns.
RawHttpServer::Handler Stores() {
  return [](const RawRequest&) { return Answer(302, "", "Location: /subtitle.php?c=abc123\r\n"); };
}

// The boundary the request announced in its Content-Type.
std::string BoundaryOf(const RawRequest& r) {
  const std::string type = r.Header("Content-Type");
  const std::string key = "multipart/form-data; boundary=";
  // Empty when the header does not start with exactly this prefix, so the 15-character check in
  // the test fails instead of reading a wrong value.
  return type.compare(0, key.size(), key) == 0 ? type.substr(key.size()) : "";
}

}  // namespace

TEST_F(UploadTest, SendsTheExactRequest) {
  RawHttpServer server(Stores());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
  struct Case {
    std::string fileName, content, sentName;
  };
  // A Windows path and a Unix path show that only the part after the last separator is sent. The
  // last two rows cover empty content and binary content holding a NUL, 0xFF and a line starting
  // with --, which must reach the body unchanged.
  const std::vector<Case> cases = {
      {"C:\\subs\\film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n", "film.srt"},
      {"/home/me/subs/empty.srt", "", "empty.srt"},
      {"plain.srt", std::string("\0\xff\r\n--", 6), "plain.srt"},
  };
  // Every case adds its boundary here; the final size check needs them all to be distinct.
  std::set<std::string> boundaries;
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(UploadSubtitleTo(base, "http://www.site.example", c.fileName, c.content),
              "/subtitle.php?c=abc123");
    const auto requests = server.Requests();
    // The server keeps every request, so after case i there are i + 1, and this case's request is
    // the last.
    ASSERT_EQ(requests.size(), i + 1);
    const RawRequest& r = requests[i];
    const std::string b = BoundaryOf(r);
    // The boundary is 15 uppercase hex digits, zero-padded, with a value no larger than
    // 2147483646; for example, 0xABCDEF is sent as 000000000ABCDEF.
    ASSERT_EQ(b.size(), 15u);
    EXPECT_EQ(b.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_LE(std::stoull(b, nullptr, 16), 2147483646ull);
    boundaries.insert(b);

    // One part named srt with the folder-free file name, a fixed text/xml type, the raw content,
    // then the closing boundary; its size becomes the Content-Length below.
    const std::string body = "--" + b + "\r\n" + "Content-Disposition: form-data; name=\"srt\"; filename=\"" +
                             c.sentName + "\"\r\n" + "Content-Type: text/xml;charset=utf-8\r\n\r\n" +
                             c.content + "\r\n--" + b + "--\r\n";
    // Compared byte for byte, so header order matters too, including the empty query after
    // upload.php and the /? appended to the referer.
    const std::string head =
        "POST /upload.php? HTTP/1.1\r\n"
        "Host: 127.0.0.1:" +
        std::to_string(server.Port()) +
        "\r\n"
        "Content-Type: multipart/form-data; boundary=" +
        b +
        "\r\n"
        "Referer: http://www.site.example/?\r\n"
        "Accept: */*\r\n"
        "Connection: Keep-Alive\r\n"
        "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Trident/4.0)\r\n"
        "Accept-Encoding: identity\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n";
    EXPECT_EQ(r.head, head);
    EXPECT_EQ(r.body, body);
  }
  // Every upload draws a new boundary.
  EXPECT_EQ(boundaries.size(), cases.size());
  // Only the upload itself: the redirect is not followed.
  EXPECT_EQ(server.Requests().size(), cases.size());
}

TEST(UploadPiecesTest, BoundaryTextAndSafeFileNames) {
  EXPECT_EQ(MultipartBoundaryText(0), "000000000000000");
  EXPECT_EQ(MultipartBoundaryText(2147483646u), "00000007FFFFFFE");
  EXPECT_EQ(MultipartBoundaryText(0xABCDEFu), "000000000ABCDEF");
  EXPECT_NE(NewMultipartBoundary(), NewMultipartBoundary());

  const std::vector<std::pair<std::string, std::string>> names = {
      {"C:\\subs\\film.srt", "film.srt"},
      {"dir/sub/a b.srt", "a b.srt"},
      {"x\".srt", "x%22.srt"},
      // A crafted name cannot close the quoted string or start a header line.
      {"a.srt\"\r\nContent-Type: text-html\r\n\r\n<script>", "a.srt%22Content-Type: text-html<script>"},
  };
  for (const auto& [name, sent] : names) EXPECT_EQ(MultipartFileName(name), sent) << name;

  const std::string body = SubtitleMultipartBody("B", "evil\"\r\nX: y.srt", "data");
  EXPECT_EQ(body,
            "--B\r\nContent-Disposition: form-data; name=\"srt\"; filename=\"evil%22X: y.srt\"\r\n"
            "Content-Type: text/xml;charset=utf-8\r\n\r\ndata\r\n--B--\r\n");
}

TEST_F(UploadTest, FailuresAreSilentAndEmpty) {
  RawHttpServer noLocation([](const RawRequest&) { return Answer(200, "stored?"); });
  const std::string base = "http://127.0.0.1:" + std::to_string(noLocation.Port());
  EXPECT_EQ(UploadSubtitleTo(base, "http://r", "a.srt", "x"), "");

  std::string refused;
  {
    RawHttpServer closed(Stores());
    refused = "http://127.0.0.1:" + std::to_string(closed.Port());
  }
  EXPECT_EQ(UploadSubtitleTo(refused, "http://r", "a.srt", "x"), "");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UploadTest, GoesToTheConfiguredServerThroughTheProxy) {
  // The proxy answers itself, so the configured host never has to resolve.
  RawHttpServer proxy(Stores());
  ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.Port())).c_str(), 1);
  // The upload goes to the site's configured server, but the proxy answers, so the proxy's request
  // log shows where it was aimed.
  EXPECT_EQ(UploadSubtitle("film.srt", "x"), "/subtitle.php?c=abc123");
  ::unsetenv("http_proxy");
  const auto seen = proxy.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].RequestLine(), "POST " + Sites().SubtitleServerURL + "/upload.php? HTTP/1.1");
  EXPECT_EQ(seen[0].Header("Referer"), Sites().SubtitleRefererURL + "/?");
  EXPECT_EQ(LogLines(),
            std::vector<std::string>{"Inf - ProxyFound: 127.0.0.1:" + std::to_string(proxy.Port())});
}
