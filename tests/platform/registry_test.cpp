/*
 * Tests RegistryKey, which keeps registry-style keys and string values as text in the registry
 * export format, one file per root. SetUp clears FLICKVANE_HOME and points XDG_CONFIG_HOME at a
 * temporary folder, so CurrentUser's data lives in flickvane/registry/HKEY_CURRENT_USER.reg inside
 * it. The tests check the exact bytes written and their escaping, and case-insensitive lookup that
 * keeps the stored spelling. They also cover read-only refusal, unparsable files moved aside as
 * .bak, large values, a registry folder that cannot be created, and two processes writing at once.
 * The free functions for the folder and the root keys are tested separately.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/registry_document.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("FLICKVANE_HOME");
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  std::string RootFile() const { return config_.File("flickvane/registry/HKEY_CURRENT_USER.reg"); }
  void WriteRoot(const std::string& text) {
    std::filesystem::create_directories(config_.Path() / "flickvane/registry");
    // The registry folder is created first because WriteFileBytes writes a single file at the
    // given path.
    WriteFileBytes(RootFile(), text);
  }
  static RegistryKey OpenWritable(const std::string& path) {
    // The trailing true lets the key be created when it does not exist; the tests rely on this
    // when writing to fresh keys.
    return *RegistryKey::Open(RegRoot::CurrentUser, path, RegAccess::ReadWrite, true);
  }
  testing::TempFolder config_;
};

TEST_F(RegistryTest, WritesTheExportFormAndReadsItBack) {
  // The leading backslash is accepted; the reopen below without it reaches the same key.
  RegistryKey key = OpenWritable("\\Software\\Flickvane\\VideoWindow");
  key.WriteString("VideoWindowMovie_Main_Width", "735");
  key.WriteString("Quoted", "say \"hi\" C:\\dir\\");
  key.WriteString("Lines", "one\ntwo\r");
  // Every ancestor key gets its own section, each preceded by a blank line. Quotes and backslashes
  // are escaped with a backslash, and CR and LF are written as \r and \n, so each value stays on
  // one line.
  EXPECT_EQ(ReadFileBytes(RootFile()),
            "Windows Registry Editor Version 5.00\n"
            "\n[HKEY_CURRENT_USER\\Software]\n"
            "\n[HKEY_CURRENT_USER\\Software\\Flickvane]\n"
            "\n[HKEY_CURRENT_USER\\Software\\Flickvane\\VideoWindow]\n"
            "\"VideoWindowMovie_Main_Width\"=\"735\"\n"
            "\"Quoted\"=\"say \\\"hi\\\" C:\\\\dir\\\\\"\n"
            "\"Lines\"=\"one\\ntwo\\r\"\n");
  auto again = RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane\\VideoWindow", RegAccess::Read);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ReadString("Quoted"), "say \"hi\" C:\\dir\\");
  EXPECT_EQ(again->ReadString("Lines"), "one\ntwo\r");
  // A missing value returns the supplied default instead of failing.
  EXPECT_EQ(again->ReadString("Missing", "dflt"), "dflt");
  // No temporary file stays behind.
  int files = 0;
  // Writes pass through a file whose name contains ".tmp"; none may remain afterwards.
  for (const auto& e : std::filesystem::directory_iterator(config_.Path() / "flickvane/registry"))
    files += e.path().filename().string().find(".tmp") == std::string::npos ? 0 : 1;
  EXPECT_EQ(files, 0);
}

TEST_F(RegistryTest, KeysAndValuesMatchWithoutRegardToCase) {
  WriteRoot(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Flickvane\\VideoWindow]\n"
      "\"VideoWindow\"=\"VideoWindow\"\n"
      "@=\"default\"\n");
  auto key =
      RegistryKey::Open(RegRoot::CurrentUser, "SOFTWARE\\flickvane\\videowindow", RegAccess::ReadWrite);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadString("VIDEOWINDOW"), "VideoWindow");
  // The empty value name reads the file's @ default value.
  EXPECT_EQ(key->ReadString(""), "default");
  key->WriteString("videowindow", "changed");
  // Writing "videowindow" replaced the existing value in place. It kept its stored spelling and
  // position instead of adding a third name.
  EXPECT_EQ(key->ValueNames(), (std::vector<std::string>{"VideoWindow", ""}));
  EXPECT_EQ(key->ReadString("VideoWindow"), "changed");
  auto parent = RegistryKey::Open(RegRoot::CurrentUser, "software", RegAccess::Read);
  ASSERT_TRUE(parent);
  EXPECT_TRUE(parent->HasSubKey("FLICKVANE"));
  // Lookup with "FLICKVANE" succeeds, but names are listed as they were stored.
  EXPECT_EQ(parent->SubKeyNames(), std::vector<std::string>{"Flickvane"});
  // A key that does not exist yields an empty result rather than an exception.
  EXPECT_FALSE(RegistryKey::Open(RegRoot::CurrentUser, "Software\\Other", RegAccess::Read));
}

TEST_F(RegistryTest, ReadOnlyKeyRefusesWrites) {
  OpenWritable("Software\\Flickvane");
  auto key = RegistryKey::Open(RegRoot::CurrentUser, "Software\\Flickvane", RegAccess::Read);
  ASSERT_TRUE(key);
  EXPECT_THROW(key->WriteString("X", "1"), RegistryError);
  // The refused write left nothing behind.
  EXPECT_FALSE(key->ValueExists("X"));
}

TEST_F(RegistryTest, UnparsableFileReadsEmptyAndIsKeptAsBak) {
  struct Row {
    const char* name;
    std::string content;
  };
  // Each row is unreadable in its own way: binary bytes with embedded NULs, kept by the explicit
  // length of 12, a missing header, an unknown escape, a section under another root, and a file of
  // more than 50 MB.
  const Row rows[] = {
      {"binary", std::string("\x00\x01\x02\xFF\xFEgarbage\x00", 12)},
      {"no header", "[HKEY_CURRENT_USER\\Software]\n\"A\"=\"1\"\n"},
      {"broken escape", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\S]\n\"A\"=\"\\q\"\n"},
      {"other root", "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\S]\n"},
      {"50 MB", "Windows Registry Editor Version 5.00\n;" + std::string(50 * 1024 * 1024, 'x') + "\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The .bak from the previous row is removed so this row's check reads only its own copy.
    std::filesystem::remove(RootFile() + ".bak");
    WriteRoot(row.content);
    // An unparsable file reads as empty, so even Software does not exist.
    EXPECT_FALSE(RegistryKey::Open(RegRoot::CurrentUser, "Software", RegAccess::Read));
    OpenWritable("Software\\Flickvane").WriteString("A", "fresh");
    // The first write afterwards keeps the original bytes unchanged in .bak and starts a fresh
    // file.
    EXPECT_EQ(ReadFileBytes(RootFile() + ".bak"), row.content);
    EXPECT_EQ(OpenWritable("Software\\Flickvane").ReadString("A"), "fresh");
  }
}

TEST_F(RegistryTest, MegabyteValueRoundTrips) {
  const std::string big(1024 * 1024, 'v');
  OpenWritable("Software\\Flickvane").WriteString("Big", big);
  EXPECT_EQ(OpenWritable("Software\\Flickvane").ReadString("Big"), big);
  // A one-mebibyte value parses back normally, so no .bak is produced.
  EXPECT_FALSE(std::filesystem::exists(RootFile() + ".bak"));
}

TEST_F(RegistryTest, WriteThatCannotReachTheDiskRaises) {
  // The registry folder's place is taken by a file.
  std::filesystem::create_directories(config_.Path() / "flickvane");
  WriteFileBytes(config_.File("flickvane/registry"), "not a folder");
  // Creating the folder fails because a file stands in its place, so the write raises, and reading
  // finds nothing.
  EXPECT_THROW(OpenWritable("Software\\Flickvane"), RegistryError);
  EXPECT_FALSE(RegistryKey::Open(RegRoot::CurrentUser, "Software", RegAccess::Read));
}

TEST_F(RegistryTest, TwoWritersAtOnceLoseNoValue) {
  OpenWritable("Software\\Flickvane");
  constexpr int kPerWriter = 40;
  pid_t children[2];
  // Each of two children writes 40 distinct names and reopens the key before every write. All 80
  // must survive, so neither writer's save may drop the other's names.
  for (int w = 0; w < 2; ++w) {
    children[w] = ::fork();
    if (children[w] == 0) {
      // An exception in a child becomes exit code 1, because gtest cannot report from a forked
      // process.
      try {
        for (int i = 0; i < kPerWriter; ++i)
          OpenWritable("Software\\Flickvane")
              .WriteString("W" + std::to_string(w) + "_" + std::to_string(i), "x");
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(OpenWritable("Software\\Flickvane").ValueNames().size(), 2u * kPerWriter);
}

TEST(RegistryRootsTest, FolderFollowsTheConfigurationHomeOrTheProgramFolder) {
  ::unsetenv("FLICKVANE_HOME");
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  // The folder is XDG_CONFIG_HOME plus flickvane/registry/, with a trailing slash. When
  // FLICKVANE_HOME is set it wins and gives <home>/registry/.
  EXPECT_EQ(RegistryFolder(), "/tmp/cfg/flickvane/registry/");
  ::setenv("FLICKVANE_HOME", "/opt/portable", 1);
  EXPECT_EQ(RegistryFolder(), "/opt/portable/registry/");
  ::unsetenv("FLICKVANE_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST(RegistryRootsTest, NumbersAndNamesOfThePredefinedKeys) {
  // The exact handle values and root names are fixed by these expectations.
  EXPECT_EQ(RootKeyHandle(RegRoot::ClassesRoot), 0x80000000u);
  EXPECT_EQ(RootKeyHandle(RegRoot::CurrentUser), 0x80000001u);
  EXPECT_EQ(RootKeyHandle(RegRoot::CurrentConfig), 0x80000005u);
  EXPECT_EQ(RootKeyHandle(RegRoot::DynData), 0x80000006u);
  EXPECT_STREQ(RootKeyName(RegRoot::LocalMachine), "HKEY_LOCAL_MACHINE");
}

}  // namespace
}  // namespace flickvane
