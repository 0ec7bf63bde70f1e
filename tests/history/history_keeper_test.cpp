/*
 * Drives HistoryKeeper end to end through a RecordingPanel and a NowPlaying whose fields each test
 * sets by hand, with the history file in a temporary folder. Keeper() builds the keeper once with
 * a fixed clock and loads the file. Tests then feed player report strings through PlayerReported
 * or call PlayAgain, and check the lines, notice and play requests the panel received. A second
 * keeper built on the same path and loaded into another panel checks that the file holds what the
 * list shows.
 */
#include "history/history_keeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history/history_panel.h"
#include "player/now_playing.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

const std::string kRiver = "http://m.videonet.localhost:8750/video-1_1";
const std::string kHarbour = "http://www.topseries.localhost:8750/episode/harbour-nights/1/3";
const std::string kTown = "http://www.seriesindex.localhost:8750/episode/a_quiet_town_s7_e1-100701.html";
// Separator the keeper puts between a title and its time or watched word; every expected line is
// built with it.
const std::string kDash = " \xE2\x80\x94 ";

// Records what the keeper does to the tab and the roads.
class RecordingPanel : public HistoryPanel {
 public:
  // Keeps only the latest list, so each check sees what the keeper showed last.
  void ShowLines(const std::vector<std::string>& l) override { lines = l; }
  // Overwritten on each call, so an empty string after a successful save means the keeper cleared
  // the notice.
  void ShowNotice(const std::string& text) override { notice = text; }
  // Movie replays carry the page and the title, while episode replays below carry only the group
  // and the episode key, and the strings record that difference.
  void PlayMovie(const std::string& page, const std::string& title) override {
    played.push_back("movie " + page + " " + title);
  }
  // Any group other than Shows prints as top-series, which is enough to tell the two episode
  // groups apart in these tests.
  void PlayEpisode(PlayedFrom group, const std::string& episode) override {
    played.push_back(std::string(group == PlayedFrom::Shows ? "shows " : "top-series ") + episode);
  }
  std::vector<std::string> lines;
  std::string notice;
  std::vector<std::string> played;
};

class HistoryKeeperTest : public ::testing::Test {
 protected:
  // The fixture and its temporary folder are made anew for each test, so each test starts with no
  // history file.
  std::string Path() const { return folder_.File(kHistoryName); }
  // A road started this video: what NowPlaying then says.
  void Playing(const std::string& key, const std::string& title, PlayedFrom origin) {
    // The keeper compares a report's key with CurrentResumeKey; a report for any other key is
    // handled as late, as the River report in the first test shows.
    now_.CurrentResumeKey = key;
    now_.CurrentTitle = title;
    now_.CurrentOrigin = origin;
  }
  HistoryKeeper& Keeper() {
    if (!keeper_) {
      // Built lazily so a test can write bytes into the file before the first Load; the fixed
      // clock supplies the time stamp that names a set-aside damaged file.
      keeper_ = std::make_unique<HistoryKeeper>(panel_, now_, Path(), [] { return std::time_t{1797179400}; });
      keeper_->Load();
    }
    return *keeper_;
  }

  testing::TempFolder folder_;
  RecordingPanel panel_;
  NowPlaying now_;
  std::unique_ptr<HistoryKeeper> keeper_;
};

TEST_F(HistoryKeeperTest, PositionReportsFillTheListAndTheFile) {
  Keeper();
  // A missing file loads as an empty list.
  EXPECT_TRUE(panel_.lines.empty());
  Playing(kRiver, "River", PlayedFrom::Movie);
  Keeper().PlayerReported("position 754.2 5400 " + kRiver);
  Playing(kHarbour, "Harbour Nights - Season 1, Episode 3", PlayedFrom::TopSeries);
  // A report that is not a position line leaves the list untouched.
  Keeper().PlayerReported("volume 0.5 0");  // not ours
  Keeper().PlayerReported("position 5 1200 " + kHarbour);
  // The River page hides late, after the episode began: its last word.
  Keeper().PlayerReported("position 800 5400 " + kRiver);
  // 1190 of 1200 shows the watched word, while River's late 800 seconds is kept in place and
  // formats as 13:20.
  Keeper().PlayerReported("position 1190 1200 " + kHarbour);
  const std::vector<std::string> expected = {"Harbour Nights - Season 1, Episode 3" + kDash + "watched",
                                             "River" + kDash + "13:20"};
  EXPECT_EQ(panel_.lines, expected);
  EXPECT_EQ(panel_.notice, "");

  // A new window reads the same.
  RecordingPanel again;
  // Built without a clock argument; it only reads the file the first keeper wrote.
  HistoryKeeper restarted(again, now_, Path());
  restarted.Load();
  EXPECT_EQ(again.lines, expected);
}

