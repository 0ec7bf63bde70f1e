// The movie roads without the window: each drives a recording display and
// list panel, with fetches the test answers itself.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/movie_list_panel.h"
#include "catalogue/movie_list_road.h"
#include "catalogue/movie_playback_road.h"
#include "gui/recording_display.h"
#include "player/now_playing.h"
#include "net/sites.h"
#include "support/await_road.h"
#include "support/temp_folder.h"
#include "support/player_probe.h"

namespace flickvane {
namespace {

// Stands in for the list panel: logs each call in `calls`, keeps added lines in `lines`, reports
// source and sort index 0, and keeps the retry handed to ShowFailure so a test can press "Try
// again" itself.
class RecordingListPanel : public MovieListPanel {
 public:
  int SourceIndex() const override { return 0; }
  int SortIndex() const override { return 0; }
  void ScheduleLoad() override { calls.push_back("ScheduleLoad"); }
  void ShowWaitPanelInFront() override { calls.push_back("ShowWaitPanelInFront"); }
  void HideWaitPanel() override { calls.push_back("HideWaitPanel"); }
  void ShowFailure(const std::string& text, std::function<void()> retry) override {
    calls.push_back("ShowFailure " + text);
    this->retry = std::move(retry);
  }
  void ClearFailure() override { calls.push_back("ClearFailure"); }
  void ClearLines() override {
    calls.push_back("ClearLines");
    lines.clear();
  }
  void AddLines(const std::vector<std::string>& added) override {
    calls.push_back("AddLines " + std::to_string(added.size()));
    lines.insert(lines.end(), added.begin(), added.end());
  }
  std::optional<std::string> SelectedLine() const override { return selected; }
  // Selects a line only if it is in `lines`; after the lines become {"Lighthouse"}, selecting
  // "River" returns false and leaves `selected` as it was.
  bool SelectLine(const std::string& line) override {
    calls.push_back("SelectLine " + line);
    for (const std::string& l : lines)
      if (l == line) {
        selected = line;
        return true;
      }
    return false;
  }

  std::vector<std::string> calls;
  std::vector<std::string> lines;
  std::optional<std::string> selected;
  std::function<void()> retry;
};

// Keeps the selected name and marks the file fetch as unreachable; each playback test here answers
// with this failure.
MoviePlayback Unreachable(const std::string& selected) {
  MoviePlayback playback;
  playback.selected = selected;
  playback.file.failure = FetchFailure::Unreachable;
  return playback;
}

// A playback road on recording fakes, with a fetch the test sets.
struct PlaybackRoom {
  // The list road's fetch returns an empty album because these tests drive only the playback road.
  // The road is declared last, so each member it takes by reference is built before it and
  // destroyed after it.
  explicit PlaybackRoom(MoviePlaybackFetch fetch)
      : list(panel, [](const std::string&, const CancelToken&) { return MovieAlbum{}; }),
        road(display, panel, list, now, displayLoads, language, std::move(fetch)) {}

