/*
 * Entry point of flickvane-cli. It holds the registry that each command's static
 * CommandRegistration fills, handles the global --log, --version and --help options, loads
 * sites.ini, and passes the remaining arguments to the command named first.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/program_folder.h"

namespace flickvane::cli {

// The registry is a function-local static so it exists before any other file's static registration
// object calls into it, whatever order the files are initialized in.
static std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

CommandRegistration::CommandRegistration(Command command) { Registry().push_back(std::move(command)); }

const std::vector<Command>& AllCommands() { return Registry(); }

}  // namespace flickvane::cli

namespace {

void PrintHelp() {
  std::printf("Usage: flickvane-cli [--log] COMMAND ARGS...\n"
              "       flickvane-cli --version\n\n"
              "Runs one operation of Flickvane on the sites configured in sites.ini\n"
              "(from FLICKVANE_HOME, beside the executable, or in the user's\n"
              "configuration folder for an installed copy) and prints its result.\n"
              "  --log   write the diagnostic log to standard error\n\nCommands:\n");
  for (const auto& c : flickvane::cli::AllCommands())
    std::printf("  %s %s\n      %s\n", c.name.c_str(), c.usage.c_str(), c.help.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --log is recognized only as the very first argument.
  if (!args.empty() && args.front() == "--log") {
    flickvane::SetLogToStderr(true);
    args.erase(args.begin());
  }
  if (!args.empty() && args.front() == "--version") {
    std::printf("flickvane-cli %s\n", FLICKVANE_VERSION);
    return 0;
  }
  if (args.empty() || args.front() == "--help" || args.front() == "-h") {
    PrintHelp();
    // With no arguments at all, the help is printed and the exit code is 2; an explicit --help or
    // -h exits with 0.
    return args.empty() ? 2 : 0;
  }
  // The sites are loaded only after the options above, so --version and --help do not read
  // sites.ini.
  flickvane::LoadSites(flickvane::SitesFilePath());
  const std::string name = args.front();
  args.erase(args.begin());
  // The first command with a matching name runs, and it receives the arguments without the command
  // name.
  for (const auto& c : flickvane::cli::AllCommands())
    if (c.name == name) return c.run(args);
  std::fprintf(stderr, "flickvane-cli: unknown command '%s' (see --help)\n", name.c_str());
  return 2;
}
