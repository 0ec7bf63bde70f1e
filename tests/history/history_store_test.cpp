/*
 * Tests the history functions beneath the keeper. RecordPlayed merges one report into a History
 * and returns whether anything changed, MoveToTop reorders entries, and HistoryLine renders one
 * entry. FormatHistory and ParseHistory turn a History into file text and back. LoadHistory and
 * SaveHistory read and write the file, with LoadHistory moving a damaged file aside under a name
 * stamped from the time it is given. The table-driven rows all start from the three entries built
 * by Three().
 */
#include "history/history_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <iterator>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

const std::string kRiver = "http://m.videonet.localhost:8750/video-1_1";
const std::string kHarbour = "http://www.topseries.localhost:8750/episode/harbour-nights/1/3";
const std::string kTown = "http://www.seriesindex.localhost:8750/episode/a_quiet_town_s7_e1-100701.html";

// River is partly seen, Harbour is watched at 60 of 1200, and Town has neither position nor
// length; every report row starts from this order.
History Three() {
  History h;
  h.entries = {{kRiver, "River", PlayedFrom::Movie, 754, 5400, false},
               {kHarbour, "Harbour Nights", PlayedFrom::TopSeries, 60, 1200, true},
               {kTown, "A Quiet Town", PlayedFrom::Shows, 0, 0, false}};
  return h;
}

// Lets the tests compare order without comparing every field.
std::vector<std::string> Keys(const History& h) {
  std::vector<std::string> keys;
  for (const HistoryEntry& e : h.entries) keys.push_back(e.key);
  return keys;
}

// One report into a history of three entries (River, Harbour, Town).
struct ReportRow {
  // Gives each instantiated test its name through PrintTo and the name generator at the end of the
  // table.
  const char* name;
  std::string key;
  PlayedFrom origin;
  double position;
  double duration;
  // False marks a late report, which may update an entry already listed but never adds or moves
  // one.
  bool playingNow;
  // What RecordPlayed must return.
  bool changes;
  std::vector<std::string> order;  // keys afterwards
  double position0;                // of the first entry afterwards
  // Watched flag of the first entry afterwards, checked together with position0.
  bool watched0;
  friend void PrintTo(const ReportRow& row, std::ostream* os) { *os << row.name; }
};

class RecordPlayedTest : public ::testing::TestWithParam<ReportRow> {};

TEST_P(RecordPlayedTest, Row) {
  const ReportRow& row = GetParam();
  History h = Three();
  // Every row passes the same title; how titles are kept is tested separately below.
  EXPECT_EQ(RecordPlayed(h, row.key, "New title", row.origin, row.position, row.duration, row.playingNow),
            row.changes);
  EXPECT_EQ(Keys(h), row.order);
  EXPECT_DOUBLE_EQ(h.entries.front().position, row.position0);
  EXPECT_EQ(h.entries.front().watched, row.watched0);
}

// Not among Three()'s keys, so rows using it test adding an entry.
const std::string kNew = "http://m.videonet.localhost:8750/video-2_2";