  RecordingDisplay display;
  RecordingListPanel panel;
  MovieListRoad list;
  NowPlaying now;
  NewestLoad displayLoads;
  std::string language = "English";
  MoviePlaybackRoad road;
};

// The display calls a playback road makes before its fetch answers; "Browser" appears twice
// because each Browser() access is logged.
const std::vector<std::string> kBlankPageShown = {
    "HideAdStrip", "SetWaitCaption Loading stream", "ClearFailure", "ShowCover", "Browser",
    "HideLogo",    "ShowWaitPanelInFront",          "Browser",
};

// A failed fetch appends the undoing of the loading state (timer, wait panel, ads, then logo and
// cover) and the failure text, marks playback stopped and leaves the video address empty.
TEST(MoviePlaybackRoadTest, AFailedFetchShowsWhyOnTheCoverAndLiftsNothingElse) {
  std::atomic<int> fetches{0};
  PlaybackRoom room([&](const std::vector<Tmovie_channel>&, const std::string& selected, const std::string&,
                        const CancelToken&) {
    ++fetches;
    return Unreachable(selected);
  });
  room.panel.lines = {"River", "Lighthouse"};
  room.panel.selected = "River";

  room.road.PlaySelected();
  ASSERT_TRUE(testsupport::WaitForRoads());

  std::vector<std::string> expected = kBlankPageShown;
  for (const char* call :
       {"StopUncoverTimer", "HideWaitPanel", "HideCoverAd", "HideAdStrip", "ShowLogo", "ShowCover"})
    expected.push_back(call);
  expected.push_back(
      "ShowFailure The movie could not be loaded: the server could not be reached. Try again, or choose "
      "another "
      "movie.");
  EXPECT_EQ(room.display.calls, expected);
  EXPECT_TRUE(room.now.PlaybackStopped);
  EXPECT_EQ(room.now.CurrentVideoAddress, "");
  EXPECT_EQ(fetches, 1);

  // "Try again" plays the same line once more.
  room.panel.selected.reset();
  ASSERT_TRUE(room.display.retry);
  room.display.calls.clear();
  // The selection is cleared first, so "River" being selected again afterwards shows that the
  // retry selects the line by name; the fetch count goes to 2 and the display again ends with a
  // failure.
  room.display.retry();
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(room.panel.selected, "River");
  EXPECT_EQ(fetches, 2);
  ASSERT_FALSE(room.display.calls.empty());
  // rfind with position 0 checks that the last call starts with "ShowFailure ".
  EXPECT_EQ(room.display.calls.back().rfind("ShowFailure ", 0), 0u);
}

TEST(MoviePlaybackRoadTest, TryAgainPlaysNothingWhenTheLineHasGone) {
  std::atomic<int> fetches{0};
  PlaybackRoom room([&](const std::vector<Tmovie_channel>&, const std::string& selected, const std::string&,
                        const CancelToken&) {
    ++fetches;
    return Unreachable(selected);
  });
  room.panel.lines = {"River"};
  room.panel.selected = "River";
  room.road.PlaySelected();
  ASSERT_TRUE(testsupport::WaitForRoads());
  ASSERT_TRUE(room.display.retry);

  // Replacing the lines removes "River", so the retry can no longer select it and must neither
  // fetch nor call the display.
  room.panel.lines = {"Lighthouse"};
  room.display.calls.clear();
  room.display.retry();
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_TRUE(room.display.calls.empty()) << ::testing::PrintToString(room.display.calls);
  EXPECT_EQ(fetches, 1);
}

TEST(MoviePlaybackRoadTest, ACancelledLoadTouchesNothingAfterTheCancel) {
  // The promise holds the fetch on its worker until the test releases it, so the cancel lands
  // while the fetch is running.
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  std::atomic<bool> fetching{false};
  PlaybackRoom room([&](const std::vector<Tmovie_channel>&, const std::string& selected, const std::string&,
                        const CancelToken&) {
    fetching = true;
    answered.wait();
    return Unreachable(selected);
  });
  room.panel.lines = {"River"};
  room.panel.selected = "River";
  room.road.PlaySelected();
  // Waiting for `fetching` makes sure the fetch has begun before CancelAll, not before the road
  // starts it.
  ASSERT_TRUE(testsupport::WaitFor([&] { return fetching.load(); }));

  // Stop, a newer double click or closing: the display load is taken over.
  room.displayLoads.CancelAll();
  // Taken after the cancel but before the fetch returns: the late unreachable answer must add no
  // display call, set no retry and not mark playback stopped.
  const std::vector<std::string> beforeCancel = room.display.calls;
  answer.set_value();
  ASSERT_TRUE(testsupport::WaitForRoads());

  EXPECT_EQ(room.display.calls, beforeCancel);
  EXPECT_EQ(room.display.calls, kBlankPageShown);
  EXPECT_FALSE(room.now.PlaybackStopped);
  EXPECT_FALSE(room.display.retry);
}

TEST(MoviePlaybackRoadTest, NothingSelectedPlaysNothing) {
  std::atomic<int> fetches{0};
  PlaybackRoom room([&](const std::vector<Tmovie_channel>&, const std::string& selected, const std::string&,
                        const CancelToken&) {
    ++fetches;
    return Unreachable(selected);
  });
  room.road.PlaySelected();
  ASSERT_TRUE(testsupport::WaitForRoads());
  // With no selection the road hides the ad strip and sets the wait caption, then stops without
  // fetching.
  EXPECT_EQ(room.display.calls, (std::vector<std::string>{"HideAdStrip", "SetWaitCaption Loading stream"}));
  EXPECT_EQ(fetches, 0);
}

// A failed album still clears the lines and adds none before hiding the wait panel and showing the
// failure, and its retry schedules a load instead of loading at once.
TEST(MovieListRoadTest, AFailedLoadSaysWhyAboveTheListAndTryAgainReloads) {
  RecordingListPanel panel;
  MovieListRoad road(panel, [](const std::string&, const CancelToken&) {
    MovieAlbum album;
    album.failure = FetchFailure::NoAnswer;
    return album;
  });
  road.LoadChosen();
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(panel.calls,
            (std::vector<std::string>{
                "ShowWaitPanelInFront", "ClearFailure", "ClearLines", "AddLines 0", "HideWaitPanel",
                "ShowFailure The movie list could not be loaded: the server did not answer. Try again, "
                "or choose another source."}));
  EXPECT_TRUE(road.Entries().empty());
  ASSERT_TRUE(panel.retry);
  panel.calls.clear();
  panel.retry();
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"ScheduleLoad"}));
}

