#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flickvane {

// The folders a Windows program finds with GetWindowsDirectory and
// GetSystemDirectory, as they stand here:
//   Windows directory: the user's configuration folder, $XDG_CONFIG_HOME
//                      (~/.config when unset), where per-user ini files live;
//   system directory:  /etc/xdg, the system-wide configuration folder.
// Both without a trailing '/'.
std::string WindowsDirectory();
std::string SystemDirectory();

// The file-name part of a path: what follows the last '/' or '\'.
std::string_view FileNamePart(std::string_view path);

// A folder and a file name joined with exactly one '/' between them; a blank
// folder gives "/" + name, as the Windows rule gives a lone backslash.
std::string JoinFolder(std::string_view folder, std::string_view name);

// The logon name as GetUserNameA reports it into a buffer of 63 characters
// (the terminating zero included): nullopt when the name does not fit or
// cannot be read.
std::optional<std::string> LogonNameFitting(std::optional<std::string> name);
// The current user's logon name from the password database, or "(Unknown)".
std::string CurrentLogonName();

}  // namespace flickvane