TEST_F(HistoryKeeperTest, PlayingAgainGoesThroughThePageAndMovesToTheTop) {
  Keeper();
  for (const auto& [key, title, origin] : {std::tuple{kTown, "A Quiet Town", PlayedFrom::Shows},
                                           std::tuple{kRiver, "River", PlayedFrom::Movie},
                                           std::tuple{kHarbour, "Harbour Nights", PlayedFrom::TopSeries}}) {
    Playing(key, title, origin);
    Keeper().PlayerReported("position 30 1200 " + key);
  }
  Keeper().PlayAgain(2);
  Keeper().PlayAgain(2);
  Keeper().PlayAgain(2);
  // Nothing is played for it, since played holds only the three replays.
  Keeper().PlayAgain(9);  // no such line
  EXPECT_EQ(panel_.played, (std::vector<std::string>{"shows " + kTown, "movie " + kRiver + " River",
                                                     "top-series " + kHarbour}));
  EXPECT_EQ(panel_.lines.front(), "Harbour Nights" + kDash + "0:30");
  // The order is kept in the file too.
  RecordingPanel again;
  HistoryKeeper restarted(again, now_, Path());
  restarted.Load();
  EXPECT_EQ(again.lines, panel_.lines);
}

TEST_F(HistoryKeeperTest, ADamagedFileIsSetAsideAndTheHistoryStartsEmpty) {
  // The entries array is never closed, so the text cannot be parsed.
  testing::WriteFileBytes(Path(), "{\"flickvane-history\": 1, \"entries\": [");
  Keeper();
  // The set-aside name is the path plus the fixed clock's time stamp.
  const std::string kept = Path() + ".damaged-20261213-163000";
  EXPECT_TRUE(panel_.lines.empty());
  EXPECT_EQ(panel_.notice, "The history file could not be read; it was kept as " + kept);
  EXPECT_EQ(testing::ReadFileBytes(kept), "{\"flickvane-history\": 1, \"entries\": [");
  // The history goes on in a new file; the damaged one stays.
  Playing(kRiver, "River", PlayedFrom::Movie);
  Keeper().PlayerReported("position 20 5400 " + kRiver);
  EXPECT_EQ(panel_.lines, std::vector<std::string>{"River" + kDash + "0:20"});
  EXPECT_TRUE(fs::exists(Path()));
  EXPECT_TRUE(fs::exists(kept));
}

TEST_F(HistoryKeeperTest, AFailedWriteIsToldOnceAndGoesAwayWhenWritingWorksAgain) {
  Keeper();
  // The expected notice names Path() plus .tmp, so saving writes that file first; the folder stays
  // there until it is removed below.
  fs::create_directory(Path() + ".tmp");  // no temporary file can be made
  Playing(kRiver, "River", PlayedFrom::Movie);
  Keeper().PlayerReported("position 20 5400 " + kRiver);
  // rfind at 0 only checks that the notice starts with this text, leaving room for the reason the
  // system gives after it.
  EXPECT_EQ(panel_.notice.rfind("The history could not be saved: could not write " + Path() + ".tmp", 0), 0u)
      << panel_.notice;
  // The list still shows what was played.
  EXPECT_EQ(panel_.lines, std::vector<std::string>{"River" + kDash + "0:20"});
  fs::remove(Path() + ".tmp");
  // The next report saves successfully, which clears the notice and puts River into the file.
  Keeper().PlayerReported("position 25 5400 " + kRiver);
  EXPECT_EQ(panel_.notice, "");
  EXPECT_NE(testing::ReadFileBytes(Path()).find(kRiver), std::string::npos);
}

}  // namespace
}  // namespace flickvane
