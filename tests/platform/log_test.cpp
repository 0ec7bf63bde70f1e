/*
 * Tests the run log. FormatLogTimestamp builds the stamp, and WriteLog writes to Flickvane.log in
 * the folder named by FLICKVANE_HOME. While logging is off nothing is written. When it is on, the
 * first write of a run empties the old log, and each line is appended as the stamp, a colon and
 * space, the text, then CRLF. ResetLogForNewRun begins a new run, a deleted log is created again,
 * and an unusable folder loses lines without throwing.
 */
#include "platform/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>

#include "support/temp_folder.h"

namespace flickvane {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Each test is one run of the program with its own program folder.
class LogTest : public ::testing::Test {
 protected:
  // Stderr output is turned off and the run reset, so the first WriteLog in each test counts as
  // the first of a run.
  void SetUp() override {
    ::setenv("FLICKVANE_HOME", folder_.Path().c_str(), 1);
    SetLogToStderr(false);
    ResetLogForNewRun();
  }
  // Logging is switched off and the run reset so the next test starts from the same state.
  void TearDown() override {
    SetLogEnabled(false);
    ResetLogForNewRun();
    ::unsetenv("FLICKVANE_HOME");
  }
  std::string LogPath() const { return folder_.File("Flickvane.log"); }

  TempFolder folder_;
};

struct StampRow {
  int h, m, s, ms;
  const char* expected;
};

TEST(LogTimestamp, HoursWithoutLeadingZeroThenTwoTwoThreeDigits) {
  // Hours have no leading zero, minutes and seconds two digits, and milliseconds three; for
  // example, 9, 5, 3, 42 gives 9:05:03.042.
  const StampRow rows[] = {
      {0, 0, 7, 5, "0:00:07.005"},   {23, 59, 59, 999, "23:59:59.999"}, {9, 5, 3, 42, "9:05:03.042"},
      {10, 0, 0, 0, "10:00:00.000"}, {12, 30, 9, 100, "12:30:09.100"},
  };
  for (const StampRow& r : rows) EXPECT_EQ(FormatLogTimestamp(r.h, r.m, r.s, r.ms), r.expected);
}

TEST_F(LogTest, OffCreatesNothingAndLeavesAnOldLogAlone) {
  SetLogEnabled(false);
  WriteLog("Inf - nothing");
  EXPECT_FALSE(std::filesystem::exists(LogPath()));

  WriteFileBytes(LogPath(), "old run\r\n");
  WriteLog("Inf - nothing");
  EXPECT_EQ(ReadFileBytes(LogPath()), "old run\r\n");
}

TEST_F(LogTest, FirstWriteEmptiesThenLinesAreAppendedWithStamps) {
  WriteFileBytes(LogPath(), "old run\r\n");
  SetLogEnabled(true);
  WriteLog("--- Checking System ... ---");
  WriteLog("Err - Translate failed.");
  std::string content = ReadFileBytes(LogPath());
  // Hours 0 to 23 without a leading zero, then the line text, each line ending in CRLF; the old
  // run's line must be gone.
  const std::regex expected(
      "([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\.[0-9]{3}: --- Checking System \\.\\.\\. ---\r\n"
      "([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\.[0-9]{3}: Err - Translate failed\\.\r\n");
  EXPECT_TRUE(std::regex_match(content, expected)) << content;

  // The next run starts over.
  ResetLogForNewRun();
  WriteLog("Inf - second run");
  content = ReadFileBytes(LogPath());
  // The first write after a reset empties the file again, so none of the earlier run's lines
  // remain.
  EXPECT_EQ(content.find("Checking"), std::string::npos);
  EXPECT_NE(content.find(": Inf - second run\r\n"), std::string::npos);
}

TEST_F(LogTest, LogDeletedDuringTheRunIsCreatedAgain) {
  SetLogEnabled(true);
  WriteLog("Inf - one");
  std::filesystem::remove(LogPath());
  WriteLog("Inf - two");
  std::string content = ReadFileBytes(LogPath());
  // The line written before the delete is not written again; only later lines appear.
  EXPECT_EQ(content.find("one"), std::string::npos);
  EXPECT_NE(content.find(": Inf - two\r\n"), std::string::npos);
}

TEST_F(LogTest, UnwritableFolderLosesLinesSilently) {
  // A path below a regular file can never be a folder, so the log cannot be opened there.
  WriteFileBytes(folder_.File("plain"), "not a folder");
  ::setenv("FLICKVANE_HOME", folder_.File("plain/sub").c_str(), 1);
  SetLogEnabled(true);
  EXPECT_NO_THROW(WriteLog("Inf - lost"));
  EXPECT_NO_THROW(WriteLog("Inf - lost too"));
  // The file in the way is left untouched by the failed writes.
  EXPECT_EQ(ReadFileBytes(folder_.File("plain")), "not a folder");

  // Once the folder is usable again the lines arrive.
  ::setenv("FLICKVANE_HOME", folder_.Path().c_str(), 1);
  WriteLog("Inf - found");
  EXPECT_NE(ReadFileBytes(LogPath()).find(": Inf - found\r\n"), std::string::npos);
}

}  // namespace
}  // namespace flickvane
