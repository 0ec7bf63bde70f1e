#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>

namespace flickvane {

std::string ProgramFolder() {
  std::string folder;
  if (const char* home = std::getenv("FLICKVANE_HOME"); home && *home) {
    folder = home;
  } else {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    folder = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramPath(const std::string& name) { return ProgramFolder() + name; }

}  // namespace flickvane
