#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/sites.h"
#include "platform/page_document.h"

namespace flickvane {

// The address fragments the display browser's rules test for (substring
// tests, case-sensitive). An empty fragment never matches.
struct NavigationFragments {
  std::string flashDownload;     // Flash maker's domain + "/flashplayer/"
  std::string troubleshooting;   // product host + "/lmvo/trouble_flickvane.html"
  std::string liveDownload;      // live channel base address + "/download.php/"
  std::string liveView;          // live channel domain + "/index.php/channel/view#"
  std::string seriesRequests;    // series index host + "/episode/tv_requests"
  std::string seriesFeed;        // series index feed domain + "/rss/"
  std::string seriesHost;        // series index host + "/"
  std::string topSeriesBase;     // top-series base address + "/"
  std::string topSeriesHost;     // top-series host + "/"
  std::string movieIndexHost;    // movie index host + "/"
  std::string productDomain;     // every page of the product server
  std::string blankPage;         // product server + "/blank.html"
  std::string adNetwork;         // ad network base address
  std::string productServerURL;  // where the loading ad pages are
};

// The fragments of a site configuration. A site left empty in the
// configuration gives empty fragments, so it admits nothing.
NavigationFragments NavigationFragmentsFrom(const SiteConfig& sites);

enum class MirrorHandOver { None, ShowMirrors, TopSeriesMirrors };

// What DisplayBrowserBeforeNavigate does for one address.
struct NavigationDecision {
  int rule = 12;               // the rule that decided, 1 to 12
  bool cancel = true;          // the navigation's cancel flag
  bool hideWaitPanel = false;  // the blank page only takes the wait panel away
  // Cover sequence: disable uncoverTimer, hide adStripPanel, show waitPanel in front,
  // show and repaint coverPanel; then, when loadingAdAddress is set, hide coverAdPanel and
  // load the loading ad.
  bool coverSequence = false;
  std::string loadingAdAddress;  // coverAdBrowser: "about:blank", then this (cover sequence)
  std::string adBrowserAddress;  // coverAdBrowser: "about:blank", then this (an ad link, rule 11)
  std::vector<std::string> logLines;
  MirrorHandOver handOver = MirrorHandOver::None;  // the episode address goes to a mirror builder
};

// The twelve rules, tried in order; the first that matches decides. panel6Width
// chooses the loading ad page. A local (file:) address is admitted only when
// it is one of our buffer files; any other local address is refused by rule 12.
NavigationDecision DecideDisplayNavigation(const std::string& address, const NavigationFragments& fragments,
                                           int panel6Width);

// What the window does for the decision's side actions, in this order.
class DisplayBrowserActions {
 public:
  virtual ~DisplayBrowserActions() = default;
  virtual void DisableLoadPanelTimer() = 0;
  virtual void HideAdStrip() = 0;           // adStripPanel
  virtual void ShowWaitPanelInFront() = 0;  // waitPanel
  virtual void HideWaitPanel() = 0;         // waitPanel
  virtual void ShowCover() = 0;             // coverPanel, repainted
  virtual void HideLoadingAd() = 0;         // coverAdPanel
  virtual void NavigateAdBrowser(const std::string& address) = 0;
  virtual void Log(const std::string& line) = 0;
  virtual void LoadShowMirrors(const std::string& episodeAddress) = 0;
  virtual void LoadTopSeriesMirrors(const std::string& episodeAddress) = 0;
};

// Runs the decision's side actions in the order the rules give them and
// returns the cancel flag.
bool ApplyNavigationDecision(const NavigationDecision& decision, const std::string& address,
                             DisplayBrowserActions& actions);

inline constexpr unsigned kLoadPanelIntervalMs = 6000;
inline constexpr unsigned kLoadPanelBlankPageIntervalMs = 500;
// A held video starts this long before uncoverTimer lifts the cover: the web
// engine takes about as long from play() to the video's clock running (its
// sound output starting), so the video moves as the cover goes and loses
// next to nothing of its beginning under it.
inline constexpr unsigned kPlaybackLeadMs = 50;
inline constexpr unsigned kTimerMoviesIntervalMs = 1000;
inline constexpr unsigned kTimerWaitIntervalMs = 5000;
inline constexpr unsigned kTimerVeetleLoadIntervalMs = 500;

// What DisplayBrowserNavigateComplete does for a completed address (steps 3 to 6
// are independent; more than one may apply).
struct CompletionPlan {
  unsigned loadPanelIntervalMs = kLoadPanelIntervalMs;  // step 1: uncoverTimer re-armed with this
  bool idleStyling = false;         // step 3: scroll "no", Overflow "hidden", black, wait 50 ms
  bool enableTimerMovies = false;   // step 4: a player page
  bool topSeriesStyling = false;    // step 5: scroll "yes", Overflow "visible", black, wait 250 ms, declutter
  bool seriesIndexStyling = false;  // step 6: the same, then the series index declutter
};
CompletionPlan PlanDisplayNavigateComplete(const std::string& address, const NavigationFragments& fragments,
                                           bool seriesPagesOpened);


inline constexpr unsigned kIdleStylingWaitMs = 50;
inline constexpr unsigned kSiteStylingWaitMs = 250;

// Steps 3, 5 and 6 of the completion: the body's "scroll" attribute, its style
// "Overflow" and the document's "bgColor" "#000000", then the wait; one guard,
// so a page without a body is left as it is. Returns true when all was applied.
Task<bool> StyleCompletedPage(PageDocument& document, bool scrolling, const WaitFunction& wait, unsigned waitMs);

// DisplayBrowserNewWindow: pop-ups are refused while the " TV Series " tab shows.
bool CancelNewWindow(bool tvSeriesTabShowing);

}  // namespace flickvane