TEST(MovieListRoadTest, WithoutASitesFileTheListSaysWhereItGoesAndLoadsOnceItIsThere) {
  // The sites configuration is shared by the whole program, so it is saved here and put back with
  // UseSites at the end.
  const SiteConfig before = Sites();
  testing::TempFolder home;
  const std::string sitesFile = home.File("sites.ini");
  // The file does not exist yet, so loading it fails and the sites stay missing.
  ASSERT_FALSE(LoadSites(sitesFile));
  std::atomic<int> fetches{0};
  RecordingListPanel panel;
  MovieListRoad road(panel, [&](const std::string&, const CancelToken&) {
    ++fetches;
    return MovieAlbum{};
  });

  road.LoadChosen();
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(fetches, 0);
  ASSERT_EQ(panel.calls.size(), 1u);
  EXPECT_EQ(panel.calls[0], "ShowFailure " + NoSitesMessage(sitesFile));
  // The failure text names the command that writes the file to this exact path.
  EXPECT_NE(panel.calls[0].find("flickvane-demo-sites --print-sites > " + sitesFile), std::string::npos);

  // The user puts the file there and tries again: the list loads from it.
  testing::WriteFileBytes(sitesFile, "[Sites]\nVideoNetworkURL=http://127.0.0.1:9/\n");
  ASSERT_TRUE(panel.retry);
  panel.calls.clear();
  // LoadChosen reads the file that now exists, fetches once and sets VideoNetworkURL from it, and
  // clears the missing-file path.
  road.LoadChosen();
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(panel.calls.front(), "ClearFailure");
  EXPECT_EQ(Sites().VideoNetworkURL, "http://127.0.0.1:9/");
  EXPECT_TRUE(MissingSitesFile().empty());
  UseSites(before);
}

// "slow" blocks in its fetch until released, while "quick" returns at once. After the release the
// panel calls, lines and entries must still hold only what the newer "quick" load set.
TEST(MovieListRoadTest, ANewerLoadOwnsTheListAndTheOlderOneTouchesNothing) {
  RecordingListPanel panel;
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  MovieListRoad road(panel, [&](const std::string& group, const CancelToken&) {
    MovieAlbum album;
    if (group == "slow") answered.wait();
    album.entries.push_back(Tmovie_channel{});
    album.entries.back().name = group;
    return album;
  });
  road.Load("slow");
  road.Load("quick");
  ASSERT_TRUE(testsupport::WaitFor([&] { return !panel.lines.empty(); }));
  const std::vector<std::string> afterNewest = panel.calls;
  answer.set_value();
  ASSERT_TRUE(testsupport::WaitForRoads());

  EXPECT_EQ(panel.calls, afterNewest);
  EXPECT_EQ(panel.lines, (std::vector<std::string>{"quick"}));
  ASSERT_EQ(road.Entries().size(), 1u);
  EXPECT_EQ(road.Entries()[0].name, "quick");
}

}  // namespace
}  // namespace flickvane
