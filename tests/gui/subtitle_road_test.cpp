// "Load subtitle" without the window: a recording display and prompts the
// test answers in advance.
#include "player/subtitle_road.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/recording_display.h"
#include "gui/recording_prompts.h"
#include "player/now_playing.h"
#include "player/prompts.h"
#include "support/await_road.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

struct SubtitleRoom {
  SubtitleRoom() : road(display, prompts, now, displayLoads, language) {}

  RecordingDisplay display;
  RecordingPrompts prompts;
  NowPlaying now;
  NewestLoad displayLoads;
  std::string language = "English";
  SubtitleRoad road;
};

const char kDialog[] =
    "ChooseExistingFile Choose the subtitle for the video being played now | Subtitle files (*.srt)";

TEST(SubtitleRoadTest, WithNoVideoPlayingItSaysSoAndAsksForNoFile) {
  SubtitleRoom room;
  room.road.LoadClicked();
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(room.prompts.calls,
            (std::vector<std::string>{
                "Inform There is no video currently playing, please load a movie first and try "
                "again to add subtitle."}));
  EXPECT_TRUE(room.display.calls.empty());
}

struct ChoiceRow {
  const char* name;
  bool chooseFile;      // false: the dialog is cancelled
  bool closeWhileOpen;  // the window closes while the dialog is open
  std::vector<std::string> told;
};

class SubtitleChoiceTest : public ::testing::TestWithParam<ChoiceRow> {};

// None of these uploads anything: the video plays on, no display load is
// taken over and the display is not touched.
TEST_P(SubtitleChoiceTest, LeavesTheVideoAsItWas) {
  const ChoiceRow& row = GetParam();
  flickvane::testing::TempFolder folder;
  const std::string notSubtitle = folder.File("notes.srt");
  flickvane::testing::WriteFileBytes(notSubtitle, "shopping list: bread, milk\n");
  SubtitleRoom room;
  room.now.CurrentVideoAddress = "http://videos.example/river.webm";
  const CancelToken playing = room.displayLoads.Begin();
  if (row.chooseFile) room.prompts.answer = notSubtitle;
  if (row.closeWhileOpen) room.prompts.whileOpen = [&] { room.displayLoads.Close(); };

  room.road.LoadClicked();
  ASSERT_TRUE(testsupport::WaitForRoads());

  std::vector<std::string> expected = {kDialog};
  expected.insert(expected.end(), row.told.begin(), row.told.end());
  EXPECT_EQ(room.prompts.calls, expected);
  EXPECT_TRUE(room.display.calls.empty()) << ::testing::PrintToString(room.display.calls);
  EXPECT_EQ(playing.Cancelled(), row.closeWhileOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SubtitleChoiceTest,
    ::testing::Values(
        ChoiceRow{"Cancelled", false, false, {}},
        ChoiceRow{"NotASubtitle",
                  true,
                  false,
                  {"Warn This file holds no subtitles the player can show. Choose an SRT file."}},
        ChoiceRow{"ClosedWhileTheDialogWasOpen", true, true, {}}),
    [](const ::testing::TestParamInfo<ChoiceRow>& info) { return info.param.name; });

// Files whose text, read in their own encoding, holds no cue the player
// would show: each is told in a few words, nothing is sent, and the video
// that plays is not restarted.
struct NoCueRow {
  const char* name;
  std::string content;
};

std::string Utf32Le(const std::string& ascii) {
  std::string out("\xFF\xFE\0\0", 4);
  for (char c : ascii) out += std::string{c, '\0', '\0', '\0'};
  return out;
}

class SubtitleWithoutCuesTest : public ::testing::TestWithParam<NoCueRow> {};

TEST_P(SubtitleWithoutCuesTest, SaysSoAndLeavesTheVideoPlaying) {
  flickvane::testing::TempFolder folder;
  const std::string file = folder.File("film.srt");
  flickvane::testing::WriteFileBytes(file, GetParam().content);
  SubtitleRoom room;
  room.now.CurrentVideoAddress = "http://videos.example/river.webm";
  const CancelToken playing = room.displayLoads.Begin();
  room.prompts.answer = file;

  room.road.LoadClicked();
  ASSERT_TRUE(testsupport::WaitForRoads());

  EXPECT_EQ(room.prompts.calls,
            (std::vector<std::string>{
                kDialog, "Warn This file holds no subtitles the player can show. Choose an SRT file."}));
  EXPECT_TRUE(room.display.calls.empty()) << ::testing::PrintToString(room.display.calls);
  EXPECT_FALSE(playing.Cancelled());
  EXPECT_EQ(room.now.CurrentVideoAddress, "http://videos.example/river.webm");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SubtitleWithoutCuesTest,
    ::testing::Values(
        NoCueRow{"Empty", ""},
        NoCueRow{"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        NoCueRow{"TimingsButNoText", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n"},
        NoCueRow{"EveryCueEndsBeforeItStarts", "1\n00:00:09,000 --> 00:00:01,000\nBackwards\n"},
        // The arrows and times are there, four bytes a character.
        NoCueRow{"Utf32WithEmptyCues", Utf32Le("1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\an8}\r\n")},
        NoCueRow{"WindowsCyrillicWithoutTimings", "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0 - \xef\xee\xea\xe0!\r\n"}),
    [](const ::testing::TestParamInfo<NoCueRow>& info) { return info.param.name; });

}  // namespace
}  // namespace flickvane
