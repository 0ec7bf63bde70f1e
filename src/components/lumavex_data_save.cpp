/*
 * Stores named strings, integers and Booleans in one section of the registry or of an ini file,
 * chosen per call from DataStore. Every read goes through ReadRaw and every write through
 * WriteRaw, which check the enabled flag, the section and the path or file name before opening the
 * store. The typed calls only convert to and from text around them, and the string and integer
 * reads add the OnError check. Free-notification listeners are kept by key and called from the
 * destructor.
 */
#include "components/lumavex_data_save.h"

#include <charconv>
#include <stdexcept>

#include "platform/ini_file.h"
#include "platform/registry.h"

namespace flickvane {
namespace {

// The trailing return is reached only for a value outside the enumeration.
RegRoot ToRoot(TLumavex_RootKey root) {
  switch (root) {
    case TLumavex_RootKey::hkeyClassesRoot:
      return RegRoot::ClassesRoot;
    case TLumavex_RootKey::hkeyCurrentUser:
      return RegRoot::CurrentUser;
    case TLumavex_RootKey::hkeyLocalMachine:
      return RegRoot::LocalMachine;
    case TLumavex_RootKey::hkeyUsers:
      return RegRoot::Users;
    case TLumavex_RootKey::hkeyCurrentConfig:
      return RegRoot::CurrentConfig;
    case TLumavex_RootKey::hkeyDynData:
      return RegRoot::DynData;
  }
  return RegRoot::CurrentUser;
}

// Decimal text as a 32-bit signed number, with blanks around it allowed;
// nullopt for anything else.
std::optional<std::int32_t> ParseInteger(const std::string& text) {
  // Only spaces are trimmed, so a tab or line break makes the text unreadable; empty or all-space
  // text gives nullopt.
  std::size_t begin = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // from_chars accepts a leading '-' but not '+', so '+' is skipped here: " +42 " gives 42, while
  // "2147483648" is out of range and gives nullopt.
  if (*first == '+') ++first;
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

}  // namespace

std::uint32_t RootKeyNumber(TLumavex_RootKey root) { return RootKeyHandle(ToRoot(root)); }

void TLumavex_Registry::SetPath(const std::string& path) {
  path_ = path;
  if (path_.empty()) return;
  for (char& c : path_)
    if (c == '/') c = '\\';
  // Example: "Software/App" becomes "\Software\App".
  if (path_.front() != '\\') path_.insert(path_.begin(), '\\');
}

TLumavex_DataSave::~TLumavex_DataSave() {
  // Listeners may remove themselves while they run.
  auto listeners = std::move(freeListeners_);
  for (auto& [key, listener] : listeners)
    if (listener) listener(this);
}

void TLumavex_DataSave::AddFreeNotification(void* key, std::function<void(TLumavex_DataSave*)> listener) {
  // Removing first keeps one entry per key, the new listener replacing the old.
  RemoveFreeNotification(key);
  freeListeners_.emplace_back(key, std::move(listener));
}

void TLumavex_DataSave::RemoveFreeNotification(void* key) {
  std::erase_if(freeListeners_, [key](const auto& entry) { return entry.first == key; });
}

void TLumavex_DataSave::FireError() {
  if (OnError) OnError(this);
}

bool TLumavex_DataSave::ReadRaw(const std::string& ident, const std::string& fallback, std::string& value) {
  // Set before any early return, so the caller gets the fallback whenever the store is not
  // reached.
  value = fallback;
  if (!DataStore.Enabled) return false;
  if (DataStore.Section.empty()) {
    FireError();
    return false;
  }
  if (DataStore.Datatype == TLumavex_Datatype::sRegistry) {
    if (DataStore.Registry.Path().empty()) return false;
    // The key is created when missing, as the registry-as-ini object does.
    auto key = RegistryKey::Open(ToRoot(DataStore.Registry.Rootkey), DataStore.Registry.Path(),
                                 RegAccess::ReadWrite, true);
    // A missing section is not created on read; value then keeps the fallback, yet the call still
    // counts as reaching the store.
    auto section = key->OpenSubKey(DataStore.Section, false);
    if (section) value = section->ReadString(ident, fallback);
    return true;
  }
  if (DataStore.Inifile.IniFilename.empty()) return false;
  value = IniFile::Load(DataStore.Inifile.IniFilename).ReadString(DataStore.Section, ident, fallback);
  return true;
}

void TLumavex_DataSave::WriteRaw(const std::string& ident, const std::string& value) {
  if (!DataStore.Enabled) return;
  if (DataStore.Section.empty()) {
    FireError();
    return;
  }
  if (DataStore.Datatype == TLumavex_Datatype::sRegistry) {
    if (DataStore.Registry.Path().empty()) return;
    auto key = RegistryKey::Open(ToRoot(DataStore.Registry.Rootkey), DataStore.Registry.Path(),
                                 RegAccess::ReadWrite, true);
    key->OpenSubKey(DataStore.Section, true)->WriteString(ident, value);
    return;
  }
  const std::string& file = DataStore.Inifile.IniFilename;
  if (file.empty()) return;
  IniFile ini = IniFile::Load(file);
  ini.WriteString(DataStore.Section, ident, value);
  // Each write loads the whole file, changes it in memory and writes it back; a failed save raises
  // runtime_error.
  if (!ini.Save(file)) throw std::runtime_error("Unable to write to " + file);
}

std::string TLumavex_DataSave::ReadString(const std::string& ident, const std::string& fallback) {
  std::string value;
  if (!ReadRaw(ident, fallback, value)) return value;
  // Reached only when the store was opened; a disabled store or empty path returns the fallback
  // without reporting.
  if (value == fallback) FireError();
  return value;
}

void TLumavex_DataSave::WriteString(const std::string& ident, const std::string& value) {
  WriteRaw(ident, value);
}

std::int32_t TLumavex_DataSave::ReadInteger(const std::string& ident, std::int32_t fallback) {
  const std::string fallbackText = std::to_string(fallback);
  std::string text;
  if (!ReadRaw(ident, fallbackText, text)) return fallback;
  // Unreadable text also falls back and so also reports: stored "abc" with fallback 5 returns 5
  // and fires OnError.
  const std::int32_t value = ParseInteger(text).value_or(fallback);
  if (value == fallback) FireError();
  return value;
}

void TLumavex_DataSave::WriteInteger(const std::string& ident, std::int32_t value) {
  WriteRaw(ident, std::to_string(value));
}

bool TLumavex_DataSave::ReadBool(const std::string& ident, bool fallback) {
  std::string text;
  if (!ReadRaw(ident, fallback ? "1" : "0", text)) return fallback;
  // Any non-zero number reads as true, e.g. "2"; unreadable text gives the fallback, and Boolean
  // reads never fire OnError.
  return ParseInteger(text).value_or(fallback ? 1 : 0) != 0;
}

void TLumavex_DataSave::WriteBool(const std::string& ident, bool value) {
  WriteRaw(ident, value ? "1" : "0");
}

}  // namespace flickvane
