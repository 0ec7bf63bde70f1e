#pragma once

#include <cstdint>
#include <string>

#include "components/value_scrambler.h"
#include "platform/registry.h"

namespace flickvane {

// Directory an ini file lies in: the Windows directory, the system directory
// (both as platform/folders.h maps them), the program folder, or none: the
// name is used as it is.
enum class TPathPrefix { ppWindows, ppSystem, ppProgram, ppFixed };
enum class TLumavexIniTarget { itIniFile, itRegistry, itAuto };
enum class TLumavexRegRootKey {
  rpClassesRoot,
  rpCurrentUser,
  rpLocalMachine,
  rpUsers,
  rpCurrentConfig,
  rpDynData
};

RegRoot ToRegRoot(TLumavexRegRootKey root);

// Reads named string values from an ini file or from the registry, the file
// or key worked out from a few settings at every read. Nothing is kept open
// between reads; only the last resolved section is remembered, for reads that
// pass a blank section.
class TLumavex_IniCtrl {
 public:
  TLumavex_IniCtrl() = default;
  virtual ~TLumavex_IniCtrl() = default;

  // The value, or fallback when the file, key, section or value is missing.
  // Errors of the store (other than missing) go to the caller.
  std::string ReadString(const std::string& section, const std::string& ident, const std::string& fallback);

  // Section name as a read uses it (and remembers it).
  std::string ResolveSection(const std::string& section);
  // The ini file read by the ini target; sets an empty IniFile to the
  // program's own name with ".INI".
  std::string EffectiveIniFile();
  // The key below RegRoot read by the registry target, '\'-terminated.
  std::string EffectiveRegistryKey() const;

  // The logon name (63-character buffer), "(Unknown)" when it cannot be read.
  virtual std::string NetUserName() const;

  bool Common() const { return common_; }
  void SetCommon(bool value) { common_ = value; }
  bool NetUser() const { return netUser_; }
  void SetNetUser(bool value);
  const std::string& IniFile() const { return iniFile_; }
  // A name without extension gets ".INI"; anything else is kept unchanged.
  void SetIniFile(const std::string& name);
  const std::string& User() const { return user_; }
  void SetUser(const std::string& value) { user_ = value; }
  TPathPrefix IniPrefix() const { return iniPrefix_; }
  void SetIniPrefix(TPathPrefix value) { iniPrefix_ = value; }
  TLumavexRegRootKey RegRootKey() const { return regRoot_; }
  void SetRegRoot(TLumavexRegRootKey value) { regRoot_ = value; }
  const std::string& RegPath() const { return regPath_; }
  void SetRegPath(const std::string& value) { regPath_ = value; }
  bool AlphaCounter() const { return alphaCounter_; }
  void SetAlphaCounter(bool value);
  std::uint8_t MaxEntries() const { return maxEntries_; }
  void SetMaxEntries(std::uint8_t value);
  TLumavexIniTarget Target() const { return target_; }
  void SetTarget(TLumavexIniTarget value);
  // 0 = ini file, 1 = registry.
  int EffectiveTarget() const { return effectiveTarget_; }
  std::uint16_t EncKey() const { return encKey_; }
  void SetEncKey(std::uint16_t value) { encKey_ = value; }
  bool Encoded() const { return encoded_; }
  void SetEncoded(bool value) { encoded_ = value; }

 private:
  bool common_ = true;
  bool netUser_ = false;
  std::string iniFile_;
  std::string lastSection_;
  std::string user_;
  TPathPrefix iniPrefix_ = TPathPrefix::ppWindows;
  TLumavexRegRootKey regRoot_ = TLumavexRegRootKey::rpCurrentUser;
  std::string regPath_;
  bool alphaCounter_ = false;
  std::uint8_t maxEntries_ = 16;
  int effectiveTarget_ = 1;
  TLumavexIniTarget target_ = TLumavexIniTarget::itAuto;
  std::uint16_t encKey_ = kDefaultEncKey;
  bool encoded_ = false;
};

// ".INI" put on a name without extension: the extension is the last '.'
// after the last '/' or '\' and what follows it, so "Settings." keeps its.
std::string WithIniExtension(const std::string& name);

}  // namespace flickvane
