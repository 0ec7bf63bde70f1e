/*
 * Tests ConfigStore, which reads an XML settings file with a Configuration root once at Load,
 * keeps reads and writes in memory under backslash-separated keys, and writes back on Flush and on
 * destruction. Each test writes a file, loads it, and checks conversions, the order and
 * indentation of written elements, and how read-only, missing, unwritable and malformed files are
 * handled. Flush writes through a temporary file that is renamed into place, so the file-system
 * tests also check that no ".tmp-" file is left and that the previous content survives a failed
 * write.
 */
#include "app/config_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Wraps body in the exact bytes a flushed file is expected to have: the XML declaration, then
// Configuration and Settings with two-space indents, and each element of body at four spaces.
std::string SettingsFile(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<Configuration>\n  <Settings>\n" + body +
         "  </Settings>\n</Configuration>\n";
}

// Finds leftover temporaries by the ".tmp-" in their names.
std::vector<std::string> TempFilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

// Each test gets a fresh TempFolder, and Path names Flickvane.xml inside it.
class ConfigStoreTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder_.File("Flickvane.xml"); }

  // A store loaded from a file holding "Settings\Value" = text.
  void LoadValue(ConfigStore& store, const std::string& text) {
    WriteFileBytes(Path(), SettingsFile("    <Value>" + text + "</Value>\n"));
    store.Load(Path());
  }

  TempFolder folder_;
};

struct BooleanRow {
  std::string text;
  std::optional<bool> expected;  // none: a conversion error
};

// Words are matched whole and without regard to case, so "y" and "N" pass while "yess" and "T"
// fail. Any integer text is true unless it is 0, and empty or fractional text throws.
TEST_F(ConfigStoreTest, BooleanWordsAndNumbers) {
  const BooleanRow rows[] = {
      {"TRUE", true},     {"true", true},        {"Yes", true},          {"y", true},
      {"FALSE", false},   {"False", false},      {"no", false},          {"N", false},
      {"1", true},        {"-5", true},          {"0", false},           {"abc", std::nullopt},
      {"", std::nullopt}, {"2.5", std::nullopt}, {"yess", std::nullopt}, {"T", std::nullopt},
  };
  for (const BooleanRow& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    ConfigStore store;
    LoadValue(store, row.text);
    if (row.expected) {
      // The default is the opposite of the expected value, so a result that came only from the
      // default fails.
      EXPECT_EQ(store.ReadBoolean("Settings\\Value", !*row.expected), *row.expected);
    } else {
      EXPECT_THROW(store.ReadBoolean("Settings\\Value", true), ConversionError);
    }
  }
}

struct IntegerRow {
  std::string text;
  std::optional<int> expected;
};

// Only plain signed decimal within int range converts. A leading plus is accepted; an exponent,
// hex, trailing letters, a word, or 2147483648 (one past the int maximum) throws.
TEST_F(ConfigStoreTest, IntegersAreSignedDecimal) {
  // The int minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in
  // int before the minus is applied.
  const IntegerRow rows[] = {
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12abc", std::nullopt},
      {"2147483648", std::nullopt},
      {"TRUE", std::nullopt},
  };
  for (const IntegerRow& row : rows) {
    SCOPED_TRACE("text \"" + row.text + "\"");
    ConfigStore store;
    LoadValue(store, row.text);
    if (row.expected) {
      EXPECT_EQ(store.ReadInteger("Settings\\Value", 99), *row.expected);
    } else {
      EXPECT_THROW(store.ReadInteger("Settings\\Value", 99), ConversionError);
    }
  }
}

TEST_F(ConfigStoreTest, ConversionErrorNamesTheText) {
  ConfigStore store;
  LoadValue(store, "abc");
  try {
    store.ReadInteger("Settings\\Value", 0);
    FAIL() << "no conversion error";
  } catch (const ConversionError& e) {
    // The message quotes the offending text exactly, in this wording.
    EXPECT_STREQ(e.what(), "\"abc\" is not a valid integer value");
  }
  // The string read of the same key is not a conversion.
  EXPECT_EQ(store.ReadString("Settings\\Value", "x"), "abc");
}

// Reading an absent key returns the default without adding the key, so only the written Size
// reaches the file.
TEST_F(ConfigStoreTest, AbsentKeyGivesDefaultAndIsNotWrittenBack) {
  ConfigStore store;
  store.Load(Path());  // no file yet
  EXPECT_EQ(store.ReadInteger("Settings\\ChannelListWidth", 190), 190);
  EXPECT_TRUE(store.ReadBoolean("Settings\\Size", true));
  EXPECT_EQ(store.ReadString("Settings\\Language", "English"), "English");
  store.WriteBoolean("Settings\\Size", false);
  ASSERT_TRUE(store.Flush());
  std::string written = ReadFileBytes(Path());
  EXPECT_EQ(written.find("ChannelListWidth"), std::string::npos);
  EXPECT_EQ(written.find("Language"), std::string::npos);
}

