#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>

namespace flickvane {

std::string ProgramFolder() {
  std::string folder;
  if (const char* home = std::getenv("FLICKVANE_HOME"); home && *home) {
    folder = home;
  } else {
    folder = ExecutableFolder();
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramPath(const std::string& name) { return ProgramFolder() + name; }

std::string ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string folder = ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ShippedFilePath(const std::string& relativePath) {
  const std::string own = ProgramPath(relativePath);
  std::error_code ec;
  if (std::filesystem::exists(own, ec)) return own;
  const std::string beside = ExecutableFolder() + relativePath;
  return std::filesystem::exists(beside, ec) ? beside : own;
}

}  // namespace flickvane
