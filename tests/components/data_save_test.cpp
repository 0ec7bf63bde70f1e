/*
 * Tests how TLumavex_DataSave reads and writes values through its DataStore settings, in the
 * registry or in an INI file, and when it fires OnError. The fixture points XDG_CONFIG_HOME at a
 * temporary folder, where the tests expect the stores to live. It stores under section VideoWindow
 * of \Software\Flickvane and counts OnError calls. Stored reads the raw string back through
 * RegistryKey to check the stored format.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "components/lumavex_data_save.h"
#include "platform/registry.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::ReadFileBytes;

class DataSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("FLICKVANE_HOME");
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    store_.DataStore.Section = "VideoWindow";
    store_.DataStore.Registry.SetPath("\\Software\\Flickvane");
    store_.OnError = [this](TLumavex_DataSave* sender) {
      EXPECT_EQ(sender, &store_);
      ++errors_;
    };
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  std::string Stored(const std::string& name) {
    auto key = RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane\\VideoWindow", RegAccess::Read);
    // The two markers tell a missing value apart from a missing key.
    return key ? key->ReadString(name, "<absent>") : "<no key>";
  }
  testing::TempFolder config_;
  TLumavex_DataSave store_;
  int errors_ = 0;
};

TEST(DataStoreSettingsTest, DefaultsAndSetterRules) {
  TLumavex_DataSave save;
  EXPECT_TRUE(save.DataStore.Enabled);
  EXPECT_EQ(save.DataStore.Datatype, TLumavex_Datatype::sRegistry);
  EXPECT_EQ(save.DataStore.Section, "MySection");
  EXPECT_EQ(save.DataStore.Registry.Path(), "\\Software\\Company\\Product");
  EXPECT_EQ(save.DataStore.Inifile.IniFilename, "MyFile.ini");
  // The default password has 8 characters; its text is not checked here.
  EXPECT_EQ(save.DataStore.Password().size(), 8u);
  save.DataStore.SetPassword("other");
  EXPECT_EQ(save.DataStore.Password(), "other");
  save.DataStore.SetPassword("");
  // An empty password falls back to the default constant and is not stored as empty.
  EXPECT_EQ(save.DataStore.Password(), kDefaultDataStorePassword);
  save.DataStore.Registry.SetPath("Software/Acme/Tool");
  // Forward slashes become backslashes and a leading backslash is added.
  EXPECT_EQ(save.DataStore.Registry.Path(), "\\Software\\Acme\\Tool");
  save.DataStore.Registry.SetPath("");
  // An empty path stays empty, with no backslash added.
  EXPECT_EQ(save.DataStore.Registry.Path(), "");
  EXPECT_EQ(RootKeyNumber(TLumavex_RootKey::hkeyCurrentUser), 0x80000001u);
  EXPECT_EQ(RootKeyNumber(TLumavex_RootKey::hkeyCurrentConfig), 0x80000005u);
}

TEST_F(DataSaveTest, ValueFormatsInTheRegistry) {
  store_.WriteString("S", "text");
  store_.WriteInteger("I", -42);
  store_.WriteBool("B", true);
  store_.WriteBool("F", false);
  EXPECT_EQ(Stored("S"), "text");
  EXPECT_EQ(Stored("I"), "-42");
  EXPECT_EQ(Stored("B"), "1");
  EXPECT_EQ(Stored("F"), "0");
  // A Boolean stored as "1" reads back as the integer 1.
  EXPECT_EQ(store_.ReadInteger("B", 0), 1);
  EXPECT_EQ(store_.ReadInteger("I", 0), -42);
  EXPECT_TRUE(store_.ReadBool("B", false));
  EXPECT_FALSE(store_.ReadBool("F", true));
  EXPECT_EQ(errors_, 0);
}

TEST_F(DataSaveTest, StepOrderAndOnError) {
  struct Row {
    const char* name;
    bool enabled;
    const char* section;
    const char* path;
    const char* stored;  // value "V" before the read, null: absent
    int result;          // ReadInteger("V", 7)
    int errors;
  } rows[] = {
      {"disabled returns the default silently", false, "VideoWindow", "\\Software\\Flickvane", "5", 7, 0},
      {"empty section fires", true, "", "\\Software\\Flickvane", "5", 7, 1},
      {"empty path is silent", true, "VideoWindow", "", "5", 7, 0},
      {"stored value", true, "VideoWindow", "\\Software\\Flickvane", "5", 5, 0},
      {"missing value fires", true, "VideoWindow", "\\Software\\Flickvane", nullptr, 7, 1},
      {"value equal to the default fires", true, "VideoWindow", "\\Software\\Flickvane", "7", 7, 1},
      {"not a number gives the default and fires", true, "VideoWindow", "\\Software\\Flickvane", "abc", 7, 1},
  };
  // The rows show the rule: when enabled with a section, a result equal to the default fires
  // OnError, whether the value was missing, not a number, or stored as 7. A disabled store and an
  // empty path return the default silently, and an empty section fires.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto key = RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane\\VideoWindow",
                                 RegAccess::ReadWrite, true);
    // Each row starts with the value cleared, so earlier rows leave nothing behind.
    key->DeleteValue("V");
    if (row.stored) key->WriteString("V", row.stored);
    store_.DataStore.Enabled = row.enabled;
    store_.DataStore.Section = row.section;
    store_.DataStore.Registry.SetPath(row.path);
    errors_ = 0;
    EXPECT_EQ(store_.ReadInteger("V", 7), row.result);
    EXPECT_EQ(errors_, row.errors);
  }
}

TEST_F(DataSaveTest, WhichOperationsFire) {
  EXPECT_EQ(store_.ReadString("Missing", ""), "");
  // A missing string fires.
  EXPECT_EQ(errors_, 1);
  EXPECT_TRUE(store_.ReadBool("Missing", true));
  // Missing Booleans return the default without firing.
  EXPECT_FALSE(store_.ReadBool("Missing", false));
  store_.WriteBool("B", true);
  store_.WriteString("S", "");
  EXPECT_EQ(errors_, 1);  // Booleans and writes fire only for an empty section
  EXPECT_EQ(store_.ReadString("S", "x"), "");
  // A stored empty string is returned instead of the default "x" and counts as found.
  EXPECT_EQ(errors_, 1);
  store_.DataStore.Section = "";
  store_.WriteBool("B", false);
  store_.ReadBool("B", false);
  // With an empty section the Boolean write and the Boolean read fire once each.
  EXPECT_EQ(errors_, 3);
  store_.DataStore.Section = "VideoWindow";
  // The write made with an empty section did not reach VideoWindow, which still holds "1".
  EXPECT_EQ(Stored("B"), "1");
}

TEST_F(DataSaveTest, IniFileStore) {
  store_.DataStore.Datatype = TLumavex_Datatype::sIniFile;
  store_.DataStore.Inifile.IniFilename = config_.File("store.ini");
  store_.WriteInteger("Width", 735);
  store_.WriteBool("Visible", true);
  // Values are written as Name=text lines under a [section] header, with Booleans as 1.
  EXPECT_EQ(ReadFileBytes(config_.File("store.ini")), "[VideoWindow]\nWidth=735\nVisible=1\n");
  // Lookup by name ignores case: "width" finds Width.
  EXPECT_EQ(store_.ReadInteger("width", 0), 735);
  store_.DataStore.Inifile.IniFilename = "";
  // An empty file name returns the default without firing.
  EXPECT_EQ(store_.ReadInteger("Width", 3), 3);
  EXPECT_EQ(errors_, 0);
}

TEST_F(DataSaveTest, StoreErrorsReachTheCaller) {
  store_.DataStore.Datatype = TLumavex_Datatype::sIniFile;
  store_.DataStore.Inifile.IniFilename = config_.File("no/such/folder/store.ini");
  // Failures of the store itself throw to the caller.
  EXPECT_THROW(store_.WriteInteger("Width", 1), std::exception);
  store_.DataStore.Datatype = TLumavex_Datatype::sRegistry;
  // A plain file named flickvane in the config folder makes the registry write throw
  // RegistryError.
  testing::WriteFileBytes(config_.File("flickvane"), "a file where the folder belongs");
  EXPECT_THROW(store_.WriteInteger("Width", 1), RegistryError);
}

}  // namespace
}  // namespace flickvane
