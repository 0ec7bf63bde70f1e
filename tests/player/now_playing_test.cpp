/*
 * Tests NowPlaying's starting state and VideoOnDisplay, which decides whether the display's video
 * commands apply. The share text comes from the site configuration that UseSites installs, so each
 * test sets the sites before it builds a NowPlaying.
 */
#include "player/now_playing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/sites.h"
#include "player/player_page.h"

namespace flickvane {
namespace {

TEST(NowPlaying, StartsAsANewProcessDoes) {
  // Installs the default sites so the share text shows the built-in home page and not one left
  // behind by another test.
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
  // Putting the defaults back after construction does not change the share text, which shows that
  // the text is fixed when the NowPlaying is built.
  UseSites(SiteConfig());
  EXPECT_EQ(now.ShareText, "Watching latest Movies and TV Series with Flickvane https://home.example/start");
}

// The display's video commands act only on a video of ours that plays.
TEST(NowPlaying, VideoOnDisplayOnlyOnAPlayerPageThatWasNotStopped) {
  const std::string tv = BufferFileAddress(kTVBufferName);
  const std::string movie = BufferFileAddress(kMovieBufferName);
  struct Case {
    const char* name;
    std::string video;
    bool stopped;
    std::string shown;
    bool onDisplay;
  };
  const std::vector<Case> cases = {
      {"an episode plays", "http://h.example/v.mp4", false, tv, true},
      {"a movie plays", "http://h.example/v.mp4", false, movie, true},
      {"stopped", "http://h.example/v.mp4", true, tv, false},
      {"nothing played yet", "", false, movie, false},
      {"a series site's page", "http://h.example/v.mp4", false, "http://www.topseries.localhost:8750/", false},
      {"the blank page after Stop", "http://h.example/v.mp4", false, "about:blank", false},
      {"another buffer file", "http://h.example/v.mp4", false, BufferFileAddress("buffer"), false},
  };
  // In these rows the result is true only with a non-empty video, no stop, and one of the two
  // buffer addresses on show. Remove any one of these and the result is false.
  for (const Case& c : cases) {
    NowPlaying now;
    now.CurrentVideoAddress = c.video;
    now.PlaybackStopped = c.stopped;
    EXPECT_EQ(VideoOnDisplay(now, c.shown), c.onDisplay) << c.name;
  }
}

}  // namespace
}  // namespace flickvane
