/*
 * Tests GetWindowsVersionText on hand-built OsVersionInfo rows and on the running system. Rows
 * whose first field is 2 name the version and add the service-pack text and Build(n). Rows whose
 * first field is 1 give a bare name, changed only by the pack text. Any other first field, or an
 * unknown pair, gives "?".
 */
#include "app/version_text.h"

#include <gtest/gtest.h>

namespace flickvane {
namespace {

struct VersionRow {
  OsVersionInfo info;
  const char* expected;
};

TEST(VersionText, NamesEveryKnownWindows) {
  // The pack text is copied untouched between single blanks, so an empty pack leaves two blanks
  // ("7  Build(7600)"). For the 1 rows, " A " turns "98" into "98 SE" and " B" turns "95" into "95
  // OSR 2", while "C" leaves plain "95".
  const VersionRow rows[] = {
      {{2, 5, 1, 2600, "Service Pack 3"}, "XP Service Pack 3 Build(2600)"},
      {{2, 6, 1, 7600, ""}, "7  Build(7600)"},
      {{2, 5, 2, 3790, "Service Pack 2"}, "2000 Service Pack 2 Build(3790)"},
      {{2, 5, 0, 2195, "Service Pack 4"}, "2000 Service Pack 4 Build(2195)"},
      {{2, 6, 3, 9600, "x"}, "? Build(9600)"},
      {{2, 10, 0, 19045, ""}, "? Build(19045)"},
      {{2, 6, 0, 6002, " Service Pack 2 "}, "Vista  Service Pack 2  Build(6002)"},  // not trimmed
      {{2, 6, 2, 9200, ""}, "8  Build(9200)"},
      {{2, 4, 0, 1381, "Service Pack 6"}, "NT 4 Service Pack 6 Build(1381)"},
      {{2, 3, 51, 1057, ""}, "NT 3  Build(1057)"},
      {{1, 4, 10, 2222, " A "}, "98 SE"},
      {{1, 4, 10, 1998, ""}, "98"},
      {{1, 4, 0, 950, " B"}, "95 OSR 2"},
      {{1, 4, 0, 950, ""}, "95"},
      {{1, 4, 0, 950, "C"}, "95"},
      {{1, 4, 90, 3000, ""}, "ME"},
      {{1, 4, 3, 0, ""}, "?"},
      {{1, 5, 0, 0, ""}, "?"},
      {{0, 6, 1, 0, "Linux 6.1.0"}, "?"},
      {{3, 5, 1, 2600, ""}, "?"},
  };
  for (const VersionRow& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(GetWindowsVersionText(row.info), row.expected);
  }
}

// The test system is not Windows, so the overload without arguments gives "?".
TEST(VersionText, ThisSystemIsNotWindows) { EXPECT_EQ(GetWindowsVersionText(), "?"); }

}  // namespace
}  // namespace flickvane
