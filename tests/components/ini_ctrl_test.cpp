/*
 * Tests TLumavex_IniCtrl and the value scrambler. The fixture points FLICKVANE_HOME and
 * XDG_CONFIG_HOME at fresh temporary folders, which the control uses as its program folder and its
 * windows folder. Each test then sets prefix, target, user or registry properties and checks the
 * resolved file name, section, registry key or value. Values are read either from an ini file or
 * through RegistryKey, and encoded reads are checked against ScrambleValue output.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "components/lumavex_ini_ctrl.h"
#include "components/value_scrambler.h"
#include "platform/registry.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::WriteFileBytes;

// The logon name is fixed so the section rule can be checked.
class FixedUserIniCtrl : public TLumavex_IniCtrl {
 public:
  // SetNetUser(true) copies this name into User, so rows that expect "mary" hold on any account.
  std::string NetUserName() const override { return "mary"; }
};

class IniCtrlTest : public ::testing::Test {
 protected:
  // The trailing slash matches the program + "/" prefix that FileNameRules expects, and setenv's
  // last argument 1 replaces any value already set.
  void SetUp() override {
    ::setenv("FLICKVANE_HOME", (home_.Path().string() + "/").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("FLICKVANE_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
  }
  testing::TempFolder home_;
  // ppWindows resolves file names into this folder.
  testing::TempFolder config_;
};

// IniFile keeps the name exactly as set, and only EffectiveIniFile rewrites it. ".INI" is added
// only when the last path component has no dot. ppProgram and ppWindows keep just the part after
// the last backslash.
TEST_F(IniCtrlTest, FileNameRules) {
  const std::string program = home_.Path().string() + "/";
  const std::string windows = config_.Path().string() + "/";
  struct Row {
    const char* name;
    TPathPrefix prefix;
    std::string iniFile;
    std::string stored;
    std::string effective;
  } rows[] = {
      {"no extension gets .INI", TPathPrefix::ppFixed, "Settings", "Settings.INI", "Settings.INI"},
      {".INI stays", TPathPrefix::ppFixed, ".INI", ".INI", ".INI"},
      {"dot in a folder only", TPathPrefix::ppFixed, "my.dir/Settings", "my.dir/Settings.INI",
       "my.dir/Settings.INI"},
      {"program folder drops the directory part", TPathPrefix::ppProgram, ".\\Favorites.lvq",
       ".\\Favorites.lvq", program + "Favorites.lvq"},
      {"fixed keeps a full path", TPathPrefix::ppFixed, "/opt/x/a.ini", "/opt/x/a.ini", "/opt/x/a.ini"},
      {"fixed backslashes become slashes", TPathPrefix::ppFixed, "Languages\\German.lng",
       "Languages\\German.lng", "Languages/German.lng"},
      {"windows directory", TPathPrefix::ppWindows, "C:\\app\\my.ini", "C:\\app\\my.ini", windows + "my.ini"},
      {"system directory", TPathPrefix::ppSystem, "my.ini", "my.ini", "/etc/xdg/my.ini"},
  };
  for (const Row& row : rows) {
    TLumavex_IniCtrl ini;
    ini.SetIniPrefix(row.prefix);
    ini.SetIniFile(row.iniFile);
    EXPECT_EQ(ini.IniFile(), row.stored) << row.name;
    EXPECT_EQ(ini.EffectiveIniFile(), row.effective) << row.name;
  }
  // With no name set, EffectiveIniFile picks one in the program folder ending in ".INI" and stores
  // it, so IniFile reports that name afterwards.
  TLumavex_IniCtrl empty;
  empty.SetIniPrefix(TPathPrefix::ppFixed);
  const std::string chosen = empty.EffectiveIniFile();
  EXPECT_EQ(chosen.substr(0, program.size()), program);
  EXPECT_EQ(chosen.substr(chosen.size() - 4), ".INI");
  EXPECT_EQ(empty.IniFile(), chosen);  // kept
}

// For an ini target, Common keeps the section as given. Otherwise it becomes User + "." + section
// even when User is empty, giving "john.Main" or ".Main". A blank first section becomes "Common".
// The registry target ignores the user and maps only the exact "#ROOT" to the empty name, which is
// the key itself. itAuto resolves the same way the registry target does.
TEST_F(IniCtrlTest, SectionRules) {
  struct Row {
    const char* name;
    TLumavexIniTarget target;
    bool common;
    bool netUser;
    const char* user;
    const char* section;
    const char* resolved;
  } rows[] = {
      {"ini, common", TLumavexIniTarget::itIniFile, true, false, "", "Main", "Main"},
      {"ini, user prefix", TLumavexIniTarget::itIniFile, false, false, "john", "Main", "john.Main"},
      {"ini, empty user", TLumavexIniTarget::itIniFile, false, false, "", "Main", ".Main"},
      {"ini, logon name", TLumavexIniTarget::itIniFile, false, true, "", "Main", "mary.Main"},
      {"ini, blank first read", TLumavexIniTarget::itIniFile, true, false, "", "  ", "Common"},
      {"registry, #ROOT", TLumavexIniTarget::itRegistry, true, false, "", "#ROOT", ""},
      {"registry, #root is a name", TLumavexIniTarget::itRegistry, true, false, "", "#root", "#root"},
      {"registry ignores the user", TLumavexIniTarget::itRegistry, false, false, "john", "Main", "Main"},
      {"auto reads the registry", TLumavexIniTarget::itAuto, false, false, "john", "Main", "Main"},
  };
  for (const Row& row : rows) {
    FixedUserIniCtrl ini;
    ini.SetTarget(row.target);
    ini.SetCommon(row.common);
    ini.SetUser(row.user);
    if (row.netUser) ini.SetNetUser(true);
    EXPECT_EQ(ini.ResolveSection(row.section), row.resolved) << row.name;
  }
  // An empty section reuses the last one resolved, and resolving "" does not reset it, so both
  // calls give "Messages".
  FixedUserIniCtrl ini;
  ini.SetTarget(TLumavexIniTarget::itIniFile);
  ini.ResolveSection("Messages");
  EXPECT_EQ(ini.ResolveSection(""), "Messages");
  EXPECT_EQ(ini.ResolveSection(""), "Messages");
}

TEST_F(IniCtrlTest, SetterRules) {
  FixedUserIniCtrl ini;
  EXPECT_EQ(ini.Target(), TLumavexIniTarget::itAuto);
  EXPECT_EQ(ini.EffectiveTarget(), 1);
  ini.SetTarget(TLumavexIniTarget::itIniFile);
  EXPECT_EQ(ini.EffectiveTarget(), 0);
  ini.SetTarget(TLumavexIniTarget::itAuto);
  EXPECT_EQ(ini.EffectiveTarget(), 1);

  // User takes the logon name only when the flag changes, so repeating true after SetUser keeps
  // "john".
  ini.SetNetUser(true);
  EXPECT_EQ(ini.User(), "mary");
  ini.SetUser("john");
  ini.SetNetUser(true);  // unchanged value: User stays
  EXPECT_EQ(ini.User(), "john");

  // With the alpha counter on, MaxEntries is capped at 26. This applies both to 30 set before
  // switching the counter on and to 27 set after. With the counter off, 200 is kept.
  ini.SetMaxEntries(30);
  ini.SetAlphaCounter(true);
  EXPECT_EQ(ini.MaxEntries(), 26);
  ini.SetMaxEntries(27);
  EXPECT_EQ(ini.MaxEntries(), 26);
  ini.SetMaxEntries(10);
  EXPECT_EQ(ini.MaxEntries(), 10);
  ini.SetAlphaCounter(false);
  ini.SetMaxEntries(200);
  EXPECT_EQ(ini.MaxEntries(), 200);

  // One backslash is appended to the path, and a path of only spaces gives no key.
  ini.SetRegPath("Software\\Flickvane");
  EXPECT_EQ(ini.EffectiveRegistryKey(), "Software\\Flickvane\\");
  ini.SetRegPath("   ");
  EXPECT_EQ(ini.EffectiveRegistryKey(), "");
}

// Section and key lookups ignore case. A missing key or a missing file gives the default, ""
// reuses the last section, and a non-common user reads the "john.Main" section.
TEST_F(IniCtrlTest, ReadsBothTargets) {
  WriteFileBytes(home_.File("Favorites.lvq"), "[Main]\nName=ini value\n[john.Main]\nName=john's\n");
  TLumavex_IniCtrl ini;
  ini.SetTarget(TLumavexIniTarget::itIniFile);
  ini.SetIniPrefix(TPathPrefix::ppProgram);
  ini.SetIniFile(".\\Favorites.lvq");
  EXPECT_EQ(ini.ReadString("MAIN", "name", "d"), "ini value");
  EXPECT_EQ(ini.ReadString("Main", "Other", "d"), "d");
  EXPECT_EQ(ini.ReadString("", "Name", "d"), "ini value");  // last section
  ini.SetCommon(false);
  ini.SetUser("john");
  EXPECT_EQ(ini.ReadString("Main", "Name", "d"), "john's");
  ini.SetIniFile("missing.ini");
  EXPECT_EQ(ini.ReadString("Main", "Name", "d"), "d");

  RegistryKey::Open(RegRoot::LocalMachine, "Software\\Acme", RegAccess::ReadWrite, true)
      ->WriteString("Top", "root");
  RegistryKey::Open(RegRoot::LocalMachine, "Software\\Acme\\Main", RegAccess::ReadWrite, true)
      ->WriteString("Name", "reg value");
  // reg keeps the default itAuto target. "#ROOT" reads Software\Acme itself, and an absent section
  // gives the default. CurrentUser finds nothing because the values were written only under
  // LocalMachine.
  TLumavex_IniCtrl reg;
  reg.SetRegRoot(TLumavexRegRootKey::rpLocalMachine);
  reg.SetRegPath("Software\\Acme");
  EXPECT_EQ(reg.ReadString("Main", "Name", "d"), "reg value");
  EXPECT_EQ(reg.ReadString("#ROOT", "Top", "d"), "root");
  EXPECT_EQ(reg.ReadString("Nowhere", "Name", "d"), "d");
  reg.SetRegRoot(TLumavexRegRootKey::rpCurrentUser);
  EXPECT_EQ(reg.ReadString("Main", "Name", "d"), "d");
}

TEST(ValueScramblerTest, KnownBytesAndRoundTrip) {
  // First byte: 'A' (0x41) XOR the key's high byte 0x4C.
  EXPECT_EQ(static_cast<unsigned char>(ScrambleValue("A", kDefaultEncKey)[0]), 0x41 ^ 0x4C);
  // Second byte uses the key (0x0D + 0x4C56) * 40503 + 12345 mod 65536 = 0xB37E.
  const std::string two = ScrambleValue("AB", kDefaultEncKey);
  EXPECT_EQ(static_cast<unsigned char>(two[1]), 0x42 ^ 0xB3);
  // Known answers with the default key, worked out by hand-independent
  // arithmetic; "Settings" already needs sums past the signed int range.
  const struct {
    std::string plain;
    std::string scrambledHex;
  } known[] = {
      {"Settings", "1fb6a80b66fb2510"},
      {"\xff\xfe\x80", "b3b562"},
      {"Movie Main", "012716b036cf51172f00"},
  };
  for (const auto& row : known) {
    std::string hex;
    // Going through unsigned char makes bytes above 0x7F print as two hex digits instead of
    // sign-extending.
    for (unsigned char c : ScrambleValue(row.plain, kDefaultEncKey)) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", c);
      hex += two;
    }
    EXPECT_EQ(hex, row.scrambledHex) << row.plain;
  }
  // The largest byte on the largest key: a constant expression, so an
  // overflowing computation would not compile.
  static_assert(NextScrambleKey(0xFF, 0xFFFF) == static_cast<std::uint16_t>((0xFFull + 0xFFFF) * 40503 + 12345));
  struct Row {
    const char* name;
    std::string plain;
    std::uint16_t key;
  } rows[] = {
      {"empty", "", 1},
      {"text", "Hello, world", kDefaultEncKey},
      {"all bytes",
       [] {
         std::string s;
         for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
         return s;
       }(),
       0xFFFF},
      {"utf-8", "Grüße", 0},
  };
  for (const Row& row : rows) {
    const std::string scrambled = ScrambleValue(row.plain, row.key);
    // An empty string has nothing to change, so only non-empty input must differ from its
    // scrambled form.
    if (!row.plain.empty()) {
      EXPECT_NE(scrambled, row.plain) << row.name;
    }
    EXPECT_EQ(UnscrambleValue(scrambled, row.key), row.plain) << row.name;
  }
}

// The value is written under CurrentUser while reg sets no root or target, so the defaults must
// reach it there. Encoded reads unscramble with key 1234, but a missing value returns the fallback
// as given.
TEST_F(IniCtrlTest, EncodedValuesAndTheMissingValueRule) {
  const std::string scrambled = ScrambleValue("secret", 1234);
  // A scrambled value must still be one ini line for this check.
  ASSERT_EQ(scrambled.find_first_of("\r\n"), std::string::npos);
  RegistryKey::Open(RegRoot::CurrentUser, "Software\\Acme\\Main", RegAccess::ReadWrite, true)
      ->WriteString("Pass", scrambled);
  TLumavex_IniCtrl reg;
  reg.SetRegPath("Software\\Acme");
  reg.SetEncoded(true);
  reg.SetEncKey(1234);
  EXPECT_EQ(reg.ReadString("Main", "Pass", "none"), "secret");
  EXPECT_EQ(reg.ReadString("Main", "Missing", "fallback"), "fallback");
}

}  // namespace
}  // namespace flickvane
