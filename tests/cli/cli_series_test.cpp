// flickvane-cli mirrors and resolve, run as the real program against the demo
// sites served from this process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "support/temp_folder.h"

namespace flickvane::testing {
namespace {

// The suite shares one demo server and one program folder, set up once. Their addresses are built
// from the server's port, so the sites.ini written here must come from that same server.
class CliSeriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new demo::DemoSites;
    ASSERT_GT(demo_->Start(0), 0);
    home_ = new TempFolder;
    WriteFileBytes(home_->File("sites.ini"), RenderSitesIni(demo_->Sites()));
  }
  static void TearDownTestSuite() {
    demo_->Stop();
    delete demo_;
    delete home_;
  }

  static std::string Host(const std::string& name) {
    return "http://" + name + ".localhost:" + std::to_string(demo_->Port());
  }
  // Runs the real program in the shared folder; each call truncates and rereads out.txt and
  // err.txt, so calls must not overlap.
  static CliRun Run(const std::vector<std::string>& args) { return RunCli(*home_, args); }

  static demo::DemoSites* demo_;
  static TempFolder* home_;
};

demo::DemoSites* CliSeriesTest::demo_ = nullptr;
TempFolder* CliSeriesTest::home_ = nullptr;

// Mirrors go to standard output as "Mirror N", a tab and the address, and the title goes to
// standard error. In the top-series case Mirror 4 repeats Mirror 1's address: repeats are listed,
// not merged. The series-index mirrors keep the link pages' own numbers, 1, 3, 5 and 6, yet are
// numbered 1 to 4.
TEST_F(CliSeriesTest, MirrorsListsTheEpisodesMirrorsInOrderWithTheTitleOnStandardError) {
  const std::string top = Host("www.topseries") + "/episode/";
  const std::string index = Host("www.seriesindex");
  struct Case {
    const char* name;
    std::string episode;
    int exitCode;
    std::string out;
    std::string err;
  };
  // A page without usable mirrors still prints its title and exits 1. An unknown episode also
  // exits 1 but prints an empty title, a lone newline.
  const std::vector<Case> cases = {
      {"top series", top + "harbour-nights/1/1", 0,
       "Mirror 1\t" + Host("freeform1") + "/demo01\n" + "Mirror 2\t" + Host("playerapi1") +
           "/video/demo03\n" + "Mirror 3\t" + Host("packedpage") + "/demo04\n" + "Mirror 4\t" +
           Host("freeform1") + "/demo01\n",
       "Harbour Nights - Season 1, Episode 1: The Lamp\n"},
      {"series index", index + "/episode/a_quiet_town_s7_e1-100701.html", 0,
       "Mirror 1\t" + index + "/link/100701/1.html\n" + "Mirror 2\t" + index + "/link/100701/3.html\n" +
           "Mirror 3\t" + index + "/link/100701/5.html\n" + "Mirror 4\t" + index + "/link/100701/6.html\n",
       "A Quiet Town S7 E1\n"},
      {"no usable mirror", top + "quiet-town/7/2", 1, "", "A Quiet Town - Season 7, Episode 2\n"},
      {"no such episode", top + "nowhere/1/1", 1, "", "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run({"mirrors", c.episode});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // An address on a host that serves no episode pages is a usage error: exit 2, nothing on
  // standard output, and the reason on standard error.
  const CliRun other = Run({"mirrors", Host("elsewhere") + "/episode/1"});
  EXPECT_EQ(other.exitCode, 2);
  EXPECT_EQ(other.out, "");
  EXPECT_NE(other.err.find("not an episode page"), std::string::npos) << other.err;
}

// Each failure kind (a gateway without Location, a link page resolved without --episode, a host
// without a profile, a maintenance page) yields exit 1 with both streams empty.
TEST_F(CliSeriesTest, ResolvePrintsTheVideoFileOrNothing) {
  const std::string episode = Host("www.seriesindex") + "/episode/a_quiet_town_s7_e1-100701.html";
  const std::string link = Host("www.seriesindex") + "/link/100701/";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
  };
  // Gateway link pages resolve only with --episode. Page 3 leads through the gateway to the
  // slowform host, while page 1 alone fails because the gateway step is never taken.
  const std::vector<Case> cases = {
      {"form host", {"resolve", Host("freeform1") + "/demo01"}, 0, Host("freeform1") + "/media/river.webm\n"},
      {"packed host",
       {"resolve", Host("packedpage") + "/demo04"},
       0,
       Host("packedpage") + "/media/lighthouse.mp4\n"},
      {"packed behind a form handler",
       {"resolve", Host("packedpage") + "/watch/95/demo03"},
       0,
       Host("packedpage") + "/media/harbour.mp4?st=k7f3Qx&e=1718000000\n"},
      {"packed by another obfuscator, run in the engine helper",
       {"resolve", Host("packedpage") + "/other/demo02"},
       0,
       Host("packedpage") + "/media/meadow.webm\n"},
      {"through the gateway",
       {"resolve", link + "3.html", "--episode", episode},
       0,
       Host("slowform") + "/media/river.webm\n"},
      {"gateway without Location", {"resolve", link + "5.html", "--episode", episode}, 1, ""},
      {"link page without the gateway step", {"resolve", link + "1.html"}, 1, ""},
      {"host without a profile", {"resolve", Host("vidstash") + "/v/demo99"}, 1, ""},
      {"maintenance", {"resolve", Host("packedform1") + "/maint01"}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
  // Both no address and two addresses are rejected as usage, with exit 2.
  EXPECT_EQ(Run({"resolve"}).exitCode, 2);
  EXPECT_EQ(Run({"resolve", "a", "b"}).exitCode, 2);
}

// What a user attaches to a report when a host changes: every request with
// its referer and outcome, the profile, each marker, the unpacked script.
TEST_F(CliSeriesTest, ResolveTraceWritesRequestsProfileMarkersAndScriptToStandardError) {
  const std::string episode = Host("www.seriesindex") + "/episode/some_show_s2_e5-123456.html";
  const std::string link = Host("www.seriesindex") + "/link/123456/2.html";
  // With --trace the result still goes to standard output unchanged, and every trace line goes to
  // standard error.
  const CliRun run = Run({"resolve", link, "--episode", episode, "--trace"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Host("packedpage") + "/media/lighthouse.mp4\n");
  // Each piece is searched for as a substring, not matched as a whole line. Pieces ending in ", "
  // leave the rest of the request's outcome free, and the order of the pieces is not checked.
  for (const std::string& line : std::vector<std::string>{
           "trace: GET " + link + " (gateway link page) referer " + episode + " -> ok, ",
           "trace: GET " + Host("www.seriesindex") + "/gateway.php?id=123456-2 referer " + link +
               " -> Location: " + Host("packedpage") + "/demo04\n",
           "trace: gateway: " + Host("packedpage") + "/demo04\n",
           std::string("trace: profile: PackedPage\n"),
           "trace: GET " + Host("packedpage") + "/demo04 referer - -> ok, ",
           std::string("trace: marker packed script \"eval(\" .. \"</script>\": found\n"),
           std::string("trace: packed script: the common packer, unpacked without the script engine\n"),
           std::string("trace: unpacked script: var s1=new SWFObject("),
           "'file','" + Host("packedpage") + "/media/lighthouse.mp4');",
           std::string("trace: marker result \"file','\" .. \"');\": found\n"),
       })
    EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;

  // A failure shows where the road ended.
  const CliRun failed = Run({"resolve", Host("playerapi1") + "/video/nothing", "--trace"});
  // A failed trace exits 1 with empty standard output. Standard error must still name the profile
  // chosen and contain the word "missing".
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_NE(failed.err.find("trace: profile: PlayerApi1\n"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("missing"), std::string::npos) << failed.err;
}

}  // namespace
}  // namespace flickvane::testing
