/*
 * Tests IniFile, an in-memory INI document. FromText or Load parse text; ReadString, HasKey,
 * Sections and Keys query it with names matched regardless of case. WriteString and DeleteKey edit
 * single lines and keep the rest of the text, and ToText or Save write it back. Parameterized read
 * and write tables give each rule its own named row. The disk fixture works in a fresh temporary
 * folder to check that Save replaces the file through a temporary file, keeps its permission bits,
 * and leaves nothing behind when it fails.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace flickvane {
namespace {

namespace fs = std::filesystem;

struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* expected;  // the fallback is "DEFAULT"
};
// Test listings name the row, not its bytes.
void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

class IniReadTest : public testing::TestWithParam<ReadCase> {};

// Every row reads with the fallback DEFAULT, so an expected DEFAULT means the key was not found.
TEST_P(IniReadTest, ReadsLikePrivateProfile) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(IniFile::FromText(c.text).ReadString(c.section, c.key, "DEFAULT"), c.expected);
}

// For duplicates, the first key or section of a name wins, so in FirstDuplicateSectionWins the k
// under the later [s] is never seen. Quotes are stripped only when both ends carry the same kind.
// An empty value is returned as empty, not as the fallback, and a byte order mark and CR line ends
// are ignored.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    testing::Values(
        ReadCase{"Plain", "[Sites]\nVideoNetworkURL=http://v\n", "Sites", "VideoNetworkURL", "http://v"},
        ReadCase{"SectionAndKeyIgnoreCase", "[SITES]\nvideonetworkurl=x\n", "sites", "VideoNetworkURL", "x"},
        ReadCase{"BlanksAroundNamesAndValues", "  [ Sites ]  \n\t key \t=  a b  \n", "Sites", "key", "a b"},
        ReadCase{"DoubleQuotesRemoved", "[S]\nk=\"  spaced  \"\n", "S", "k", "  spaced  "},
        ReadCase{"SingleQuotesRemoved", "[S]\nk='x'\n", "S", "k", "x"},
        ReadCase{"UnmatchedQuotesKept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ReadCase{"EqualsInsideValue", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"EmptyValueIsNotMissing", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"FirstDuplicateKeyWins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"FirstDuplicateSectionWins", "[S]\na=1\n[T]\n[s]\nk=2\n", "S", "k", "DEFAULT"},
        ReadCase{"KeyOfOtherSectionNotSeen", "[A]\nk=1\n[B]\nj=2\n", "B", "k", "DEFAULT"},
        ReadCase{"KeyBeforeAnySectionIgnored", "k=1\n[S]\n", "S", "k", "DEFAULT"},
        ReadCase{"CommentLineIgnored", "[S]\n;k=1\nk=2\n", "S", "k", "2"},
        ReadCase{"LineWithoutEqualsIgnored", "[S]\nk\nk=3\n", "S", "k", "3"},
        ReadCase{"CrLfLines", "[S]\r\nk=v\r\nj=w\r\n", "S", "k", "v"},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"HeaderWithTrailingText", "[S] ; the sites\nk=v\n", "S", "k", "v"},
        ReadCase{"MissingSection", "[T]\nk=v\n", "S", "k", "DEFAULT"},
        ReadCase{"MissingKey", "[S]\nj=v\n", "S", "k", "DEFAULT"},
        ReadCase{"EmptyText", "", "S", "k", "DEFAULT"},
        ReadCase{"NoFinalNewline", "[S]\nk=last", "S", "k", "last"},
        ReadCase{"Utf8ValueKept",
                 "[Messages]\nWatching=Regarde \xC3\xA7"
                 "a\n",
                 "messages", "WATCHING",
                 "Regarde \xC3\xA7"
                 "a"}),
    [](const auto& info) { return std::string(info.param.name); });

// before is the parsed text and after is the exact ToText output after one WriteString.
struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};
// Test listings name the row, not its bytes.
void PrintTo(const WriteCase& row, std::ostream* os) { *os << row.name; }

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyTheKey) {
  const WriteCase& c = GetParam();
  IniFile ini = IniFile::FromText(c.before);
  ini.WriteString(c.section, c.key, c.value);
  EXPECT_EQ(ini.ToText(), c.after);
}

// A write keeps comments, line order and CRLF line ends, and rewrites a replaced line as key=value
// with the key spelled as given. A new key goes at the end of its section, ahead of any blank
// line, and a new section follows one blank line. CR and LF are dropped from the value so it
// cannot start a new line or section.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniWriteTest,
    testing::Values(
        WriteCase{"IntoEmptyFile", "", "S", "k", "v", "[S]\nk=v\n"},
        WriteCase{"ReplacesValueKeepsComments", "; note\n[S]\nK = old\nj=1\n", "s", "k", "new",
                  "; note\n[S]\nk=new\nj=1\n"},
        WriteCase{"AppendsToItsSectionBeforeBlankLine", "[A]\na=1\n\n[B]\nb=2\n", "a", "c", "3",
                  "[A]\na=1\nc=3\n\n[B]\nb=2\n"},
        WriteCase{"NewSectionAfterBlankLine", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
        WriteCase{"LineBreaksInValueDropped", "[S]\n", "S", "k", "a\r\n[Evil]\nx=1", "[S]\nk=a[Evil]x=1\n"},
        WriteCase{"KeepsCrLf", "[S]\r\nk=1\r\n", "S", "k", "2", "[S]\r\nk=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, DeleteKeyRemovesOnlyThatLine) {
  IniFile ini = IniFile::FromText("[S]\na=1\nb=2\n");
  // DeleteKey reports whether a line was removed, so deleting the same key a second time returns
  // false.
  EXPECT_TRUE(ini.DeleteKey("s", "A"));
  EXPECT_FALSE(ini.DeleteKey("S", "a"));
  EXPECT_EQ(ini.ToText(), "[S]\nb=2\n");
}

TEST(IniFile, ListsSectionsAndKeysOnceInFileOrder) {
  // Names are listed once each, in first-seen spelling and order, so [b] and X are dropped. z
  // belongs to no listed section, because the first section of a name wins and the repeated [b] is
  // ignored.
  IniFile ini = IniFile::FromText("[B]\nx=1\ny=2\nX=3\n[A]\n[b]\nz=4\n");
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(ini.Keys("b"), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(ini.HasKey("B", "Y"));
  EXPECT_FALSE(ini.HasKey("B", "z"));
}

// Each test gets its own folder from mkdtemp, removed afterwards, so FilesInDir counts only what
// the code under test left there.
class IniFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "flickvane-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  size_t FilesInDir() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  fs::path dir_;
};

TEST_F(IniFileOnDisk, MissingFileGivesDefaults) {
  IniFile ini = IniFile::Load((dir_ / "absent.ini").string());
  EXPECT_EQ(ini.ReadString("Sites", "VideoNetworkURL", "fallback"), "fallback");
}

TEST_F(IniFileOnDisk, SaveThenLoadRoundTripsAndLeavesNoTemporaryFile) {
  const fs::path path = dir_ / "sites.ini";
  IniFile ini;
  ini.WriteString("Sites", "VideoNetworkURL", "http://videonet.localhost:9000");
  ASSERT_TRUE(ini.Save(path.string()));
  EXPECT_EQ(IniFile::Load(path.string()).ReadString("SITES", "videonetworkurl", ""),
            "http://videonet.localhost:9000");
  // Exactly one file shows that Save's temporary file was renamed into place, with no stray copy.
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(IniFileOnDisk, SaveReplacesExistingFileAndKeepsItsMode) {
  const fs::path path = dir_ / "lang.lng";
  { std::ofstream(path) << "[Messages]\nStop=Halt\n"; }
  // Save replaces the file, so the 0600 mode must be carried over to the new file for the check
  // below to pass.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  IniFile ini = IniFile::Load(path.string());
  ini.WriteString("Messages", "Play", "Spielen");
  ASSERT_TRUE(ini.Save(path.string()));
  EXPECT_EQ(Slurp(path), "[Messages]\nStop=Halt\nPlay=Spielen\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniFileOnDisk, FailedSaveLeavesOldFileAndNoLeftovers) {
  const fs::path path = dir_ / "missing-folder" / "x.ini";
  EXPECT_FALSE(IniFile::FromText("[S]\nk=v\n").Save(path.string()));
  EXPECT_FALSE(fs::exists(path));
  // Writing into a missing folder fails before any file exists, so nothing is left in dir_.
  EXPECT_EQ(FilesInDir(), 0u);
  // A folder where the file should be: the rename fails, the temporary file goes.
  fs::create_directory(dir_ / "taken.ini");
  EXPECT_FALSE(WriteFileAtomically((dir_ / "taken.ini").string(), "x"));
  // The one entry left is the taken.ini folder itself; the temporary file is gone.
  EXPECT_EQ(FilesInDir(), 1u);
}

}  // namespace
}  // namespace flickvane
