/*
 * Finds the program's folders from FLICKVANE_HOME or the running executable, each ending in '/'.
 * ShippedFilePath searches ShippedFileFolders in order and falls back to the program folder.
 */
#include "platform/program_folder.h"

#include <algorithm>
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
  // An empty variable counts as unset; a value without a trailing '/' gets one, e.g. /opt/fv
  // becomes /opt/fv/.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramPath(const std::string& name) { return ProgramFolder() + name; }

std::string ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the current directory is used instead.
  std::string folder = ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::vector<std::string> ShippedFileFolders() {
  const std::filesystem::path exe(ExecutableFolder());
  // ExecutableFolder() ends with '/': its parent path is the folder itself.
  const std::filesystem::path folder = exe.parent_path();
  std::filesystem::path prefix = folder.parent_path();
  // E.g. /usr/libexec/flickvane/ and /usr/bin/ both give the prefix /usr, and so
  // /usr/share/flickvane/.
  if (folder.filename() == "flickvane" && prefix.filename() == "libexec") prefix = prefix.parent_path();
  std::vector<std::string> folders{ProgramFolder(), ExecutableFolder(), (prefix / "share/flickvane/").string()};
  // Only equal neighbours collapse, e.g. without FLICKVANE_HOME the first two entries are the same
  // folder.
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

std::string ShippedFilePath(const std::string& relativePath) {
  std::error_code ec;
  for (const std::string& folder : ShippedFileFolders())
    if (std::filesystem::exists(folder + relativePath, ec)) return folder + relativePath;
  // With no copy found, the caller still gets a path, which then names a file that does not exist.
  return ProgramPath(relativePath);
}

}  // namespace flickvane
