/*
 * Tests the player memory: its line-based file text and parser, the clamping or dropping of
 * out-of-range numbers, the resume rules and the 500-entry cap, player reports, subtitle code
 * pages by language, the preferences JSON, and saving through a temporary file. The save test
 * works in a folder named after the process id and removes it at the end.
 */
#include "player/player_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace flickvane {
namespace {

const std::string kMovie = "http://videonet.localhost:8750/movie/123";
const std::string kEpisode = "http://www.topseries.localhost:8750/show/s01e02.html";

TEST(PlayerMemoryTest, FileTextRoundTripsAndSkipsWhatItDoesNotKnow) {
  PlayerMemory m;
  m.volume = 0.55;
  m.muted = true;
  m.subtitleScale = 1.2;
  // Each entry is key, position, duration. The key is written last on its line, so a key that
  // contains spaces reads back whole.
  m.resume = {{kMovie, 754.2, 5400}, {kEpisode + " with blank", 300, 0}};
  const std::string text = FormatPlayerMemory(m);
  EXPECT_EQ(text,
            "flickvane-player-memory 1\nvolume 0.55\nmuted 1\nsubtitle-size 1.2\n"
            "resume 754.2 5400 http://videonet.localhost:8750/movie/123\n"
            "resume 300 0 http://www.topseries.localhost:8750/show/s01e02.html with blank\n");

  // The parser skips an unknown line that ends in CRLF. The trailing lines with a non-numeric
  // volume or position are ignored and do not overwrite the values already read.
  const PlayerMemory back = ParsePlayerMemory("future-line 1 2 3\r\n" + text + "volume nan\nresume x 1 k\n");
  EXPECT_DOUBLE_EQ(back.volume, 0.55);
  EXPECT_TRUE(back.muted);
  EXPECT_DOUBLE_EQ(back.subtitleScale, 1.2);
  ASSERT_EQ(back.resume.size(), 2u);
  EXPECT_EQ(back.resume[1].key, kEpisode + " with blank");
  EXPECT_DOUBLE_EQ(back.resume[0].position, 754.2);
}

TEST(PlayerMemoryTest, OutOfRangeValuesAreClamped) {
  // Volume 7 is clamped to 1.0 and subtitle size 0.01 to 0.5. Empty text gives volume 1, not
  // muted.
  const PlayerMemory m = ParsePlayerMemory("volume 7\nsubtitle-size 0.01\n");
  EXPECT_DOUBLE_EQ(m.volume, 1.0);
  EXPECT_DOUBLE_EQ(m.subtitleScale, 0.5);
  const PlayerMemory empty = ParsePlayerMemory("");
  EXPECT_DOUBLE_EQ(empty.volume, 1.0);
  EXPECT_FALSE(empty.muted);
}

TEST(PlayerMemoryTest, ResumeRules) {
  struct Row {
    const char* name;
    double position, duration;
    double offered;
  } rows[] = {
      {"middle of a movie", 754.2, 5400, 754.2},
      {"unknown duration", 300, 0, 300},
      {"within two minutes of the end", 5290, 5400, 0},
      {"at the end", 5400, 5400, 0},
      {"just started", 4, 5400, 0},
      {"absurd position keeps the older one", 1e27, 5400, 1000},
      {"absurd duration reads as unknown", 754.2, 1e27, 754.2},
  };
  // Every row starts from a stored 1000 of 5400 s, so an offer of 0 means the position was
  // forgotten and 1000 means the older one was kept. For example, 5290 of 5400 leaves 110 s, which
  // is under two minutes, so nothing is offered.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerMemory m;
    RecordResumePosition(m, kMovie, 1000, 5400);  // an older position is replaced or forgotten
    RecordResumePosition(m, kMovie, row.position, row.duration);
    EXPECT_DOUBLE_EQ(ResumePositionFor(m, kMovie), row.offered);
    EXPECT_DOUBLE_EQ(ResumePositionFor(m, kEpisode), 0);
  }
}

TEST(PlayerMemoryTest, AbsurdNumbersInTheFileAreNotKept) {
  // A position of 1e30 drops its entry. A duration of 1e30 is kept as 0, meaning unknown. A
  // position of 1e7 with unknown duration is kept.
  const PlayerMemory m = ParsePlayerMemory("resume 1e30 5400 a\nresume 500 1e30 b\nresume 1e7 0 c\n");
  EXPECT_DOUBLE_EQ(ResumePositionFor(m, "a"), 0);
  EXPECT_DOUBLE_EQ(ResumePositionFor(m, "b"), 500);
  // Every number written reads back as itself.
  EXPECT_EQ(FormatPlayerMemory(m), "flickvane-player-memory 1\nvolume 1\nmuted 0\nsubtitle-size 1\n"
                                   "resume 500 0 b\nresume 10000000 0 c\n");
}

