/*
 * Checks that ProgramChromiumFlags appends --process-per-site after the user's switches unless it,
 * --process-per-tab or --single-process is already given. WithChromiumSwitch matches whole switch
 * names, and --name=value counts as given.
 */
#include "platform/chromium_flags.h"

#include <gtest/gtest.h>

namespace flickvane {
namespace {

TEST(ChromiumFlags, SwitchIsAppendedOnceAndTheUsersStay) {
  const struct {
    const char* name;
    std::string flags, out;
  } rows[] = {
      {"none given", "", "--process-per-site"},
      {"user's kept before it", "--disable-gpu", "--disable-gpu --process-per-site"},
      {"several kept in order", "--disable-gpu --lang=de", "--disable-gpu --lang=de --process-per-site"},
      {"trailing space", "--disable-gpu ", "--disable-gpu --process-per-site"},
      {"already there", "--process-per-site --disable-gpu", "--process-per-site --disable-gpu"},
      {"a longer switch is another one", "--process-per-site-x", "--process-per-site-x --process-per-site"},
      {"user chose one process per tab", "--process-per-tab", "--process-per-tab"},
      {"user chose a single process", "--disable-gpu --single-process", "--disable-gpu --single-process"},
  };
  // A trailing space in the user's text is not doubled; exactly one space separates the added
  // switch.
  for (const auto& row : rows) EXPECT_EQ(ProgramChromiumFlags(row.flags), row.out) << row.name;
}

TEST(ChromiumFlags, SwitchWithAValueCountsAsGiven) {
  EXPECT_EQ(WithChromiumSwitch("--lang=de", "--lang"), "--lang=de");
  EXPECT_EQ(WithChromiumSwitch("--language=de", "--lang"), "--language=de --lang");
  // Text before the first switch, like a tab, is kept as is; only one space is put before the
  // appended switch.
  EXPECT_EQ(WithChromiumSwitch("\t--a", "--b"), "\t--a --b");
}

}  // namespace
}  // namespace flickvane