// Writing an existing key again keeps its position. A later load keeps the keys it found in their
// order, updates them in place, and appends new keys at the end.
TEST_F(ConfigStoreTest, ElementsKeepOrderOfCreationAndFileIsIndented) {
  {
    ConfigStore store;
    store.Load(Path());
    store.WriteBoolean("Settings\\Size", true);
    store.WriteInteger("Settings\\AlignChannelList", 0);
    store.WriteInteger("Settings\\ChannelListWidth", 237);
    store.WriteBoolean("Settings\\Size", false);  // rewriting keeps the place
    store.WriteInteger("Settings\\UsedSkin", -1);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(ReadFileBytes(Path()), SettingsFile("    <Size>FALSE</Size>\n"
                                                "    <AlignChannelList>0</AlignChannelList>\n"
                                                "    <ChannelListWidth>237</ChannelListWidth>\n"
                                                "    <UsedSkin>-1</UsedSkin>\n"));

  // A later run appends new keys after the ones it found.
  ConfigStore store;
  store.Load(Path());
  store.WriteInteger("Settings\\DisplayMode", 2);
  store.WriteInteger("Settings\\AlignChannelList", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadFileBytes(Path()), SettingsFile("    <Size>FALSE</Size>\n"
                                                "    <AlignChannelList>1</AlignChannelList>\n"
                                                "    <ChannelListWidth>237</ChannelListWidth>\n"
                                                "    <UsedSkin>-1</UsedSkin>\n"
                                                "    <DisplayMode>2</DisplayMode>\n"));
}

TEST_F(ConfigStoreTest, StringsReadBackUnchanged) {
  // The values include XML special characters, surrounding spaces, non-ASCII UTF-8 text and the
  // empty string; each must come back exactly.
  const std::string values[] = {"Deutsch", "a < b & \"c\" > 'd'", "  padded  ", "Ελληνικά", ""};
  {
    ConfigStore store;
    store.Load(Path());
    int i = 0;
    for (const std::string& v : values) store.WriteString("Settings\\S" + std::to_string(i++), v);
    ASSERT_TRUE(store.Flush());
  }
  ConfigStore store;
  store.Load(Path());
  int i = 0;
  for (const std::string& v : values)
    EXPECT_EQ(store.ReadString("Settings\\S" + std::to_string(i++), "default"), v);
}

// On save, the blank lines of a hand-edited file are dropped, while the comment and the padded
// element are kept as they were read. " yes " still reads as true.
TEST_F(ConfigStoreTest, HandEditedFileWithBlankLinesStaysTidy) {
  WriteFileBytes(
      Path(),
      "<Configuration>\n\n  <Settings>\n\n    <!-- on for support -->\n    <LogFile> yes </LogFile>\n\n  "
      "</Settings>\n</Configuration>");
  ConfigStore store;
  store.Load(Path());
  EXPECT_TRUE(store.ReadBoolean("Settings\\LogFile", false));
  store.WriteBoolean("Settings\\Size", false);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(
      ReadFileBytes(Path()),
      SettingsFile("    <!-- on for support -->\n    <LogFile> yes </LogFile>\n    <Size>FALSE</Size>\n"));
}

// The file is read only at Load. Writes stay off the disk until Flush, and Flush then replaces
// whatever the disk holds with the in-memory values.
TEST_F(ConfigStoreTest, FileIsReadOnceAndWritesStayInMemoryUntilFlush) {
  const std::string original = SettingsFile("    <UsedSkin>3</UsedSkin>\n");
  WriteFileBytes(Path(), original);
  ConfigStore store;
  store.Load(Path());
  store.WriteInteger("Settings\\UsedSkin", 5);
  EXPECT_EQ(ReadFileBytes(Path()), original);

  // A change made on disk while the program runs is not seen, and is
  // replaced by the flush.
  WriteFileBytes(Path(), SettingsFile("    <UsedSkin>6</UsedSkin>\n"));
  EXPECT_EQ(store.ReadInteger("Settings\\UsedSkin", 0), 5);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadFileBytes(Path()), SettingsFile("    <UsedSkin>5</UsedSkin>\n"));
}

// Leaving scope without a Flush still saves, because destruction writes once more.
TEST_F(ConfigStoreTest, DestructionWritesOnceMore) {
  {
    ConfigStore store;
    store.Load(Path());
    store.WriteInteger("Settings\\DisplayMode", 1);
  }
  ConfigStore store;
  store.Load(Path());
  EXPECT_EQ(store.ReadInteger("Settings\\DisplayMode", 0), 1);
}

