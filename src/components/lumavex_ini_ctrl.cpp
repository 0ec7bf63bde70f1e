/*
 * Works out where a TLumavex_IniCtrl read goes and performs it. ReadString reads the ini file when
 * EffectiveTarget is 0 and the registry otherwise; the file comes from EffectiveIniFile, the key
 * from EffectiveRegistryKey, and the section from ResolveSection, which also remembers it for
 * later blank sections. With Encoded set, the fallback is scrambled before the lookup and whatever
 * comes back is unscrambled with the same key.
 */
#include "components/lumavex_ini_ctrl.h"

#include <filesystem>

#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"

namespace flickvane {
namespace {

// The MaxEntries cap while AlphaCounter is on: SetAlphaCounter lowers a larger value on any
// change, and SetMaxEntries ignores a larger one.
constexpr std::uint8_t kAlphaCounterMaxEntries = 26;

// Empty or only spaces; tabs do not count as blank.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The executable's own name ("flickvane"), for the default ini file name.
std::string ProgramFileName() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("flickvane") : exe.filename().string();
}

std::string SlashPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace

RegRoot ToRegRoot(TLumavexRegRootKey root) {
  switch (root) {
    case TLumavexRegRootKey::rpClassesRoot:
      return RegRoot::ClassesRoot;
    case TLumavexRegRootKey::rpCurrentUser:
      return RegRoot::CurrentUser;
    case TLumavexRegRootKey::rpLocalMachine:
      return RegRoot::LocalMachine;
    case TLumavexRegRootKey::rpUsers:
      return RegRoot::Users;
    case TLumavexRegRootKey::rpCurrentConfig:
      return RegRoot::CurrentConfig;
    case TLumavexRegRootKey::rpDynData:
      return RegRoot::DynData;
  }
  // Reached only for a value outside the enumerators.
  return RegRoot::CurrentUser;
}

std::string WithIniExtension(const std::string& name) {
  const std::size_t sep = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  // A dot before the last separator does not count: "dir.d/name" becomes "dir.d/name.INI".
  const bool hasDot = dot != std::string::npos && (sep == std::string::npos || dot > sep);
  // The extension keeps its dot, so only a name without one counts as blank.
  return hasDot ? name : name + ".INI";
}

void TLumavex_IniCtrl::SetIniFile(const std::string& name) { iniFile_ = WithIniExtension(name); }

void TLumavex_IniCtrl::SetNetUser(bool value) {
  if (value == netUser_) return;
  netUser_ = value;
  // Turning NetUser on overwrites User with the logon name; turning it off keeps that name.
  if (value) user_ = NetUserName();
}

void TLumavex_IniCtrl::SetAlphaCounter(bool value) {
  if (value == alphaCounter_) return;
  alphaCounter_ = value;
  if (maxEntries_ > kAlphaCounterMaxEntries) maxEntries_ = kAlphaCounterMaxEntries;
}

void TLumavex_IniCtrl::SetMaxEntries(std::uint8_t value) {
  if (alphaCounter_ && value > kAlphaCounterMaxEntries) return;
  maxEntries_ = value;
}

void TLumavex_IniCtrl::SetTarget(TLumavexIniTarget value) {
  if (value == target_) return;
  target_ = value;
  // itAuto, like itRegistry, selects the registry.
  effectiveTarget_ = value == TLumavexIniTarget::itIniFile ? 0 : 1;
}

std::string TLumavex_IniCtrl::NetUserName() const { return CurrentLogonName(); }

std::string TLumavex_IniCtrl::EffectiveIniFile() {
  // The default name is stored in iniFile_, so it stays after this call.
  if (iniFile_.empty()) iniFile_ = WithIniExtension(ProgramFolder() + ProgramFileName());
  if (iniPrefix_ == TPathPrefix::ppFixed) return SlashPath(iniFile_);
  std::string folder;
  switch (iniPrefix_) {
    case TPathPrefix::ppWindows:
      folder = WindowsDirectory();
      break;
    case TPathPrefix::ppSystem:
      folder = SystemDirectory();
      break;
    default:
      folder = ProgramFolder();
      break;
  }
  // Other prefixes keep only the file-name part of iniFile_ and join it to their folder; ppProgram
  // falls under default.
  return JoinFolder(folder, FileNamePart(iniFile_));
}

std::string TLumavex_IniCtrl::EffectiveRegistryKey() const {
  if (Blank(regPath_)) return std::string();
  if (regPath_.back() == '\\') return regPath_;
  return regPath_ + "\\";
}

std::string TLumavex_IniCtrl::ResolveSection(const std::string& section) {
  // A blank section reuses the last resolved one unchanged, or "Common" when none is held; after a
  // "#ROOT" read it is empty, so the next blank read gives "Common".
  if (Blank(section)) return lastSection_.empty() ? std::string("Common") : lastSection_;
  std::string resolved;
  if (effectiveTarget_ == 0) {
    // Unless Common is set, the user is put in front: user "u1" and section "Main" give "u1.Main".
    if (common_)
      resolved = section;
    else if (netUser_)
      resolved = NetUserName() + "." + section;
    else
      resolved = user_ + "." + section;
  } else {
    // "#ROOT" reads the values straight under the key.
    resolved = section == "#ROOT" ? std::string() : section;
  }
  lastSection_ = resolved;
  return resolved;
}

std::string TLumavex_IniCtrl::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& fallback) {
  // The fallback is scrambled so it is in stored form and goes through the same unscrambling at
  // the end.
  const std::string storedDefault = encoded_ ? ScrambleValue(fallback, encKey_) : fallback;
  std::string value;
  if (effectiveTarget_ == 0) {
    const flickvane::IniFile ini = flickvane::IniFile::Load(EffectiveIniFile());
    value = ini.ReadString(ResolveSection(section), ident, storedDefault);
  } else {
    const std::string key = EffectiveRegistryKey();
    const std::string resolved = ResolveSection(section);
    auto opened = RegistryKey::Open(ToRegRoot(regRoot_), key + resolved, RegAccess::Read);
    // A key that cannot be opened yields the fallback.
    value = opened ? opened->ReadString(ident, storedDefault) : storedDefault;
  }
  return encoded_ ? UnscrambleValue(value, encKey_) : value;
}

}  // namespace flickvane
