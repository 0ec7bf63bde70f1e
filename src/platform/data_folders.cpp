#include "platform/data_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/program_folder.h"

namespace flickvane {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // The base directory rules ignore relative paths.
  return value && value[0] == '/' ? std::string(value) : fallback;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) : std::string("/tmp");
}

std::string BaseFolder(DataKind kind) {
  const std::string home = HomeFolder();
  switch (kind) {
    case DataKind::Config:
      return EnvOr("XDG_CONFIG_HOME", home + "/.config");
    case DataKind::State:
      return EnvOr("XDG_STATE_HOME", home + "/.local/state");
    case DataKind::Cache:
      return EnvOr("XDG_CACHE_HOME", home + "/.cache");
    case DataKind::Runtime:
      break;
  }
  return EnvOr("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().string() + "/flickvane-" +
                                      std::to_string(::getuid()));
}

}  // namespace

bool WritesBesideProgram() {
  if (const char* home = std::getenv("FLICKVANE_HOME"); home && *home) return true;
  // An installed copy (PREFIX/bin beside PREFIX/share/flickvane) never
  // writes next to itself, even for a user who may write there (root).
  std::error_code ec;
  if (std::filesystem::is_directory(ExecutableFolder() + "../share/flickvane", ec)) return false;
  return ::access(ProgramFolder().c_str(), W_OK) == 0;
}

// A folder only this user can reach: a real directory (no link) of ours,
// closed to others. The shared temp folder is where another user could have
// put a folder of that name first.
bool PrivateFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  return ::chmod(folder.c_str(), 0700) == 0;
}

std::string DataFolder(DataKind kind) {
  if (WritesBesideProgram()) return ProgramFolder();
  std::string folder = BaseFolder(kind) + "/flickvane";
  if (kind == DataKind::Config || kind == DataKind::Cache) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  } else if (!PrivateFolder(folder)) {
    // Someone else's folder of that name: a fresh one of our own instead.
    static const std::string own = [] {
      std::string pattern = std::filesystem::temp_directory_path().string() + "/flickvane-XXXXXX";
      return ::mkdtemp(pattern.data()) ? pattern : std::string("/nonexistent");
    }();
    folder = own;
  }
  return folder + '/';
}

std::string DataPath(DataKind kind, const std::string& name) { return DataFolder(kind) + name; }

}  // namespace flickvane
