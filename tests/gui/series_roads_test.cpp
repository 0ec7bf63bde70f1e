// The series roads without the window: each drives a recording display and
// series tab through the interfaces the window implements.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gui/recording_display.h"
#include "gui/recording_prompts.h"
#include "player/now_playing.h"
#include "series/mirror_road.h"
#include "series/series_list_road.h"
#include "series/series_tab.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

// Maps TopSeries to "top" and every other group to "shows"; the recorded call strings, and so the
// expected strings such as "ShowNoMirrors top", are built from these two words.
std::string GroupName(SeriesGroup group) { return group == SeriesGroup::TopSeries ? "top" : "shows"; }

// Stands in for the window's series tab: each change the roads ask for is appended to `calls` as
// text, while queries answer from fields, so `search` and `noMirrors` set up a case and `calls`
// shows what the road did, in order.
class RecordingSeriesTab : public SeriesTab {
 public:
  std::string SearchText() const override { return search; }
  // Overwrites `search`, so a test reads back what the road wrote into the box, such as the
  // trimmed search text.
  void SetSearchText(const std::string& text) override { search = text; }
  void ShowMirrors(SeriesGroup group, const std::vector<std::string>& labels) override {
    calls.push_back("ShowMirrors " + GroupName(group) + " " + std::to_string(labels.size()));
  }
  void ShowNoMirrors(SeriesGroup group) override { calls.push_back("ShowNoMirrors " + GroupName(group)); }
  // The same answer for both groups; a test sets `noMirrors` to make every combo look empty.
  bool ShowsNoMirrors(SeriesGroup) const override { return noMirrors; }
  void EnableMirrors(SeriesGroup group) override { calls.push_back("EnableMirrors " + GroupName(group)); }
  int ChosenMirror(SeriesGroup) const override { return 0; }
  int MirrorCount(SeriesGroup) const override { return 0; }
  void ChooseMirror(SeriesGroup group, int index) override {
    calls.push_back("ChooseMirror " + GroupName(group) + " " + std::to_string(index));
  }
  // Only the text is recorded; the retry action is dropped, so nothing here can press retry.
  void ShowFailure(const std::string& text, std::function<void()>) override { calls.push_back("ShowFailure " + text); }
  void ClearFailure() override { calls.push_back("ClearFailure"); }
  void Repaint() override { calls.push_back("Repaint"); }

  std::string search;
  bool noMirrors = false;
  std::vector<std::string> calls;
};

// Exact match anywhere in the list; the order of calls is not checked.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Members are initialized in declaration order, so `lists` and `mirrors` must stay below the
// members they are built from; both roads are built from the same `displayLoads`.
struct SeriesRoom {
  RecordingDisplay display;
  RecordingSeriesTab tab;
  RecordingPrompts prompts;
  NowPlaying now;
  NewestLoad displayLoads;
  std::string language = "English";
  SeriesListRoad lists{display, tab, now, displayLoads};
  MirrorRoad mirrors{display, tab, prompts, now, displayLoads, display.browser, language, CancelToken()};
};

struct ListCase {
  const char* name;
  SeriesList list;
  const char* search;         // in the search box before the click
  const char* searchAfter;    // in the search box after it
  bool opens;                 // a listing goes into the display
  bool resetsMirrorCombos;    // both groups' combos show "No mirrors"
};

// Trimming example: "  quiet town \t" becomes "quiet town"; a search of only blanks becomes "" and
// opens nothing. Only the two fixed lists reset both combos, a search leaves them alone.
const ListCase kListCases[] = {
    {"MajorSeries", SeriesList::MajorSeries, "", "", true, true},
    {"LatestShows", SeriesList::LatestShows, "", "", true, true},
    {"SearchIsTrimmed", SeriesList::Search, "  quiet town \t", "quiet town", true, false},
    {"BlankSearchDoesNothing", SeriesList::Search, "  \t ", "", false, false},
};

// gtest uses this to print a failing case by its name.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class SeriesListRoadTest : public testing::TestWithParam<ListCase> {};

TEST_P(SeriesListRoadTest, OpensTheListingThroughTheDisplay) {
  const ListCase& c = GetParam();
  SeriesRoom room;
  room.tab.search = c.search;
  room.lists.Open(c.list);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(room.tab.search, c.searchAfter);
  EXPECT_EQ(room.lists.PagesOpened(), c.opens);
  EXPECT_EQ(Has(room.display.calls, "ShowWaitPanelInFront"), c.opens);
  EXPECT_EQ(Has(room.display.calls, "RestartAdStrip"), c.opens);
  EXPECT_EQ(Has(room.tab.calls, "ShowNoMirrors top"), c.resetsMirrorCombos);
  EXPECT_EQ(Has(room.tab.calls, "ShowNoMirrors shows"), c.resetsMirrorCombos);
  // A blank search must not reach the display in any way, not just skip the listing.
  if (!c.opens) {
    EXPECT_TRUE(room.display.calls.empty());
  }
}

// Test names come from each row's name, so every name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Lists, SeriesListRoadTest, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(SeriesListRoadCancelTest, ANewerLoadDuringTheBlankPageWaitLeavesTheTabAlone) {
  SeriesRoom room;
  room.lists.Open(SeriesList::MajorSeries);
  // Must run before WaitForRoads: the list road is then waiting for its blank page and finds a
  // newer load when it resumes, so the tab sees only ClearFailure and the ad strip is not
  // restarted.
  room.displayLoads.Begin();  // a movie double click, Stop, another episode
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_FALSE(room.lists.PagesOpened());
  EXPECT_TRUE(room.tab.calls == std::vector<std::string>{"ClearFailure"}) << testing::PrintToString(room.tab.calls);
  EXPECT_FALSE(Has(room.display.calls, "RestartAdStrip"));
}

TEST(MirrorRoadTest, AChoiceWithNoMirrorsTouchesNothing) {
  SeriesRoom room;
  room.tab.noMirrors = true;
  // Held so the test can tell whether the choice began a new display load, which would leave this
  // token cancelled.
  const CancelToken before = room.displayLoads.Current();
  room.mirrors.MirrorChosen(SeriesGroup::Shows);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_TRUE(room.display.calls.empty()) << testing::PrintToString(room.display.calls);
  EXPECT_TRUE(room.prompts.calls.empty());
  EXPECT_FALSE(before.Cancelled()) << "no new display load";
}

TEST(MirrorRoadTest, AMirrorWithNoAddressSaysSoAndStops) {
  // The default tab reports mirrors present while the road holds no addresses, so the choice
  // reaches the warning; one prompt, stopped playback and the caption reset to "Flickvane" must
  // follow.
  SeriesRoom room;  // the combo has an entry, the road no address for it
  room.mirrors.MirrorChosen(SeriesGroup::TopSeries);
  ASSERT_TRUE(testsupport::WaitForRoads());
  ASSERT_EQ(room.prompts.calls.size(), 1u);
  EXPECT_EQ(room.prompts.calls[0].rfind("WarnAndWait The selected mirror is not available", 0), 0u);
  EXPECT_TRUE(room.now.PlaybackStopped);
  EXPECT_EQ(room.display.calls.back(), "SetCaption Flickvane");
}

}  // namespace
}  // namespace flickvane