TEST(PlayerMemoryTest, KeepsOnlyTheNewestEntries) {
  PlayerMemory m;
  // With 510 keys and a cap of 500, k0 to k9 fall away. Recording k20 again moves it to the newest
  // end without growing the list.
  for (int i = 0; i < 510; ++i) RecordResumePosition(m, "k" + std::to_string(i), 100, 0);
  RecordResumePosition(m, "k20", 200, 0);  // seen again: becomes the newest
  ASSERT_EQ(m.resume.size(), 500u);
  EXPECT_EQ(m.resume.front().key, "k10");
  EXPECT_EQ(m.resume.back().key, "k20");
  EXPECT_DOUBLE_EQ(ResumePositionFor(m, "k9"), 0);
  EXPECT_DOUBLE_EQ(ResumePositionFor(m, "k20"), 200);
}

TEST(PlayerMemoryTest, PlayerReports) {
  PlayerMemory m;
  // A volume report carries the level and a mute flag. A position report carries position,
  // duration and then the key.
  EXPECT_TRUE(ApplyPlayerReport(m, "volume 0.35 1"));
  EXPECT_DOUBLE_EQ(m.volume, 0.35);
  EXPECT_TRUE(m.muted);
  EXPECT_TRUE(ApplyPlayerReport(m, "subtitle-size 1.4"));
  EXPECT_DOUBLE_EQ(m.subtitleScale, 1.4);
  EXPECT_TRUE(ApplyPlayerReport(m, "position 61.5 3000 " + kMovie));
  EXPECT_DOUBLE_EQ(ResumePositionFor(m, kMovie), 61.5);
  // Each malformed or unknown report returns false and leaves the volume as it was.
  for (const char* bad : {"", "volume", "volume x 1", "position 10 20", "play 1", "subtitle-size"})
    EXPECT_FALSE(ApplyPlayerReport(m, bad)) << bad;
  EXPECT_DOUBLE_EQ(m.volume, 0.35);
}

TEST(PlayerMemoryTest, CodePageByLanguage) {
  struct Row {
    const char* language;
    const char* codePage;
  } rows[] = {{"Russian", "windows-1251"}, {"ukrainian", "windows-1251"}, {"bg", "windows-1251"},
              {"Polish", "windows-1250"},  {"Czech", "windows-1250"},     {"hu", "windows-1250"},
              {"English", "windows-1252"}, {"German", "windows-1252"},    {"", "windows-1252"}};
  // Matching ignores case and accepts two-letter codes. Any language not listed, including an
  // empty one, gets windows-1252.
  for (const Row& row : rows)
    EXPECT_EQ(SubtitleCodePageForLanguage(row.language), row.codePage) << row.language;
}

TEST(PlayerMemoryTest, PreferencesJsonEscapesTheKey) {
  PlayerMemory m;
  m.volume = 0.4;
  RecordResumePosition(m, kMovie + "?a=\"</script>", 75, 3000);
  // The key is written as a JSON string with its quote escaped and "<" written as \x3c, so the
  // output holds no closing script tag. resumePosition is the position stored for that key.
  EXPECT_EQ(PlayerPreferencesJson(m, "Russian", kMovie + "?a=\"</script>"),
            "{\"volume\":0.4,\"muted\":false,\"subtitleScale\":1,\"subtitleCodePage\":\"windows-1251\","
            "\"resumeKey\":\"http://videonet.localhost:8750/movie/123?a=\\\"\\x3c/"
            "script>\",\"resumePosition\":75}");
}

TEST(PlayerMemoryTest, SaveIsAtomicAndLoadReadsItBack) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("flickvane-memory-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / kPlayerMemoryName).string();
  EXPECT_DOUBLE_EQ(LoadPlayerMemory(path).volume, 1.0);  // no file yet: defaults
  PlayerMemory m;
  m.volume = 0.25;
  RecordResumePosition(m, kEpisode, 200, 0);
  // A successful save leaves no ".tmp" file beside the target. Saving into a missing folder
  // returns false rather than throwing.
  ASSERT_TRUE(SavePlayerMemory(path, m));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  const PlayerMemory back = LoadPlayerMemory(path);
  EXPECT_DOUBLE_EQ(back.volume, 0.25);
  EXPECT_DOUBLE_EQ(ResumePositionFor(back, kEpisode), 200);
  EXPECT_FALSE(SavePlayerMemory((dir / "missing" / "x").string(), m));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace flickvane
