/*
 * Answers Windows folder and user-name questions the Unix way: the config folder from the
 * environment, a fixed system folder, path splitting and joining that accept both separators, and
 * the effective user's name, limited as a 63-character buffer would limit it.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace flickvane {
namespace {
constexpr std::size_t kUserNameBuffer = 63;
}

std::string WindowsDirectory() {
  std::string folder;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    folder = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = std::string(home) + "/.config";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Trailing '/' are stripped above but a lone "/" stays; with neither variable set this is empty.
  return folder;
}

std::string SystemDirectory() { return "/etc/xdg"; }

std::string_view FileNamePart(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string JoinFolder(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // A folder of only blanks counts as none: "  " and "a.ini" give "/a.ini".
  if (out.find_first_not_of(' ') == std::string::npos) out.clear();
  if (out.empty() || (out.back() != '/' && out.back() != '\\')) out += '/';
  if (out.back() == '\\') out.back() = '/';
  out += name;
  return out;
}

std::optional<std::string> LogonNameFitting(std::optional<std::string> name) {
  // The +1 is the terminating zero, so names of up to 62 characters fit.
  if (!name || name->empty() || name->size() + 1 > kUserNameBuffer) return std::nullopt;
  return name;
}

std::string CurrentLogonName() {
  std::optional<std::string> name;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf reports -1 when there is no fixed limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    name = std::string(found->pw_name);
  return LogonNameFitting(name).value_or("(Unknown)");
}

}  // namespace flickvane
