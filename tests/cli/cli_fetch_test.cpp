// flickvane-cli's fetch commands, run as the real program against a local
// server: a failed operation exits 1 with its reason on standard error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/raw_http_server.h"
#include "support/temp_folder.h"

namespace {

using flickvane::testing::CliRun;
using flickvane::testing::RunCli;
using flickvane::testing::TempFolder;
using testsupport::Answer;
using testsupport::RawHttpServer;
using testsupport::RawRequest;

// Each case runs the command-line program against a raw local server, then checks the exit code,
// the exact standard output and part of standard error.
TEST(CliFetchCommands, FailureExitsOneWithTheReasonAndOnlyWebLocationsArePrinted) {
  // Routes on the request line's path with a blank on each side, so "/page" does not match a
  // longer path; any other path answers 404.
  RawHttpServer server([](const RawRequest& r) {
    const std::string line = r.RequestLine();
    auto has = [&](const char* path) {
      return line.find(std::string(" ") + path + " ") != std::string::npos;
    };
    if (has("/page")) return Answer(200, "a page <a href=\"gateway.php?id=7\">");
    if (has("/plain")) return Answer(200, "no link here");
    // The three Location values test the scheme check. Upper-case HTTPS is printed, which shows
    // case is ignored, while javascript: and file: are refused.
    if (has("/to-web")) return Answer(302, "", "Location: HTTPS://files.example/v.mp4\r\n");
    if (has("/to-script")) return Answer(302, "", "Location: javascript:alert(1)\r\n");
    if (has("/to-file")) return Answer(302, "", "Location: file:///etc/passwd\r\n");
    if (has("/no-location")) return Answer(200, "here");
    return Answer(404, "gone");
  });
  // Both addresses come from the local server; "/missing" answers 404, which the program reports
  // as no answer.
  const std::string page = server.Url("/page"), missing = server.Url("/missing");

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;          // exactly
    std::string errContains;  // "" = nothing on standard error
  };
  // The gateway link is printed against a fixed host and port, not the server's address. A fetch
  // that fails and a page without a link give the same "no gateway link" reason.
  const std::vector<Case> cases = {
      {"get", {"get", page}, 0, "a page <a href=\"gateway.php?id=7\">\n", ""},
      {"get failed", {"get", missing}, 1, "", "get: no answer from " + missing},
      {"post failed", {"post", missing, "a=1"}, 1, "", "post: no answer from " + missing},
      {"post-referer failed",
       {"post-referer", missing, page, "a=1"},
       1,
       "",
       "post-referer: no answer from " + missing},
      {"gateway", {"gateway", page, page}, 0, "http://www.seriesindex.localhost:8750/gateway.php?id=7\n", ""},
      {"gateway without a link", {"gateway", server.Url("/plain"), page}, 1, "", "gateway: no gateway link"},
      {"gateway failed", {"gateway", missing, page}, 1, "", "gateway: no gateway link"},
      {"redirect to the web",
       {"redirect", server.Url("/to-web"), "x"},
       0,
       "HTTPS://files.example/v.mp4\n",
       ""},
      {"redirect to a script", {"redirect", server.Url("/to-script"), "x"}, 1, "", "not an http or https"},
      {"redirect to a file", {"redirect", server.Url("/to-file"), "x"}, 1, "", "not an http or https"},
      {"redirect without a Location", {"redirect", server.Url("/no-location"), "x"}, 1, "", "no Location"},
  };
  // One home folder is shared by every run.
  TempFolder home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(home, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    // An empty errContains requires standard error to be empty; otherwise it need only contain
    // that text.
    if (c.errContains.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
  }
}

}  // namespace