// 899 of 1000 is 89.9% and stays unwatched, while 900 reaches the 90% line and 20 of 20 is the
// end. With length 0, a new entry is never watched, but River keeps its known 5400, so 5000 of
// 5400, about 92.6%, marks it watched. A blank key, a negative or NaN position, and an origin of
// Nothing all return false and change nothing. A late Harbour report updates in place, so River
// stays first at 754. A watched entry seen again at 10 seconds stays watched.
INSTANTIATE_TEST_SUITE_P(
    Reports, RecordPlayedTest,
    ::testing::Values(
        ReportRow{"NewVideoPlayingNowGoesOnTop", kNew, PlayedFrom::Movie, 30, 600, true, true,
                  {kNew, kRiver, kHarbour, kTown}, 30, false},
        ReportRow{"PlayedAgainMovesToTheTop", kTown, PlayedFrom::Shows, 42, 600, true, true,
                  {kTown, kRiver, kHarbour}, 42, false},
        ReportRow{"LateReportUpdatesInPlace", kHarbour, PlayedFrom::Nothing, 99, 1200, false, true,
                  {kRiver, kHarbour, kTown}, 754, false},
        ReportRow{"LateReportOfAnUnknownVideoAddsNothing", kNew, PlayedFrom::Nothing, 30, 600, false, false,
                  {kRiver, kHarbour, kTown}, 754, false},
        ReportRow{"VideoFromNowhereAddsNothing", kNew, PlayedFrom::Nothing, 30, 600, true, false,
                  {kRiver, kHarbour, kTown}, 754, false},
        ReportRow{"EmptyKeyIsIgnored", " ", PlayedFrom::Movie, 30, 600, true, false, {kRiver, kHarbour, kTown},
                  754, false},
        ReportRow{"NegativePositionIsIgnored", kTown, PlayedFrom::Shows, -1, 600, true, false,
                  {kRiver, kHarbour, kTown}, 754, false},
        ReportRow{"NotANumberIsIgnored", kTown, PlayedFrom::Shows, NAN, 600, true, false,
                  {kRiver, kHarbour, kTown}, 754, false},
        ReportRow{"JustBelowNinetyPercentIsNotWatched", kNew, PlayedFrom::Movie, 899, 1000, true, true,
                  {kNew, kRiver, kHarbour, kTown}, 899, false},
        ReportRow{"NinetyPercentIsWatched", kNew, PlayedFrom::Movie, 900, 1000, true, true,
                  {kNew, kRiver, kHarbour, kTown}, 900, true},
        ReportRow{"TheEndIsWatched", kNew, PlayedFrom::Movie, 20, 20, true, true, {kNew, kRiver, kHarbour, kTown},
                  20, true},
        ReportRow{"UnknownLengthIsNeverWatched", kNew, PlayedFrom::Movie, 5000, 0, true, true,
                  {kNew, kRiver, kHarbour, kTown}, 5000, false},
        ReportRow{"UnknownLengthKeepsTheKnownOne", kRiver, PlayedFrom::Movie, 5000, 0, true, true,
                  {kRiver, kHarbour, kTown}, 5000, true},
        ReportRow{"WatchedStaysWhenSeenAgainPartly", kHarbour, PlayedFrom::TopSeries, 10, 1200, true, true,
                  {kHarbour, kRiver, kTown}, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The playing video's report replaces Town's title, while the late report for River keeps River's
// title and Movie origin even though it carries other values.
TEST(HistoryStoreTest, ThePlayingVideoTakesItsNewTitleAndALateOneKeepsItsOwn) {
  History h = Three();
  RecordPlayed(h, kTown, "A Quiet Town - Season 7, Episode 1", PlayedFrom::Shows, 5, 50, true);
  RecordPlayed(h, kRiver, "Not this", PlayedFrom::Nothing, 6, 50, false);
  EXPECT_EQ(h.entries[0].title, "A Quiet Town - Season 7, Episode 1");
  EXPECT_EQ(h.entries[1].title, "River");
  EXPECT_EQ(h.entries[1].origin, PlayedFrom::Movie);
}

// 205 new keys each go on top, so the cap drops the five oldest, keys 0 to 4, leaving 204 first
// and 5 last.
TEST(HistoryStoreTest, KeepsTheNewestTwoHundred) {
  History h;
  for (int i = 0; i < 205; ++i)
    ASSERT_TRUE(RecordPlayed(h, "http://m.v/" + std::to_string(i), "T", PlayedFrom::Movie, 1, 100, true));
  ASSERT_EQ(h.entries.size(), kMaxHistoryEntries);
  EXPECT_EQ(h.entries.front().key, "http://m.v/204");
  EXPECT_EQ(h.entries.back().key, "http://m.v/5");
  // An old entry played again comes back to the top without growing the list.
  RecordPlayed(h, "http://m.v/5", "T", PlayedFrom::Movie, 2, 100, true);
  // Key 5 moves from last to first, the rest shift down one, and key 6 becomes the last.
  EXPECT_EQ(h.entries.size(), kMaxHistoryEntries);
  EXPECT_EQ(h.entries.front().key, "http://m.v/5");
  EXPECT_EQ(h.entries.back().key, "http://m.v/6");
}

TEST(HistoryStoreTest, MoveToTopKeepsTheOthersInOrder) {
  History h = Three();
  // Index 2 is Town; River and Harbour keep their relative order behind it.
  MoveToTop(h, 2);
  EXPECT_EQ(Keys(h), (std::vector<std::string>{kTown, kRiver, kHarbour}));
  MoveToTop(h, 7);  // no such line
  EXPECT_EQ(Keys(h), (std::vector<std::string>{kTown, kRiver, kHarbour}));
}

TEST(HistoryStoreTest, LinesSayWhereTheUserStopped) {
  // Positions lose their fraction and print as m:ss under an hour and h:mm:ss from an hour on:
  // 754.9 gives 12:34 and 3723 gives 1:02:03. A length of 0 still shows the position, a watched
  // entry shows the word passed in, and position 0 shows the title alone with its markup
  // untouched.
  struct Row {
    HistoryEntry entry;
    const char* line;
  } rows[] = {
      {{kRiver, "River", PlayedFrom::Movie, 754.9, 5400, false}, "River \xE2\x80\x94 12:34"},
      {{kRiver, "River", PlayedFrom::Movie, 3723, 5400, false}, "River \xE2\x80\x94 1:02:03"},
      {{kRiver, "River", PlayedFrom::Movie, 7, 0, false}, "River \xE2\x80\x94 0:07"},
      {{kHarbour, "Harbour Nights - Season 1, Episode 3", PlayedFrom::TopSeries, 1190, 1200, true},
       "Harbour Nights - Season 1, Episode 3 \xE2\x80\x94 watched"},
      {{kTown, "<b>Town</b>", PlayedFrom::Shows, 0, 0, false}, "<b>Town</b>"},
  };
  for (const Row& row : rows) EXPECT_EQ(HistoryLine(row.entry, "watched"), row.line);
}

TEST(HistoryStoreTest, FileTextRoundTrips) {
  History h = Three();
  // Quotes, a backslash, markup, a newline, a tab and a control byte, so each must be escaped when
  // written and restored when read.
  h.entries[0].title = "Caf\xC3\xA9 \"Lumi\xC3\xA8re\" \\ <i>x</i>\n\t\x01";
  // A fractional position must come back equal after going through text.
  h.entries[1].position = 61.25;
  const std::string text = FormatHistory(h);
  const std::optional<History> back = ParseHistory(text);
  ASSERT_TRUE(back.has_value()) << text;
  ASSERT_EQ(back->entries.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back->entries[i].key, h.entries[i].key);
    EXPECT_EQ(back->entries[i].title, h.entries[i].title);
    EXPECT_EQ(back->entries[i].origin, h.entries[i].origin);
    EXPECT_DOUBLE_EQ(back->entries[i].position, h.entries[i].position);
    EXPECT_DOUBLE_EQ(back->entries[i].duration, h.entries[i].duration);
    EXPECT_EQ(back->entries[i].watched, h.entries[i].watched);
  }
}

TEST(HistoryStoreTest, ReadsAFileWrittenByHand) {
  const std::optional<History> h = ParseHistory(
      "{\"flickvane-history\": 1, \"future\": {\"a\": [1, 2]}, \"entries\": [\n"
      " {\"key\": \"http://a/1\", \"title\": \"Caf\\u00e9 \\ud83c\\udfac\", \"from\": \"shows\","
      " \"position\": 1.5e2, \"duration\": 300, \"watched\": false},\n"
      " {\"title\": \"no key\", \"from\": \"movie\"},\n"
      " {\"key\": \"http://a/2\", \"from\": \"radio\"},\n"
      " {\"key\": \"http://a/1\", \"title\": \"again\", \"from\": \"movie\"},\n"
      " {\"key\": \"http://a/3\", \"title\": 5, \"from\": \"top-series\", \"position\": -4, \"watched\": true}\n"
      "]}");
  ASSERT_TRUE(h.has_value());
  ASSERT_EQ(h->entries.size(), 2u);
  EXPECT_EQ(h->entries[0].title, "Caf\xC3\xA9 \xF0\x9F\x8E\xAC");
  EXPECT_EQ(h->entries[0].origin, PlayedFrom::Shows);
  EXPECT_DOUBLE_EQ(h->entries[0].position, 150);
  EXPECT_EQ(h->entries[1].key, "http://a/3");
  EXPECT_EQ(h->entries[1].title, "");
  EXPECT_DOUBLE_EQ(h->entries[1].position, 0);
  EXPECT_TRUE(h->entries[1].watched);
}

TEST(HistoryStoreTest, WhatIsNoHistoryFileReadsAsDamaged) {
  // Each of these is rejected: not an object, a missing version or entries member, entries that
  // are not an array, truncated text, text after the closing brace, an unknown escape, a lone
  // surrogate escape, or a raw line break inside a string.
  for (const char* text :
       {"", "   ", "garbage", "[]", "{}", "{\"entries\": []}", "{\"flickvane-history\": 1}",
        "{\"flickvane-history\": 1, \"entries\": {}}", "{\"flickvane-history\": 1, \"entries\": [",
        "{\"flickvane-history\": 1, \"entries\": []} trailing", "{\"flickvane-history\": 1, \"entries\": [{\"key\": \"a\\x\"}]}",
        "{\"flickvane-history\": 1, \"entries\": [{\"key\": \"\\ud800\"}]}",
        "{\"flickvane-history\": 1, \"entries\": [{\"key\": \"line\nbreak\"}]}"})
    EXPECT_FALSE(ParseHistory(text).has_value()) << text;
  // The smallest text accepted: the version member and an empty entries array.
  EXPECT_TRUE(ParseHistory("{\"flickvane-history\": 1, \"entries\": []}").has_value());
}

TEST(HistoryStoreTest, ADeeplyNestedFileIsDamagedNotACrash) {
  // 100000 open brackets must make the parse return nothing rather than overflow the stack.
  const std::string deep = "{\"flickvane-history\": 1, \"entries\": " + std::string(100000, '[');
  EXPECT_FALSE(ParseHistory(deep).has_value());
}

// 2026-12-13 16:30:00 UTC.
constexpr std::time_t kNow = 1797179400;

TEST(HistoryFileTest, AMissingFileIsAnEmptyHistory) {
  testing::TempFolder folder;
  // A missing file is not damage, so nothing is set aside and the folder stays empty.
  const HistoryLoad load = LoadHistory(folder.File(kHistoryName), kNow);
  EXPECT_FALSE(load.damaged);
  EXPECT_TRUE(load.history.entries.empty());
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(HistoryFileTest, ADamagedFileIsSetAsideWithItsBytes) {
  testing::TempFolder folder;
  const std::string path = folder.File(kHistoryName);
  // The NUL and 0xFF bytes check that the set-aside copy keeps the bytes exactly.
  std::string bytes = "{\"flickvane-history\": 1, \"entries\": [{\"key\"";
  bytes += '\0';
  bytes += '\xFF';
  testing::WriteFileBytes(path, bytes);
  const HistoryLoad first = LoadHistory(path, kNow);
  EXPECT_TRUE(first.damaged);
  EXPECT_TRUE(first.history.entries.empty());
  // The suffix comes from kNow, and the file is moved rather than copied, so the path no longer
  // exists afterwards.
  EXPECT_EQ(first.setAside, path + ".damaged-20261213-163000");
  EXPECT_EQ(testing::ReadFileBytes(first.setAside), bytes);
  EXPECT_FALSE(fs::exists(path));

  // Damaged again within the same second: the first one is not overwritten.
  testing::WriteFileBytes(path, "second");
  const HistoryLoad second = LoadHistory(path, kNow);
  // A second set-aside in the same second gets -2 appended and leaves the first copy as it was.
  EXPECT_EQ(second.setAside, path + ".damaged-20261213-163000-2");
  EXPECT_EQ(testing::ReadFileBytes(second.setAside), "second");
  EXPECT_EQ(testing::ReadFileBytes(first.setAside), bytes);
}

TEST(HistoryFileTest, SavedFileReadsBackAndLeavesNoTemporaryFile) {
  testing::TempFolder folder;
  const std::string path = folder.File(kHistoryName);
  testing::WriteFileBytes(path, "old");
  // An empty string means the save worked; the old contents are replaced.
  EXPECT_EQ(SaveHistory(path, Three()), "");
  const HistoryLoad load = LoadHistory(path, kNow);
  EXPECT_FALSE(load.damaged);
  EXPECT_EQ(Keys(load.history), Keys(Three()));
  // Only the history file remains, so the temporary file did not stay behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// A write that cannot be completed says why and leaves the old file whole,
// with no temporary file beside it.
TEST(HistoryFileTest, AFailedWriteKeepsTheOldFile) {
  struct Row {
    const char* name;
    std::function<std::string(const testing::TempFolder&)> prepare;  // gives the path to save to
    const char* errorPart;
  };
  // In the first two rows the temporary file cannot be written. In the third, a non-empty folder
  // stands at the target name, so the write can succeed and the replace fails, and the .tmp left
  // from that write is still checked below.
  const Row rows[] = {
      {"the folder is missing", [](const testing::TempFolder& f) { return f.File("gone/history.json"); },
       "could not write"},
      {"the temporary name is taken by a folder",
       [](const testing::TempFolder& f) {
         fs::create_directory(f.File("history.json.tmp"));
         return f.File("history.json");
       },
       "could not write"},
      {"the file's name is taken by a folder",
       [](const testing::TempFolder& f) {
         fs::remove(f.File("history.json"));
         fs::create_directory(f.File("history.json"));
         fs::create_directory(f.File("history.json/inside"));
         return f.File("history.json");
       },
       "could not replace"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::TempFolder folder;
    testing::WriteFileBytes(folder.File("history.json"), "old bytes");
    const std::string path = row.prepare(folder);
    const std::string error = SaveHistory(path, Three());
    EXPECT_NE(error.find(row.errorPart), std::string::npos) << error;
    // Every message must name the path it failed on, so it contains the folder.
    EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
    // Only where history.json is still a file, since the third row turns it into a folder.
    if (fs::is_regular_file(folder.File("history.json"))) {
      EXPECT_EQ(testing::ReadFileBytes(folder.File("history.json")), "old bytes");
    }
    EXPECT_FALSE(fs::is_regular_file(path + ".tmp"));
  }
}

}  // namespace
}  // namespace flickvane
