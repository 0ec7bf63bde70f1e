/*
 * Tests the display browser's navigation rules. DecideDisplayNavigation maps an address, the site
 * fragments and the window width to a numbered rule with a cancel flag, log lines, a mirror
 * hand-over and choices of cover and ad. ApplyNavigationDecision turns that decision into ordered
 * calls on DisplayBrowserActions. PlanDisplayNavigateComplete and StyleCompletedPage cover what
 * follows once a page has loaded. Home gives each test process its own FLICKVANE_HOME so buffer
 * file addresses are known in advance. Fragments builds the site fragments once from a default
 * SiteConfig. Rules are tried in order from 1 to 12, and 12 is the catch-all.
 */
#include "player/navigation_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "player/player_page.h"
#include "player/recording_document.h"

namespace flickvane {
namespace {

// The program folder of these tests, so the buffer file addresses are known.
const std::string& Home() {
  // The lambda runs once, on the first call, and sets FLICKVANE_HOME before any rule reads it; the
  // process id in the name keeps parallel runs apart.
  static const std::string home = [] {
    auto dir = std::filesystem::temp_directory_path() / ("flickvane-nav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("FLICKVANE_HOME", dir.c_str(), 1);
    // atexit takes a plain function, so the captureless cleanup lambda reaches the folder through
    // this static.
    static const std::filesystem::path remove = dir;
    std::atexit([] {
      std::error_code ec;
      // The error_code overload keeps cleanup at exit from throwing.
      std::filesystem::remove_all(remove, ec);
    });
    // The trailing slash lets callers append "bufferm" or "buffertv" directly.
    return dir.string() + "/";
  }();
  return home;
}

const NavigationFragments& Fragments() {
  // Built once and shared by every test that does not set its own fragments.
  static const NavigationFragments f = NavigationFragmentsFrom(SiteConfig{});
  return f;
}

const std::string kProduct = "http://www.flickvane.localhost:8750";
const std::string kNarrowAd = kProduct + "/lmvo_ad10.html";
// Rule 10 chooses between these two ads by width: the default 740 gives the narrow one, and 741
// the wide one.
const std::string kWideAd = kProduct + "/lmvo_ad11.html";

// Defaults let short rows give only the rule, the cancel flag and the log.
struct RuleCase {
  const char* what;
  std::string address;
  int rule;
  bool cancel;
  std::vector<std::string> log{};
  MirrorHandOver handOver = MirrorHandOver::None;
  bool cover = false;
  std::string loadingAd{};
  bool hideWaitPanel = false;
  std::string adBrowser{};
  // The window width passed in; 740 is at the narrow side of the ad choice.
  int width = 740;
};
// Test listings name the row, not its bytes.
void PrintTo(const RuleCase& row, std::ostream* os) { *os << row.what; }

class DisplayNavigationRules : public ::testing::TestWithParam<RuleCase> {
 protected:
  // Calling Home here ensures FLICKVANE_HOME exists before any row is decided.
  void SetUp() override { Home(); }
};

TEST_P(DisplayNavigationRules, FirstMatchingRuleDecides) {
  const RuleCase& c = GetParam();
  const NavigationDecision d = DecideDisplayNavigation(c.address, Fragments(), c.width);
  EXPECT_EQ(d.rule, c.rule) << c.what;
  EXPECT_EQ(d.cancel, c.cancel) << c.what;
  EXPECT_EQ(d.logLines, c.log) << c.what;
  EXPECT_EQ(d.handOver, c.handOver) << c.what;
  EXPECT_EQ(d.coverSequence, c.cover) << c.what;
  EXPECT_EQ(d.loadingAdAddress, c.loadingAd) << c.what;
  EXPECT_EQ(d.hideWaitPanel, c.hideWaitPanel) << c.what;
  EXPECT_EQ(d.adBrowserAddress, c.adBrowser) << c.what;
}

const std::string kEpisode = "http://www.seriesindex.localhost:8750/episode/show-s01e02.html";
const std::string kTopEpisode = "http://www.topseries.localhost:8750/episode/drama-3x04";
const std::string kAdLink = "http://ads.localhost:8750/click?id=9";

// Where rules overlap, the lower number wins; for example, the troubleshooting page on the product
// domain takes rule 2, not 10. Rule 10 logs "false" and rules 11 and 12 log "true" before the
// address, matching the cancel flag. Rules 8 and 9 log "Inf - Serial: " and hand the address to
// mirror loading. Only the exact blank page just hides the wait panel; with a query string it is
// covered like any page. Look-alikes of buffer files and other local files fall through to rule
// 12.
INSTANTIATE_TEST_SUITE_P(
    Rules, DisplayNavigationRules,
    ::testing::Values(
        RuleCase{"1 Flash download", "http://get.flashmaker.localhost:8750/flashplayer/", 1, false, {}},
        RuleCase{"2 troubleshooting before the product domain",
                 kProduct + "/lmvo/trouble_flickvane.html",
                 2,
                 false,
                 {}},
        RuleCase{"3 about:blank", "about:blank", 3, false, {}},
        RuleCase{
            "4 live download", "http://www.livechannels.localhost:8750/download.php/setup", 4, false, {}},
        RuleCase{"5 live script", "javascript:VEETLE.Bootstrap.start()", 5, false, {}},
        RuleCase{"6 series requests: no log, no mirrors",
                 "http://www.seriesindex.localhost:8750/episode/tv_requests",
                 6,
                 true,
                 {}},
        RuleCase{"7 series feed", "http://feeds.seriesindex.localhost:8750/rss/latest", 7, true, {}},
        RuleCase{"8 series index episode",
                 kEpisode,
                 8,
                 true,
                 {"Inf - Serial: " + kEpisode},
                 MirrorHandOver::ShowMirrors},
        RuleCase{"9 top-series episode",
                 kTopEpisode,
                 9,
                 true,
                 {"Inf - Serial: " + kTopEpisode},
                 MirrorHandOver::TopSeriesMirrors},
        RuleCase{"10 a top-series page, narrow ad",
                 "http://www.topseries.localhost:8750/list/a",
                 10,
                 false,
                 {"false http://www.topseries.localhost:8750/list/a"},
                 MirrorHandOver::None,
                 true,
                 kNarrowAd},
        RuleCase{"10 a series page, wide ad at 741",
                 "http://www.seriesindex.localhost:8750/tv-shows",
                 10,
                 false,
                 {"false http://www.seriesindex.localhost:8750/tv-shows"},
                 MirrorHandOver::None,
                 true,
                 kWideAd,
                 false,
                 "",
                 741},
        RuleCase{"10 movie index",
                 "http://www.movieindex.localhost:8750/",
                 10,
                 false,
                 {"false http://www.movieindex.localhost:8750/"},
                 MirrorHandOver::None,
                 true,
                 kNarrowAd},
        RuleCase{"10 live view",
                 "http://www.livechannels.localhost:8750/index.php/channel/view#7",
                 10,
                 false,
                 {"false http://www.livechannels.localhost:8750/index.php/channel/view#7"},
                 MirrorHandOver::None,
                 true,
                 kNarrowAd},
        RuleCase{"10 the blank page only hides the wait panel",
                 kProduct + "/blank.html",
                 10,
                 false,
                 {"false " + kProduct + "/blank.html"},
                 MirrorHandOver::None,
                 false,
                 "",
                 true},
        RuleCase{"10 not exactly the blank page: cover",
                 kProduct + "/blank.html?x=1",
                 10,
                 false,
                 {"false " + kProduct + "/blank.html?x=1"},
                 MirrorHandOver::None,
                 true,
                 kNarrowAd},
        RuleCase{"10 a product page naming the ad network: cover without the loading ad",
                 kProduct + "/go?to=http://ads.localhost:8750/x",
                 10,
                 false,
                 {"false " + kProduct + "/go?to=http://ads.localhost:8750/x"},
                 MirrorHandOver::None,
                 true,
                 ""},
        RuleCase{"11 an ad link opens in the ad browser",
                 kAdLink,
                 11,
                 true,
                 {"true " + kAdLink},
                 MirrorHandOver::None,
                 false,
                 "",
                 false,
                 kAdLink},
        RuleCase{"12 an unknown site",
                 "http://elsewhere.example/page",
                 12,
                 true,
                 {"true http://elsewhere.example/page"}},
        RuleCase{"12 a backslash buffer address is not ours",
                 "http://evil.example/\\bufferm",
                 12,
                 true,
                 {"true http://evil.example/\\bufferm"}},
        RuleCase{"12 any other local file", "file:///etc/passwd", 12, true, {"true file:///etc/passwd"}},
        RuleCase{"12 a local file naming a known site",
                 "file:///tmp/www.flickvane.localhost:8750/x",
                 12,
                 true,
                 {"true file:///tmp/www.flickvane.localhost:8750/x"}},
        RuleCase{"12 a local file merely ending in bufferm",
                 "file:///tmp/elsewhere/bufferm",
                 12,
                 true,
                 {"true file:///tmp/elsewhere/bufferm"}}));

TEST(DisplayNavigationBuffers, OnlyOurExactBufferFilesAreAdmitted) {
  const std::string home = Home();
  const struct {
    std::string address;
    bool ours;
  } rows[] = {
      {"file://" + home + "bufferm", true},       {"file://" + home + "buffertv", true},
      {"FILE://" + home + "bufferm", false},  // not the form the page was loaded with
      {"file://" + home + "buffertveval", false}, {"file://" + home + "bufferm?x", false},
      {"file://" + home + "buffer%6D", true},  // the engine may report the address encoded
      {"file://" + home + "../bufferm", false},   {"http://localhost/" + home + "bufferm", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(IsBufferFileAddress(row.address), row.ours) << row.address;
    if (!row.ours) continue;
    const NavigationDecision d = DecideDisplayNavigation(row.address, Fragments(), 500);
    EXPECT_EQ(d.rule, 10);
    EXPECT_FALSE(d.cancel);
    EXPECT_TRUE(d.coverSequence);
    EXPECT_EQ(d.loadingAdAddress, kNarrowAd);
    EXPECT_EQ(d.logLines, std::vector<std::string>{"false " + row.address});
  }
}

// Clearing these two configured sites makes them match nothing, so both addresses fall through to
// rule 12.
TEST(DisplayNavigationFragments, AnEmptyConfiguredSiteAdmitsNothing) {
  SiteConfig sites;
  sites.FlashMakerDomain.clear();
  sites.MovieIndexHost.clear();
  const NavigationFragments f = NavigationFragmentsFrom(sites);
  EXPECT_EQ(DecideDisplayNavigation("http://anywhere.example/flashplayer/", f, 700).rule, 12);
  EXPECT_EQ(DecideDisplayNavigation("http://anywhere.example/", f, 700).rule, 12);
}

// Records the window's side actions in order.
class RecordingActions : public DisplayBrowserActions {
 public:
  // Each entry names one action, with window panels named as the actions report them.
  std::vector<std::string> done;
  void DisableLoadPanelTimer() override { done.push_back("disable load_panel"); }
  void HideAdStrip() override { done.push_back("hide Panel22"); }
  void ShowWaitPanelInFront() override { done.push_back("show Wait_Panel2"); }
  void HideWaitPanel() override { done.push_back("hide Wait_Panel2"); }
  void ShowCover() override { done.push_back("show Panel6"); }
  void HideLoadingAd() override { done.push_back("hide AdPanel"); }
  void NavigateAdBrowser(const std::string& a) override { done.push_back("AdBrowser " + a); }
  void Log(const std::string& line) override { done.push_back("log " + line); }
  void LoadShowMirrors(const std::string& a) override { done.push_back("LoadShowMirrors " + a); }
  void LoadTopSeriesMirrors(const std::string& a) override { done.push_back("LoadTopSeriesMirrors " + a); }
};

// For rule 10 the panels change first, the ad browser is blanked and then sent to the loading ad,
// and the log line comes last. Rule 11 blanks the ad browser before opening the ad link. Rules 8
// and 9 log before loading mirrors. about:blank does nothing. The returned flag is the decision's
// cancel flag.
TEST(DisplayNavigationActions, SideActionsRunInTheRulesOrder) {
  const std::string page = "http://www.topseries.localhost:8750/list";
  const struct {
    std::string address;
    bool cancel;
    std::vector<std::string> done;
  } rows[] = {
      {page,
       false,
       {"disable load_panel", "hide Panel22", "show Wait_Panel2", "show Panel6", "hide AdPanel",
        "AdBrowser about:blank", "AdBrowser " + kNarrowAd, "log false " + page}},
      {kProduct + "/blank.html", false, {"hide Wait_Panel2", "log false " + kProduct + "/blank.html"}},
      {kAdLink, true, {"AdBrowser about:blank", "AdBrowser " + kAdLink, "log true " + kAdLink}},
      {kEpisode, true, {"log Inf - Serial: " + kEpisode, "LoadShowMirrors " + kEpisode}},
      {kTopEpisode, true, {"log Inf - Serial: " + kTopEpisode, "LoadTopSeriesMirrors " + kTopEpisode}},
      {"about:blank", false, {}},
      {"http://elsewhere.example/", true, {"log true http://elsewhere.example/"}},
  };
  for (const auto& row : rows) {
    RecordingActions actions;
    const bool cancel =
        ApplyNavigationDecision(DecideDisplayNavigation(row.address, Fragments(), 740), row.address, actions);
    EXPECT_EQ(cancel, row.cancel) << row.address;
    EXPECT_EQ(actions.done, row.done) << row.address;
  }
}

// Only the blank page gets a 500 ms load-panel interval; all other rows get 6000. Timer movies are
// enabled for buffer files, and each series site gets its own styling. In these rows, idle styling
// holds exactly when seriesPagesOpened is false.
TEST(DisplayNavigationCompletion, PlansTimersAndStylingByAddress) {
  const std::string player = "file://" + Home() + "bufferm";
  const struct {
    std::string address;
    bool seriesPagesOpened;
    unsigned loadPanel;
    bool idle, timerMovies, topSeries, seriesIndex;
  } rows[] = {
      {player, false, 6000, true, true, false, false},
      {"file://" + Home() + "buffertv", true, 6000, false, true, false, false},
      {kProduct + "/blank.html", false, 500, true, false, false, false},
      {"http://www.topseries.localhost:8750/list", true, 6000, false, false, true, false},
      {"http://www.seriesindex.localhost:8750/tv-shows", true, 6000, false, false, false, true},
      {"about:blank", false, 6000, true, false, false, false},
  };
  for (const auto& row : rows) {
    const CompletionPlan plan = PlanDisplayNavigateComplete(row.address, Fragments(), row.seriesPagesOpened);
    EXPECT_EQ(plan.loadPanelIntervalMs, row.loadPanel) << row.address;
    EXPECT_EQ(plan.idleStyling, row.idle) << row.address;
    EXPECT_EQ(plan.enableTimerMovies, row.timerMovies) << row.address;
    EXPECT_EQ(plan.topSeriesStyling, row.topSeries) << row.address;
    EXPECT_EQ(plan.seriesIndexStyling, row.seriesIndex) << row.address;
  }
}

TEST(DisplayNavigationCompletion, StylingIsGuarded) {
  using testing_support::RecordingDocument;
  std::vector<unsigned> waits;
  // The wait coroutine records its delay and completes at once, so RunNow drives each styling run
  // to the end synchronously.
  auto wait = [&](unsigned ms) -> Task<> {
    waits.push_back(ms);
    co_return;
  };

  RecordingDocument idle;
  // The idle form hides scrolling and overflow. Both forms paint the background black, and the
  // result reports that styling was done.
  EXPECT_TRUE(StyleCompletedPage(idle, false, wait, kIdleStylingWaitMs).RunNow());
  EXPECT_EQ(idle.calls, (std::vector<std::string>{"body.scroll=no", "body.style.Overflow=hidden",
                                                  "document.bgColor=#000000"}));
  RecordingDocument site;
  EXPECT_TRUE(StyleCompletedPage(site, true, wait, kSiteStylingWaitMs).RunNow());
  EXPECT_EQ(site.calls, (std::vector<std::string>{"body.scroll=yes", "body.style.Overflow=visible",
                                                  "document.bgColor=#000000"}));
  RecordingDocument noBody;
  noBody.hasBody = false;
  // A page without a body is left untouched and reports false.
  EXPECT_FALSE(StyleCompletedPage(noBody, true, wait, kSiteStylingWaitMs).RunNow());
  EXPECT_TRUE(noBody.calls.empty());
  // Three runs record only two waits, so one run returns without calling wait.
  EXPECT_EQ(waits, (std::vector<unsigned>{50, 250}));
}

}  // namespace
}  // namespace flickvane
