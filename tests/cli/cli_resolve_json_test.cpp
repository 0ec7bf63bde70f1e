// flickvane-cli resolve --json, run as the real program against the demo
// sites served from this process: the address with the headers its host
// wants, for scripts that hand it to a player of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "support/temp_folder.h"

namespace flickvane::testing {
namespace {

// The User-Agent that every expected JSON result carries, spliced in verbatim by Json(), so the
// program must print exactly this string.
const std::string kAgent = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)";

class CliResolveJsonTest : public ::testing::Test {
 protected:
  // One demo server and one program folder serve every test in the suite. Start(0) must report a
  // nonzero port, and sites.ini is rendered from the server's own site list so the program reaches
  // hosts on that port.
  static void SetUpTestSuite() {
    demo_ = new demo::DemoSites;
    ASSERT_GT(demo_->Start(0), 0);
    home_ = new TempFolder;
    WriteFileBytes(home_->File("sites.ini"), RenderSitesIni(demo_->Sites()));
  }
  // Stops the server before deleting it; the program folder is deleted last.
  static void TearDownTestSuite() {
    demo_->Stop();
    delete demo_;
    delete home_;
  }

  static std::string Host(const std::string& name) {
    return "http://" + name + ".localhost:" + std::to_string(demo_->Port());
  }
  // The exact expected line: url first, then headers with Referer before User-Agent, one space
  // after each colon and a trailing newline. Any change to the program's key order or spacing
  // fails every case.
  static std::string Json(const std::string& url, const std::string& referer) {
    return "{\"url\": \"" + url + "\", \"headers\": {\"Referer\": \"" + referer + "\", \"User-Agent\": \"" +
           kAgent + "\"}}\n";
  }

  static demo::DemoSites* demo_;
  static TempFolder* home_;
};

demo::DemoSites* CliResolveJsonTest::demo_ = nullptr;
TempFolder* CliResolveJsonTest::home_ = nullptr;

TEST_F(CliResolveJsonTest, PrintsTheAddressWithItsHostsHeaders) {
  const std::string episode = Host("www.seriesindex") + "/episode/a_quiet_town_s7_e1-100701.html";
  const std::string link = Host("www.seriesindex") + "/link/100701/";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  };
  // The option may come before or after the address. In the gateway case the Referer is the file
  // host's page, not the link page or the episode page given with --episode. When nothing is
  // found, exit code 1 comes with empty output.
  const std::vector<Case> cases = {
      {"form host: its page is the referer",
       {"resolve", Host("freeform1") + "/demo01", "--json"},
       0,
       Json(Host("freeform1") + "/media/river.webm", Host("freeform1") + "/demo01")},
      {"the option first",
       {"resolve", "--json", Host("packedpage") + "/demo04"},
       0,
       Json(Host("packedpage") + "/media/lighthouse.mp4", Host("packedpage") + "/demo04")},
      {"an address with a query",
       {"resolve", Host("packedpage") + "/watch/95/demo03", "--json"},
       0,
       Json(Host("packedpage") + "/media/harbour.mp4?st=k7f3Qx&e=1718000000",
            Host("packedpage") + "/watch/95/demo03")},
      {"through the gateway: the file host's page, not the link page",
       {"resolve", link + "3.html", "--episode", episode, "--json"},
       0,
       Json(Host("slowform") + "/media/river.webm", Host("slowform") + "/demo05/demo05.avi.html")},
      {"nothing to play prints nothing", {"resolve", Host("vidstash") + "/v/demo99", "--json"}, 1, ""},
  };
  // Each case also requires an empty standard error, so a success with stray diagnostics still
  // fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(*home_, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
  // Without the option the address alone, as before.
  const CliRun plain = RunCli(*home_, {"resolve", Host("freeform1") + "/demo01"});
  EXPECT_EQ(plain.out, Host("freeform1") + "/media/river.webm\n");
  // With --json but no address, the exit code is 2 (usage), which stays distinct from the 1 of a
  // resolve that finds nothing.
  EXPECT_EQ(RunCli(*home_, {"resolve", "--json"}).exitCode, 2);
}

}  // namespace
}  // namespace flickvane::testing
