// flickvane-cli's fetch commands, run as the real program against a local
// server: a failed operation exits 1 with its reason on standard error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/raw_http_server.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

using flickvane::testing::ReadFileBytes;
using flickvane::testing::TempFolder;
using testsupport::Answer;
using testsupport::RawHttpServer;
using testsupport::RawRequest;

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs flickvane-cli with args in a program folder of its own (no sites.ini,
// no proxy from the environment).
CliRun RunCli(const TempFolder& home, const std::vector<std::string>& args) {
  const std::string outPath = home.File("out.txt"), errPath = home.File("err.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argStrings{FLICKVANE_CLI};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings{"FLICKVANE_HOME=" + home.Path().string(), "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  CliRun run;
  if (posix_spawn(&pid, FLICKVANE_CLI, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFileBytes(outPath);
  run.err = ReadFileBytes(errPath);
  return run;
}

TEST(CliFetchCommands, FailureExitsOneWithTheReasonAndOnlyWebLocationsArePrinted) {
  RawHttpServer server([](const RawRequest& r) {
    const std::string line = r.RequestLine();
    auto has = [&](const char* path) {
      return line.find(std::string(" ") + path + " ") != std::string::npos;
    };
    if (has("/page")) return Answer(200, "a page <a href=\"gateway.php?id=7\">");
    if (has("/plain")) return Answer(200, "no link here");
    if (has("/to-web")) return Answer(302, "", "Location: HTTPS://files.example/v.mp4\r\n");
    if (has("/to-script")) return Answer(302, "", "Location: javascript:alert(1)\r\n");
    if (has("/to-file")) return Answer(302, "", "Location: file:///etc/passwd\r\n");
    if (has("/no-location")) return Answer(200, "here");
    return Answer(404, "gone");
  });
  const std::string page = server.Url("/page"), missing = server.Url("/missing");

  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;          // exactly
    std::string errContains;  // "" = nothing on standard error
  };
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
  TempFolder home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(home, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    if (c.errContains.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
  }
}

}  // namespace
