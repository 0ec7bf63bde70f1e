/*
 * Tests the ad panel helpers: which ad page and panel sizes a window width picks, how a panel is
 * centred, which loaded addresses count as the product's own ad page, when the ad strip timer
 * reloads, and how the ad page is restyled. Table rows pin the values at and on each side of the
 * width boundary. A RecordingDocument records every style call the page receives, and it can
 * reject a setting or lack a body, so the order of the calls and where they stop can be checked.
 */
#include "ads/ad_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/recording_document.h"

namespace flickvane {
namespace {

using testing_support::RecordingDocument;

const std::string kProduct = "http://www.flickvane.test";

// Width 740 still gets the smaller page and the 470 by 62 panel, and 741 switches to the larger
// one. Below 470 the panel width follows the window (300 gives 300), and in every row the strip is
// the ad height plus 6.
TEST(AdPanelSizes, The740PixelBoundary) {
  const struct {
    int width;
    std::string page;
    int adW, adH, stripH;
  } rows[] = {
      {300, "/lmvo_ad10.html", 300, 62, 68},
      {470, "/lmvo_ad10.html", 470, 62, 68},
      {740, "/lmvo_ad10.html", 470, 62, 68},
      {741, "/lmvo_ad11.html", 730, 92, 98},
      {1920, "/lmvo_ad11.html", 730, 92, 98},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(AdPageAddress(kProduct, row.width), kProduct + row.page) << row.width;
    const AdPanelSizes s = AdPanelSizesForWidth(row.width);
    EXPECT_EQ(s.adPanelWidth, row.adW) << row.width;
    EXPECT_EQ(s.adPanelHeight, row.adH) << row.width;
    EXPECT_EQ(s.movieAdPanelWidth, row.adW) << row.width;
    EXPECT_EQ(s.movieAdPanelHeight, row.adH) << row.width;
    EXPECT_EQ(s.stripHeight, row.stripH) << row.width;
  }
}

TEST(AdPanelPlacement, HalvesRoundTowardsZero) {
  // Integer halves truncate: 741/2 is 370 and 470/2 is 235, so the left edge is 135.
  EXPECT_EQ(CentredLeft(741, 470), 370 - 235);
  EXPECT_EQ(CentredLeft(1001, 731), 500 - 365);
  // 301/2 truncates to 150, and 150 - 235 gives -85.
  EXPECT_EQ(CentredLeft(301, 470), 150 - 235);  // narrower than the ad: negative left
  // Top is the offset, plus half the height, minus half the ad height, plus 20: 40 + 150 - 31 + 20
  // = 179, with 63/2 truncated to 31.
  EXPECT_EQ(AdPanelTop(40, 301, 63), 40 + 150 - 31 + 20);
}

TEST(LoadingAd, ShownOnlyForItsOwnAdPage) {
  const struct {
    std::string address;
    bool shows;
  } rows[] = {
      {kProduct + "/lmvo_ad10.html", true},
      {kProduct + "/lmvo_ad11.html", true},
      {"http://ads.test/banner?id=1", false},
      {"about:blank", false},
      {"http://elsewhere.test/?r=" + kProduct, false},
  };
  // Only the product's own ad pages count. An outside banner, about:blank, or an address that
  // merely has the product address in its query does not.
  for (const auto& row : rows)
    EXPECT_EQ(CompletesLoadingAdPage(row.address, kProduct), row.shows) << row.address;
}

// A hidden strip's tick turns the timer off without reloading. A visible strip's tick reloads and
// sets the next interval to 360250 ms; the first reload comes at 40000 ms.
TEST(AdStrip, TicksReloadOnlyWhileTheStripIsVisible) {
  const AdStripTick hidden = DecideAdStripTick(false);
  EXPECT_TRUE(hidden.disableTimer);
  EXPECT_FALSE(hidden.reload);
  const AdStripTick visible = DecideAdStripTick(true);
  EXPECT_FALSE(visible.disableTimer);
  EXPECT_TRUE(visible.reload);
  EXPECT_EQ(visible.nextIntervalMs, 360250u);
  EXPECT_EQ(kAdStripFirstReloadMs, 40000u);
}

TEST(StyleAdPage, FourSettingsInOneGuard) {
  RecordingDocument page;
  EXPECT_TRUE(StyleAdPage(page).RunNow());
  EXPECT_EQ(page.calls,
            (std::vector<std::string>{"body.style.borderstyle=none", "document.bgColor=#000000",
                                      "body.style.overflowX=hidden", "body.style.overflowY=hidden"}));

  RecordingDocument refusing;
  // Rejecting the third setting stops the sequence there: the fourth is never tried and RunNow
  // reports false.
  refusing.rejected = {"overflowX=hidden"};
  EXPECT_FALSE(StyleAdPage(refusing).RunNow());
  EXPECT_EQ(refusing.calls,
            (std::vector<std::string>{"body.style.borderstyle=none", "document.bgColor=#000000"}));

  RecordingDocument noBody;
  // Without a body, no setting is attempted at all.
  noBody.hasBody = false;
  EXPECT_FALSE(StyleAdPage(noBody).RunNow());
  EXPECT_TRUE(noBody.calls.empty());
}

TEST(StyleAdPage, TheStripNeverCancelsANavigation) {
  // The restyle is asked for once per navigation; whether it works (a page
  // without a body yet) does not change the answer.
  for (const bool hasBody : {true, false}) {
    RecordingDocument page;
    page.hasBody = hasBody;
    int restyles = 0;
    EXPECT_FALSE(AdStripBeforeNavigate([&] {
      ++restyles;
      StyleAdPage(page).RunNow();
    }));
    EXPECT_EQ(restyles, 1);
    // A page with a body receives all four settings; a page without one receives none.
    EXPECT_EQ(page.calls.size(), hasBody ? 4u : 0u);
  }
  // An empty callback is accepted and still lets the navigation go ahead.
  EXPECT_FALSE(AdStripBeforeNavigate({}));
}

}  // namespace
}  // namespace flickvane
