/*
 * Tests the path helpers: the name after the last slash or backslash, joining a folder and a file
 * with one separator, and the folders returned by WindowsDirectory and SystemDirectory, taken from
 * XDG_CONFIG_HOME or HOME and from /etc/xdg. It also tests the length limit on the logon name.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace flickvane {
namespace {

TEST(FoldersTest, FileNamePartAfterEitherSeparator) {
  struct Row {
    const char* path;
    const char* part;
  } rows[] = {
      {".\\Favorites.lvq", "Favorites.lvq"},
      {"/usr/share/x.ini", "x.ini"},
      {"C:\\a/b\\c.INI", "c.INI"},
      {"plain.ini", "plain.ini"},
      {"dir/", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(FileNamePart(row.path), row.part) << row.path;
}

TEST(FoldersTest, JoinFolderAddsOneSeparator) {
  EXPECT_EQ(JoinFolder("/etc/xdg", "a.ini"), "/etc/xdg/a.ini");
  EXPECT_EQ(JoinFolder("/home/u/", "a.ini"), "/home/u/a.ini");
  // A folder that is blank after trimming counts as empty, so the result is /a.ini.
  EXPECT_EQ(JoinFolder("  ", "a.ini"), "/a.ini");
  EXPECT_EQ(JoinFolder("", "a.ini"), "/a.ini");
}

TEST(FoldersTest, WindowsAndSystemDirectories) {
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg/", 1);
  // XDG_CONFIG_HOME is used first, without its trailing slash; without it, HOME plus /.config is
  // used.
  EXPECT_EQ(WindowsDirectory(), "/tmp/cfg");
  ::unsetenv("XDG_CONFIG_HOME");
  const char* home = ::getenv("HOME");
  // The real HOME is saved so it can be put back for the tests that follow.
  const std::string savedHome = home ? home : "";
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(WindowsDirectory(), "/home/someone/.config");
  ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(SystemDirectory(), "/etc/xdg");
}

TEST(FoldersTest, LogonNameMustFitTheSixtyThreeCharacterBuffer) {
  // Names of up to 62 characters pass; a name of 63 or more, or no name at all, gives nullopt.
  EXPECT_EQ(LogonNameFitting(std::string("john")), "john");
  EXPECT_EQ(LogonNameFitting(std::string(62, 'a')), std::string(62, 'a'));
  EXPECT_EQ(LogonNameFitting(std::string(63, 'a')), std::nullopt);  // no room for the terminating zero
  EXPECT_EQ(LogonNameFitting(std::string(64, 'a')), std::nullopt);
  EXPECT_EQ(LogonNameFitting(std::nullopt), std::nullopt);
  EXPECT_FALSE(CurrentLogonName().empty());
}

}  // namespace
}  // namespace flickvane
