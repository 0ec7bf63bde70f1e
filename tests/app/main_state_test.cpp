#include "app/main_state.h"

#include <gtest/gtest.h>

#include "net/sites.h"

namespace flickvane {
namespace {

TEST(MainState, StartsAsANewProcessDoes) {
  UseSites(SiteConfig());
  MainState state;
  EXPECT_FALSE(state.ProgrammaticChange);
  EXPECT_FALSE(state.FormShowDone);
  EXPECT_TRUE(state.SkinEnabled);
  EXPECT_EQ(state.LanguageName, "English");
  EXPECT_EQ(state.SavedFpuControlWord, 0);
  EXPECT_EQ(state.ShareText,
            "Watching latest Movies and TV Series with Flickvane http://www.flickvane.localhost:8750/");
  EXPECT_FALSE(state.SeriesPagesOpened);
  EXPECT_TRUE(state.ShowEpisodeAddress.empty());
  EXPECT_TRUE(state.CurrentVideoAddress.empty());
  EXPECT_FALSE(state.PlaybackStopped);
}

TEST(MainState, ShareTextStartsWithTheConfiguredHomePage) {
  SiteConfig sites;
  sites.ProductServerURL = "http://server.example";
  sites.ProductHomePage = "https://home.example/start";
  UseSites(sites);
  MainState state;
  UseSites(SiteConfig());
  EXPECT_EQ(state.ShareText,
            "Watching latest Movies and TV Series with Flickvane https://home.example/start");
}

}  // namespace
}  // namespace flickvane
