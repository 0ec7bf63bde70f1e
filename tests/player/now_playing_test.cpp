#include "player/now_playing.h"

#include <gtest/gtest.h>

#include "net/sites.h"

namespace flickvane {
namespace {

TEST(NowPlaying, StartsAsANewProcessDoes) {
  UseSites(SiteConfig());
  NowPlaying now;
  EXPECT_EQ(now.ShareText,
            "Watching latest Movies and TV Series with Flickvane http://www.flickvane.localhost:8750/");
  EXPECT_TRUE(now.CurrentVideoAddress.empty());
  EXPECT_TRUE(now.CurrentResumeKey.empty());
  EXPECT_FALSE(now.PlaybackStopped);
}

TEST(NowPlaying, ShareTextStartsWithTheConfiguredHomePage) {
  SiteConfig sites;
  sites.ProductServerURL = "http://server.example";
  sites.ProductHomePage = "https://home.example/start";
  UseSites(sites);
  NowPlaying now;
  UseSites(SiteConfig());
  EXPECT_EQ(now.ShareText, "Watching latest Movies and TV Series with Flickvane https://home.example/start");
}

}  // namespace
}  // namespace flickvane
