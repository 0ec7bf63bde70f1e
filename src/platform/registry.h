#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace flickvane {

// Our stand-in for the Windows registry: one file per predefined root in
// RegistryFolder(), named after the root ("HKEY_CURRENT_USER.reg"), in the
// regedit export form (see registry_document.h). Only string values exist.
//
// Every access reads the file afresh. A write locks the root (flock on a
// ".lock" file beside it) for the whole read-modify-write, so two programs
// writing at once lose no value, and replaces the file through a temporary
// file and a rename. A file that cannot be parsed (not that form, binary,
// larger than kMaxRegistryFileBytes) reads as empty and is kept as ".bak"
// before the first write replaces it.
enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };

// The Windows numbers of the predefined keys (HKEY_CURRENT_USER 0x80000001 ...).
std::uint32_t RootKeyHandle(RegRoot root);
// "HKEY_CURRENT_USER" ...
const char* RootKeyName(RegRoot root);

inline constexpr std::size_t kMaxRegistryFileBytes = 16 * 1024 * 1024;

// $XDG_CONFIG_HOME/flickvane/registry/ (~/.config when XDG_CONFIG_HOME is
// unset), with a trailing '/'. With FLICKVANE_HOME set (tests, portable runs)
// it is the folder "registry/" in there instead.
std::string RegistryFolder();

// Raised by writes that fail (read-only key, a folder or file that cannot be
// written); the message names the key.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class RegAccess { Read, ReadWrite };

// An open key, as a handle from RegOpenKeyEx / RegCreateKeyEx.
class RegistryKey {
 public:
  // Nullopt when the key does not exist and create is false. With create the
  // key and its parents are written at once (ReadWrite only).
  static std::optional<RegistryKey> Open(RegRoot root, const std::string& path, RegAccess access,
                                         bool create = false);

  const std::string& Path() const { return path_; }

  std::optional<std::string> ReadString(const std::string& name) const;
  std::string ReadString(const std::string& name, const std::string& fallback) const;
  bool ValueExists(const std::string& name) const;
  std::vector<std::string> ValueNames() const;
  std::vector<std::string> SubKeyNames() const;
  bool HasSubKey(const std::string& name) const;

  // Throws RegistryError on a read-only key or a failed write.
  void WriteString(const std::string& name, const std::string& value);
  bool DeleteValue(const std::string& name);
  // Opens (creating when asked) the subkey name below this key.
  std::optional<RegistryKey> OpenSubKey(const std::string& name, bool create) const;

 private:
  RegistryKey(RegRoot root, std::string path, RegAccess access)
      : root_(root), path_(std::move(path)), access_(access) {}

  RegRoot root_;
  std::string path_;
  RegAccess access_;
};

}  // namespace flickvane