// A file without write permission makes the store read-only at load. Writes are then dropped even
// from memory, Flush returns false, and no temporary file is left behind.
TEST_F(ConfigStoreTest, ReadOnlyFileIgnoresEveryWrite) {
  const std::string original = SettingsFile("    <UsedSkin>3</UsedSkin>\n");
  WriteFileBytes(Path(), original);
  ASSERT_EQ(::chmod(Path().c_str(), 0444), 0);
  {
    ConfigStore store;
    store.Load(Path());
    EXPECT_TRUE(store.ReadOnly());
    store.WriteInteger("Settings\\UsedSkin", 5);
    store.WriteBoolean("Settings\\Size", false);
    EXPECT_EQ(store.ReadInteger("Settings\\UsedSkin", 0), 3);  // not even in memory
    EXPECT_TRUE(store.ReadBoolean("Settings\\Size", true));
    EXPECT_FALSE(store.Flush());
  }  // nor at destruction
  EXPECT_EQ(ReadFileBytes(Path()), original);
  EXPECT_TRUE(TempFilesIn(folder_.Path()).empty());
}

// Flush creates the missing parent folders a and b before it writes.
TEST_F(ConfigStoreTest, MissingDirectoryIsCreated) {
  std::string path = (folder_.Path() / "a" / "b" / "Flickvane.xml").string();
  ConfigStore store;
  store.Load(path);
  store.WriteInteger("Settings\\AlignChannelList", 1);
  ASSERT_TRUE(store.Flush());
  ConfigStore again;
  again.Load(path);
  EXPECT_EQ(again.ReadInteger("Settings\\AlignChannelList", 0), 1);
}

