#include "app/main_state.h"

#include <gtest/gtest.h>

#include "net/sites.h"

namespace flickvane {
namespace {

TEST(MainState, StartsAsANewProcessDoes) {
  MainState state;
  EXPECT_FALSE(state.ProgrammaticChange);
  EXPECT_FALSE(state.FormShowDone);
  EXPECT_TRUE(state.SkinEnabled);
  EXPECT_EQ(state.LanguageName, "English");
  EXPECT_EQ(state.SavedFpuControlWord, 0);
  EXPECT_EQ(state.ShareText,
            "Watching latest Movies and TV Series with Flickvane " + Sites().ProductServerURL + "/");
  EXPECT_FALSE(state.SeriesPagesOpened);
  EXPECT_TRUE(state.ShowEpisodeAddress.empty());
  EXPECT_TRUE(state.CurrentVideoAddress.empty());
  EXPECT_FALSE(state.PlaybackStopped);
}

}  // namespace
}  // namespace flickvane
