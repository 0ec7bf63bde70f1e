/*
 * Implements the resolve command, which turns a mirror address into the video file address behind
 * it and prints that address, or prints a JSON request with the headers its host wants. When
 * --episode is given, the mirror is first followed through the series index gateway. With --trace,
 * a TracingFetcher sits between the resolver and the HTTP fetcher and logs every request. A
 * HelperScriptRunner runs packed scripts by writing each one to a temporary file, spawning the
 * separate eval helper on it and reading the helper's standard output under one overall deadline.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "cli/commands.h"
#include "net/fetch.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "player/external_player.h"
#include "series/file_host_resolvers.h"
#include "series/mirror_selection.h"

extern char** environ;

namespace flickvane::cli {
namespace {

void Trace(const std::string& line) { std::fprintf(stderr, "trace: %s\n", line.c_str()); }

// Joins form fields with "&" and no leading separator: {"a=1","b=2"} gives "a=1&b=2", and an empty
// list gives "".
std::string Joined(const std::vector<std::string>& fields) {
  std::string body;
  for (const auto& f : fields) body += (body.empty() ? "" : "&") + f;
  return body;
}

// Passes every request to the real fetcher and traces it. The fetch
// operations hand back only the answer, so its size stands for the status; a
// failed request shows as an empty answer after its "Err - " log line.
class TracingFetcher final : public PageFetcher {
 public:
  explicit TracingFetcher(PageFetcher& real) : real_(real) {}
  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    return Report("GET " + url, referer, real_.GetFilefromURL(url, referer));
  }
  std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                              const std::string& referer) override {
    return Report("POST " + url + " [" + Joined(fields) + "]", referer, real_.PostWithReferer(url, fields, referer));
  }
  std::string GetGatewayURL(const std::string& url, const std::string& referer) override {
    return Report("GET " + url + " (gateway link page)", referer, real_.GetGatewayURL(url, referer));
  }
  // This is traced on its own rather than through Report, because the answer is a Location header
  // and not a body whose size means anything.
  std::string GetRedirectLocation(const std::string& url, const std::string& referer) override {
    const std::string location = real_.GetRedirectLocation(url, referer);
    Trace("GET " + url + " referer " + (referer.empty() ? "-" : referer) + " -> Location: " +
          (location.empty() ? "(none)" : location));
    return location;
  }
  std::string PostURL(const std::string& url, const std::vector<std::string>& fields) override {
    return Report("POST " + url + " [" + Joined(fields) + "]", "", real_.PostURL(url, fields));
  }

 private:
  // The answer is taken by value and handed back, so the caller gets exactly what the real fetcher
  // returned.
  std::string Report(const std::string& request, const std::string& referer, std::string answer) {
    Trace(request + " referer " + (referer.empty() ? "-" : referer) + " -> " +
          (answer.empty() ? "failed or empty" : "ok, " + std::to_string(answer.size()) + " bytes"));
    return answer;
  }
  PageFetcher& real_;
};

// Runs packed scripts through flickvane-eval (beside this program in a
// build, in PREFIX/libexec/flickvane when installed), with an overall
// deadline after which the helper is killed.
class HelperScriptRunner final : public ScriptRunner {
 public:
  // quiet: the engine's own messages go nowhere instead of to standard error.
  explicit HelperScriptRunner(bool quiet) : quiet_(quiet) {}
  std::string RunPackedScript(const std::string& script) override {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The helper is looked for beside the running executable, found through /proc/self/exe. If it
    // is not there, it is looked for under ../libexec/flickvane relative to that folder. If the
    // link cannot be read, the folder is empty and both paths become relative.
    const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    fs::path helper = folder / "flickvane-eval";
    if (!fs::exists(helper, ec)) helper = folder.parent_path() / "libexec/flickvane/flickvane-eval";
    // mkstemp rewrites the XXXXXX in place, so name becomes the file's real path: it is passed to
    // the helper and unlinked afterwards.
    char name[] = "/tmp/flickvane-script-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return "";
    // A short write counts as a failure: the helper is then not run and "" is returned.
    const bool written = ::write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
    ::close(fd);
    std::string output;
    if (written) output = Run(helper.string(), name, quiet_);
    ::unlink(name);
    return output;
  }

 private:
  // This is 20 seconds for the whole run, not for each read.
  static constexpr int kDeadlineMs = 20000;
  bool quiet_;

  static std::string Run(const std::string& helper, const std::string& scriptFile, bool quiet) {
    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the child. The dup2 action then gives the child a
    // stdout copy that does survive exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(helper.c_str()), const_cast<char*>(scriptFile.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    if (spawned == 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
      char buffer[65536];
      while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // When time runs out, the helper is killed and any partial output is thrown away, so a
        // timeout yields "".
        if (left <= 0) {
          ::kill(pid, SIGKILL);
          output.clear();
          break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        // A poll timeout or interruption loops back to recompute the time left; a timeout turns
        // into left <= 0 on the next pass.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        // A read of 0 means the helper closed its stdout; an error also ends reading and keeps
        // what was read so far.
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
      }
      // The child is reaped but its exit status is ignored: only whether output is empty counts.
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    ::close(pipeFds[0]);
    return output;
  }
};

int RunResolve(const std::vector<std::string>& args) {
  std::string mirror;
  std::string episode;
  bool trace = false;
  bool json = false;
  // Flags may come in any order, and the first argument not starting with "--" is the mirror. A
  // second such argument, an unknown flag, or a trailing --episode with no value clears mirror.
  // For example, "A B" ends in the usage message with exit code 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--trace") {
      trace = true;
    } else if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--episode" && i + 1 < args.size()) {
      episode = args[++i];
    } else if (mirror.empty() && args[i].rfind("--", 0) != 0) {
      mirror = args[i];
    } else {
      mirror.clear();
      break;
    }
  }
  if (mirror.empty()) {
    std::fprintf(stderr,
                 "usage: flickvane-cli resolve MIRROR_ADDRESS [--episode EPISODE_ADDRESS] [--json] [--trace]\n");
    return 2;
  }
  if (trace) {
    SetLogToStderr(true);
    SetLogEnabled(true);
  }
  // The tracing wrapper is always built but is used only with --trace.
  TracingFetcher tracing(HttpFetcher());
  PageFetcher& fetcher = trace ? static_cast<PageFetcher&>(tracing) : HttpFetcher();
  std::string address = mirror;
  if (!episode.empty()) {
    address = FollowGateway(mirror, episode, Sites().SeriesIndexHost, fetcher);
    if (trace) Trace("gateway: " + (address.empty() ? std::string("(no usable Location)") : address));
  }
  // quiet holds exactly when not tracing, so the helper's standard error goes to /dev/null unless
  // --trace is given.
  HelperScriptRunner runner(!trace);
  const ResolveTrace tracer = trace ? ResolveTrace(Trace) : ResolveTrace();
  const std::string file = ResolveMirror(address, fetcher, runner, Sites(), tracer);
  // Exit codes: 1 when no file address was found, 2 for bad usage, 0 on success.
  if (file.empty()) return 1;
  if (json) {
    // The headers the window's "Open in external player" sends: the file
    // host's page the address came from, and the user agent that asked.
    const VideoRequest video{file, address, kFetchUserAgent};
    std::printf("%s\n", VideoRequestJson(video).c_str());
  } else {
    std::printf("%s\n", file.c_str());
  }
  return 0;
}

// This static object registers resolve in the command registry at program load.
const CommandRegistration kResolve({"resolve", "MIRROR_ADDRESS [--episode EPISODE_ADDRESS] [--json] [--trace]",
                                    "print the video file address behind a mirror (--episode: through the "
                                    "series index gateway first; --json: the address with the Referer and "
                                    "User-Agent headers its host wants, as JSON; --trace: every step on "
                                    "standard error)",
                                    RunResolve});

}  // namespace
}  // namespace flickvane::cli
