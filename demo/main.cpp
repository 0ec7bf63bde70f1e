// flickvane-demo-sites: serves every demo site on one port until it is
// interrupted, or prints the sites.ini that points the program at that port.
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/demo_sites.h"
#include "net/sites.h"

namespace {
// The same text goes to stdout for --help and to stderr, with exit 2, for a bad argument.
void Usage(FILE* out) {
  std::fputs(
      "usage: flickvane-demo-sites [--port P] [--print-sites] [--hostile FILE] [--hostile-rule RULE]...\n"
      "  --port P             port on 127.0.0.1 (default 8750)\n"
      "  --print-sites        print the sites.ini for port P and exit\n"
      "  --hostile FILE       misbehave as the rules in FILE say\n"
      "  --hostile-rule RULE  one more rule, e.g. 'videonet.localhost /al_video.php hang'\n"
      "A rule is HOST PATH-PREFIX MISBEHAVIOUR [SECONDS] (HOST * for every host); the first\n"
      "matching rule wins. MISBEHAVIOUR: slow N, hang, drip [N], 500, empty, garbage,\n"
      "redirect-loop.\n",
      out);
}
}  // namespace

int main(int argc, char** argv) {
  int port = 8750;
  bool printSites = false;
  std::string rulesText;
  // An option that needs a value counts only when one follows it; "--port" as the last word falls
  // through to the usage branch.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      try {
        size_t used = 0;
        // Checking used rejects trailing text such as "80x". stoi throws when there are no digits
        // or the number overflows, and all of these end as "bad port".
        port = std::stoi(argv[++i], &used);
        if (argv[i][used] != '\0' || port < 1 || port > 65535) throw std::out_of_range("port");
      } catch (const std::exception&) {
        std::fprintf(stderr, "flickvane-demo-sites: bad port %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--hostile" && i + 1 < argc) {
      std::ifstream file(argv[++i], std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "flickvane-demo-sites: cannot read %s\n", argv[i]);
        return 2;
      }
      std::ostringstream text;
      text << file.rdbuf();
      // Rules from every --hostile file and --hostile-rule join one text in command-line order,
      // which also decides which rule wins. The added newline keeps a file's last line from
      // running into the next rule.
      rulesText += text.str() + "\n";
    } else if (arg == "--hostile-rule" && i + 1 < argc) {
      rulesText += std::string(argv[++i]) + "\n";
    } else if (arg == "--print-sites") {
      printSites = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    } else {
      Usage(stderr);
      return 2;
    }
  }
  // This mode exits before the rules are parsed, so a bad rule goes unreported here.
  if (printSites) {
    std::fputs(flickvane::RenderSitesIni(flickvane::DemoSitesForPort(port)).c_str(), stdout);
    return 0;
  }

  // Block the stop signals before the server threads start, so only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  // Threads started later inherit this mask, so the stop signals stay pending until sigwait takes
  // them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  flickvane::demo::DemoSitesOptions options;
  try {
    options.hostileRules = flickvane::demo::ParseHostileRules(rulesText);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "flickvane-demo-sites: %s\n", e.what());
    return 2;
  }
  flickvane::demo::DemoSites sites(options);
  // A negative result means the listen failed; errno then holds the cause printed below.
  if (sites.Start(port) < 0) {
    std::fprintf(stderr, "flickvane-demo-sites: cannot listen on 127.0.0.1:%d: %s\n", port,
                 std::strerror(errno));
    return 1;
  }
  std::printf("demo sites on 127.0.0.1:%d (for example %s)\n", port, sites.Sites().VideoNetworkURL.c_str());
  for (const auto& rule : options.hostileRules)
    std::printf("hostile: %s %s %s%s\n", rule.host.c_str(), rule.pathPrefix.c_str(),
                flickvane::demo::MisbehaviourName(rule.what),
                rule.seconds ? (" " + std::to_string(rule.seconds)).c_str() : "");
  std::fflush(stdout);
  int signal = 0;
  // Blocks until SIGINT, SIGTERM or SIGHUP arrives, then stops the server and exits 0.
  sigwait(&stopSignals, &signal);
  sites.Stop();
  return 0;
}
