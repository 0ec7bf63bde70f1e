/*
 * Keeps each registry root in one text file, parsed whole by LoadRoot on every read and rewritten
 * by Modify on every change. RegistryKey holds only a root, a normalised path and an access mode,
 * so it caches nothing: a key removed by another program just reads as missing. Each change runs
 * in order: lock the root, load it, keep an unreadable file as ".bak", apply the change, write the
 * file. The lock is released when RootLock leaves scope, after the write has finished.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/ini_file.h"
#include "platform/registry_document.h"

namespace flickvane {
namespace {

std::string RootFile(RegRoot root) { return RegistryFolder() + RootKeyName(root) + ".reg"; }

// A missing file gives an empty document with fileExists false and parsable true; Modify keeps the
// old file only when it exists and is unparsable.
struct LoadedRoot {
  RegistryDocument doc;
  bool fileExists = false;
  bool parsable = true;
};

LoadedRoot LoadRoot(RegRoot root) {
  LoadedRoot loaded;
  const std::string path = RootFile(root);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return loaded;
  loaded.fileExists = true;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before anything is read, so an oversized file is never loaded into memory;
  // a folder at the path also counts as unparsable.
  if (ec || size > kMaxRegistryFileBytes || !std::filesystem::is_regular_file(path, ec)) {
    loaded.parsable = false;
    return loaded;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto doc = RegistryDocument::Parse(text, RootKeyName(root));
  if (doc) {
    loaded.doc = std::move(*doc);
  } else {
    loaded.parsable = false;
  }
  return loaded;
}

// Holds an exclusive lock on the root's lock file for one read-modify-write.
class RootLock {
 public:
  // The lock sits on a separate file because the ".reg" file is replaced by a rename, and a lock
  // on the replaced file would not cover the new one.
  explicit RootLock(RegRoot root) {
    fd_ = ::open((RootFile(root) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      // A signal that interrupts the wait for the lock makes it wait again.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~RootLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

void Modify(RegRoot root, const std::string& what, const std::function<void(RegistryDocument&)>& change) {
  std::error_code ec;
  // The folder is made first so the lock file can be created on the first run; an error here
  // surfaces as the lock failing.
  std::filesystem::create_directories(RegistryFolder(), ec);
  RootLock lock(root);
  if (!lock.Held()) throw RegistryError("Failed to lock the registry for " + what);
  // Loaded only after the lock is held, so the change builds on whatever another program wrote
  // last.
  LoadedRoot loaded = LoadRoot(root);
  const std::string path = RootFile(root);
  // The unreadable file becomes ".bak" and the change is applied to an empty document, so the new
  // file holds only this write.
  if (loaded.fileExists && !loaded.parsable) {
    // Keep what the user had; a later look may still recover it.
    std::filesystem::rename(path, path + ".bak", ec);
    if (ec) throw RegistryError("Failed to keep the unreadable registry file for " + what);
  }
  change(loaded.doc);
  if (!WriteFileAtomically(path, loaded.doc.ToText(RootKeyName(root))))
    throw RegistryError("Failed to write " + what);
}

std::string Join(const std::string& path, const std::string& name) {
  // Joined with a backslash and normalised the same way Open normalises, so a subkey found here
  // matches a key created by its full path.
  return RegistryDocument::NormalPath(path + "\\" + name);
}

}  // namespace

std::uint32_t RootKeyHandle(RegRoot root) {
  switch (root) {
    case RegRoot::ClassesRoot:
      return 0x80000000u;
    case RegRoot::CurrentUser:
      return 0x80000001u;
    case RegRoot::LocalMachine:
      return 0x80000002u;
    case RegRoot::Users:
      return 0x80000003u;
    case RegRoot::CurrentConfig:
      return 0x80000005u;
    case RegRoot::DynData:
      return 0x80000006u;
  }
  return 0x80000001u;
}

const char* RootKeyName(RegRoot root) {
  switch (root) {
    case RegRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegRoot::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RegRoot::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RegRoot::Users:
      return "HKEY_USERS";
    case RegRoot::CurrentConfig:
      return "HKEY_CURRENT_CONFIG";
    case RegRoot::DynData:
      return "HKEY_DYN_DATA";
  }
  return "HKEY_CURRENT_USER";
}

// The returned folder always ends in '/', so callers append file names directly.
std::string RegistryFolder() {
  // A run with its own program folder (tests, portable runs) keeps its
  // registry there too, away from the user's.
  if (const char* home = std::getenv("FLICKVANE_HOME"); home && *home) {
    std::string folder = home;
    if (folder.back() != '/') folder += '/';
    return folder + "registry/";
  }
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    base = "/tmp";
  }
  if (base.back() != '/') base += '/';
  return base + "flickvane/registry/";
}

std::optional<RegistryKey> RegistryKey::Open(RegRoot root, const std::string& path, RegAccess access,
                                             bool create) {
  const std::string normal = RegistryDocument::NormalPath(path);
  if (create && access == RegAccess::ReadWrite) {
    // A key that already exists is opened without taking the lock or rewriting the file.
    if (LoadRoot(root).doc.FindKey(normal)) return RegistryKey(root, normal, access);
    Modify(root, std::string(RootKeyName(root)) + "\\" + normal,
           [&](RegistryDocument& doc) { doc.CreateKey(normal); });
    return RegistryKey(root, normal, access);
  }
  // The root itself always exists.
  if (!normal.empty() && !LoadRoot(root).doc.FindKey(normal)) return std::nullopt;
  return RegistryKey(root, normal, access);
}

std::optional<std::string> RegistryKey::ReadString(const std::string& name) const {
  LoadedRoot loaded = LoadRoot(root_);
  const RegistryDocument::Key* key = loaded.doc.FindKey(path_);
  if (!key) return std::nullopt;
  return RegistryDocument::ReadValue(*key, name);
}

std::string RegistryKey::ReadString(const std::string& name, const std::string& fallback) const {
  return ReadString(name).value_or(fallback);
}

bool RegistryKey::ValueExists(const std::string& name) const { return ReadString(name).has_value(); }

std::vector<std::string> RegistryKey::ValueNames() const {
  std::vector<std::string> names;
  LoadedRoot loaded = LoadRoot(root_);
  if (const RegistryDocument::Key* key = loaded.doc.FindKey(path_))
    for (const auto& value : key->values) names.push_back(value.name);
  return names;
}

std::vector<std::string> RegistryKey::SubKeyNames() const { return LoadRoot(root_).doc.SubKeyNames(path_); }

bool RegistryKey::HasSubKey(const std::string& name) const {
  return LoadRoot(root_).doc.FindKey(Join(path_, name)) != nullptr;
}

void RegistryKey::WriteString(const std::string& name, const std::string& value) {
  const std::string what = std::string(RootKeyName(root_)) + "\\" + path_;
  if (access_ != RegAccess::ReadWrite)
    throw RegistryError("Failed to set data for '" + name + "' in " + what);
  Modify(root_, what,
         [&](RegistryDocument& doc) { RegistryDocument::WriteValue(doc.CreateKey(path_), name, value); });
}

bool RegistryKey::DeleteValue(const std::string& name) {
  // A read-only key reports false here instead of throwing as WriteString does.
  if (access_ != RegAccess::ReadWrite) return false;
  bool deleted = false;
  Modify(root_, std::string(RootKeyName(root_)) + "\\" + path_, [&](RegistryDocument& doc) {
    // The FindKey check keeps a missing key from being created just to delete from it; the file is
    // still rewritten.
    if (doc.FindKey(path_)) deleted = RegistryDocument::DeleteValue(doc.CreateKey(path_), name);
  });
  return deleted;
}

std::optional<RegistryKey> RegistryKey::OpenSubKey(const std::string& name, bool create) const {
  // The subkey inherits this key's root and access.
  return Open(root_, Join(path_, name), access_, create);
}

}  // namespace flickvane
