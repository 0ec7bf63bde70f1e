#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace flickvane {

enum class TLumavex_Datatype { sRegistry, sIniFile };
enum class TLumavex_RootKey {
  hkeyClassesRoot,
  hkeyCurrentUser,
  hkeyLocalMachine,
  hkeyUsers,
  hkeyCurrentConfig,
  hkeyDynData
};

// The Windows number of a root (HKEY_CURRENT_USER 0x80000001 ...).
std::uint32_t RootKeyNumber(TLumavex_RootKey root);

class TLumavex_Registry {
 public:
  TLumavex_RootKey Rootkey = TLumavex_RootKey::hkeyCurrentUser;
  const std::string& Path() const { return path_; }
  // Stored as given; a non-empty path has every '/' turned into '\' and
  // starts with '\'.
  void SetPath(const std::string& path);

 private:
  std::string path_ = "\\Software\\Company\\Product";
};

class TLumavex_IniFile {
 public:
  // Used unchanged (relative to the current folder when relative).
  std::string IniFilename = "MyFile.ini";
};

inline constexpr char kDefaultDataStorePassword[] = "Qvarnelt";

class TLumavex_DataStore {
 public:
  bool Enabled = true;
  TLumavex_Datatype Datatype = TLumavex_Datatype::sRegistry;
  TLumavex_Registry Registry;
  TLumavex_IniFile Inifile;
  // Stored only: nothing fires it.
  std::function<void(void* sender)> OnError;
  std::string Section = "MySection";

  // Stored only; values are kept in plain text. Empty puts the default back.
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& value) {
    password_ = value.empty() ? kDefaultDataStorePassword : value;
  }

 private:
  std::string password_ = kDefaultDataStorePassword;
};

// Typed named values in one section of the registry stand-in or of an ini
// file. Strings are kept unchanged, integers as decimal text, Booleans as
// "1" / "0". Every call opens and closes its store; errors of the store
// (a key that cannot be created, a file that cannot be written) reach the
// caller once the access object is gone.
class TLumavex_DataSave {
 public:
  TLumavex_DataSave() = default;
  virtual ~TLumavex_DataSave();

  // Fired with this as sender: the section is empty, or a string or integer
  // read gave exactly its default (which includes a missing value).
  std::function<void(TLumavex_DataSave* sender)> OnError;
  TLumavex_DataStore DataStore;

  std::string ReadString(const std::string& ident, const std::string& fallback);
  void WriteString(const std::string& ident, const std::string& value);
  std::int32_t ReadInteger(const std::string& ident, std::int32_t fallback);
  void WriteInteger(const std::string& ident, std::int32_t value);
  bool ReadBool(const std::string& ident, bool fallback);
  void WriteBool(const std::string& ident, bool value);

  // Called with this before the data save goes away (the form store saves
  // one last time and lets go of it). One listener per key.
  void AddFreeNotification(void* key, std::function<void(TLumavex_DataSave*)> listener);
  void RemoveFreeNotification(void* key);

 private:
  // Steps 2 to 5 shared by every operation: false when the operation stops
  // before the store (disabled, empty section, empty path or file name).
  bool ReadRaw(const std::string& ident, const std::string& fallback, std::string& value);
  void WriteRaw(const std::string& ident, const std::string& value);
  void FireError();

  std::vector<std::pair<void*, std::function<void(TLumavex_DataSave*)>>> freeListeners_;
};

}  // namespace flickvane