// Two flushes in a row leave no temporary file, and the replaced file keeps its 0640 mode.
TEST_F(ConfigStoreTest, AtomicWriteLeavesNoTemporaryFileAndKeepsTheMode) {
  WriteFileBytes(Path(), SettingsFile("    <UsedSkin>3</UsedSkin>\n"));
  ASSERT_EQ(::chmod(Path().c_str(), 0640), 0);
  ConfigStore store;
  store.Load(Path());
  store.WriteInteger("Settings\\UsedSkin", 4);
  ASSERT_TRUE(store.Flush());
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(TempFilesIn(folder_.Path()).empty());
  struct stat st {};
  ASSERT_EQ(::stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The directory and its contents must survive untouched, and the temporary written before the
// rename must be removed.
TEST_F(ConfigStoreTest, FailedRenameKeepsThePreviousContent) {
  // A directory in the file's place makes the final rename fail, whoever runs
  // the test.
  std::filesystem::create_directory(Path());
  WriteFileBytes(Path() + "/keep", "x");
  ConfigStore store;
  store.Load(Path());
  store.WriteInteger("Settings\\UsedSkin", 4);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(std::filesystem::is_directory(Path()));
  EXPECT_EQ(ReadFileBytes(Path() + "/keep"), "x");
  EXPECT_TRUE(TempFilesIn(folder_.Path()).empty());
}

TEST_F(ConfigStoreTest, UnwritableFolderKeepsThePreviousFile) {
  // Root is not bound by the folder's permissions, so the write would not fail for root.
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  const std::string original = SettingsFile("    <UsedSkin>3</UsedSkin>\n");
  WriteFileBytes(Path(), original);
  ConfigStore store;
  store.Load(Path());
  store.WriteInteger("Settings\\UsedSkin", 4);
  // A 0555 folder blocks creating new entries, so the new content cannot be written and the
  // original file stays. The mode is restored afterwards so the folder can be read and removed.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0555), 0);
  EXPECT_FALSE(store.Flush());
  ::chmod(folder_.Path().c_str(), 0755);
  EXPECT_EQ(ReadFileBytes(Path()), original);
  EXPECT_TRUE(TempFilesIn(folder_.Path()).empty());
}

TEST_F(ConfigStoreTest, FolderThatCannotBeCreatedIsNotWritten) {
  // A plain file where a parent folder should be makes folder creation fail. The written value
  // still reads back from memory, and the plain file keeps its content.
  WriteFileBytes(folder_.File("plain"), "a file, not a folder");
  std::string path = folder_.File("plain/sub/Flickvane.xml");
  {
    ConfigStore store;
    store.Load(path);
    store.WriteBoolean("Settings\\Size", false);
    EXPECT_FALSE(store.ReadBoolean("Settings\\Size", true));
    EXPECT_FALSE(store.Flush());
  }  // the flush at destruction fails quietly too
  EXPECT_EQ(ReadFileBytes(folder_.File("plain")), "a file, not a folder");
}

struct MalformedRow {
  const char* name;
  std::string content;
};

TEST_F(ConfigStoreTest, MalformedFileStartsOnDefaultsAndIsKeptAsBackup) {
  // The escapes hold binary bytes, including NULs, so the row builds its string with an explicit
  // length (sizeof minus the terminator) instead of stopping at the first NUL.
  static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR<Configuration/>";
  const MalformedRow rows[] = {
      {"unclosed", "<Configuration><Settings><UsedSkin>3</UsedSkin>"},
      {"binary", std::string(kPng, sizeof kPng - 1)},
      {"text", "UsedSkin=3\n"},
      {"other root", "<Options><Settings><UsedSkin>3</UsedSkin></Settings></Options>"},
  };
  for (const MalformedRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The backup is removed first, so each row checks a backup made from its own content.
    std::filesystem::remove(Path() + ".bak");
    WriteFileBytes(Path(), row.content);
    ConfigStore store;
    store.Load(Path());
    EXPECT_TRUE(store.LoadedMalformedFile());
    EXPECT_EQ(store.ReadInteger("Settings\\UsedSkin", 4), 4);
    store.WriteInteger("Settings\\UsedSkin", 2);
    // The first flush after a malformed load keeps the old bytes in the ".bak" file and writes a
    // fresh file holding only the new value.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadFileBytes(Path() + ".bak"), row.content);
    EXPECT_EQ(ReadFileBytes(Path()), SettingsFile("    <UsedSkin>2</UsedSkin>\n"));
    // Later flushes write the store's own file and leave the backup alone.
    store.WriteInteger("Settings\\UsedSkin", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadFileBytes(Path() + ".bak"), row.content);
  }
}

TEST_F(ConfigStoreTest, EmptyFileHoldsNoSettings) {
  // Empty or whitespace-only content counts as an empty store rather than a malformed file, so the
  // first write produces a normal file.
  for (const std::string content : {"", " \n\t\r\n"}) {
    WriteFileBytes(Path(), content);
    ConfigStore store;
    store.Load(Path());
    EXPECT_FALSE(store.LoadedMalformedFile());
    EXPECT_TRUE(store.ReadBoolean("Settings\\Size", true));
    store.WriteBoolean("Settings\\Size", false);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadFileBytes(Path()), SettingsFile("    <Size>FALSE</Size>\n"));
  }
}

TEST_F(ConfigStoreTest, EmptyStoreWritesItsRoot) {
  {
    ConfigStore store;
    store.Load(Path());
  }
  // A store with nothing written still writes a file holding only a self-closing root, which loads
  // back as well-formed.
  EXPECT_EQ(ReadFileBytes(Path()), "<?xml version=\"1.0\"?>\n<Configuration />\n");
  ConfigStore store;
  store.Load(Path());
  EXPECT_FALSE(store.LoadedMalformedFile());
}

// A key that holds a deeply nested tree (a damaged or hostile file) is kept
// as it is, and the file written back grows with what was read, not with the
// square of its depth.
TEST_F(ConfigStoreTest, DeeplyNestedFileIsSavedInLinearSize) {
  for (const size_t depth : {size_t(16000), size_t(1000000)}) {
    SCOPED_TRACE(depth);
    std::string nested;
    // Each level adds 7 bytes ("<a>" plus "</a>"), and the 16 extra bytes cover "bottom".
    nested.reserve(depth * 7 + 16);
    for (size_t i = 0; i < depth; ++i) nested += "<a>";
    nested += "bottom";
    for (size_t i = 0; i < depth; ++i) nested += "</a>";
    const std::string input = SettingsFile("    <UsedSkin>4</UsedSkin>\n    <Deep>" + nested + "</Deep>\n");
    WriteFileBytes(Path(), input);
    {
      ConfigStore store;
      store.Load(Path());
      EXPECT_EQ(store.ReadInteger("Settings\\UsedSkin", 0), 4);
      store.WriteInteger("Settings\\ChannelListWidth", 300);
      ASSERT_TRUE(store.Flush());
    }
    const std::string saved = ReadFileBytes(Path());
    EXPECT_LT(saved.size(), 2 * input.size());
    // The nested key is written back byte for byte in its place, and the new key is appended after
    // it.
    EXPECT_EQ(saved, SettingsFile("    <UsedSkin>4</UsedSkin>\n    <Deep>" + nested +
                                  "</Deep>\n    <ChannelListWidth>300</ChannelListWidth>\n"));
    ConfigStore reread;
    reread.Load(Path());
    // Even a tree a million levels deep loads back as well-formed rather than being taken for a
    // malformed file.
    EXPECT_FALSE(reread.LoadedMalformedFile());
    EXPECT_EQ(reread.ReadInteger("Settings\\UsedSkin", 0), 4);
    EXPECT_EQ(reread.ReadInteger("Settings\\ChannelListWidth", 0), 300);
  }
}

}  // namespace
}  // namespace flickvane
