#pragma once

#include <string>
#include <vector>

namespace flickvane::cli {

// A sub-command of flickvane-cli. Each cmd_*.cpp file registers its own with
// a static CommandRegistration; main() looks them up by name.
struct Command {
  std::string name;
  std::string usage;  // arguments, for --help
  std::string help;   // one line
  int (*run)(const std::vector<std::string>& args);
};

struct CommandRegistration {
  explicit CommandRegistration(Command command);
};

const std::vector<Command>& AllCommands();

}  // namespace flickvane::cli
