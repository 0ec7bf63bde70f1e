/*
 * Decides, from substring tests on an address, whether the display browser may navigate there and
 * what it does on the side, and plans the styling of a page that has completed.
 * NavigationFragmentsFrom builds the fragments from the site configuration.
 * DecideDisplayNavigation turns an address into a NavigationDecision that only describes actions,
 * and ApplyNavigationDecision carries them out through a DisplayBrowserActions and returns the
 * cancel flag. PlanDisplayNavigateComplete and StyleCompletedPage split a completed page into a
 * plan and its styling in the same way.
 */
#include "player/navigation_rules.h"

#include <cctype>

#include "ads/ad_panels.h"
#include "player/player_page.h"

namespace flickvane {
namespace {

// Every rule goes through this test, so an empty fragment from an unset site can neither admit nor
// refuse an address.
bool Has(const std::string& address, const std::string& fragment) {
  return !fragment.empty() && address.find(fragment) != std::string::npos;
}

// A configured part left empty must not turn its fragment into a bare suffix
// such as "/" that every address contains.
std::string Fragment(const std::string& configured, const std::string& suffix) {
  return configured.empty() ? std::string() : configured + suffix;
}

bool IsLocalAddress(const std::string& address) {
  static const std::string kScheme = "file:";
  // Only the address is lowercased, so "FILE:" and "file:" both count as local; kScheme itself
  // must stay lowercase.
  if (address.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
  return true;
}

NavigationDecision Allow(int rule) {
  NavigationDecision d;
  d.rule = rule;
  d.cancel = false;
  return d;
}

NavigationDecision Refuse(int rule) {
  NavigationDecision d;
  d.rule = rule;
  d.cancel = true;
  return d;
}

// Rule 10: the product server's blank page, matched exactly, only takes the wait panel away. Any
// other known page gets the cover sequence, with a loading ad unless the address itself contains
// the ad network.
NavigationDecision AllowKnownSite(const std::string& address, const NavigationFragments& f, int panel6Width) {
  NavigationDecision d = Allow(10);
  if (!f.blankPage.empty() && address == f.blankPage) {
    d.hideWaitPanel = true;
  } else {
    d.coverSequence = true;
    if (!Has(address, f.adNetwork)) d.loadingAdAddress = AdPageAddress(f.productServerURL, panel6Width);
  }
  // The log word is the cancel flag: "false" for an admitted address, "true" in RefuseUnknown and
  // in rule 11.
  d.logLines.push_back("false " + address);
  return d;
}

NavigationDecision RefuseUnknown(const std::string& address) {
  NavigationDecision d = Refuse(12);
  d.logLines.push_back("true " + address);
  return d;
}

}  // namespace

NavigationFragments NavigationFragmentsFrom(const SiteConfig& s) {
  NavigationFragments f;
  f.flashDownload = Fragment(s.FlashMakerDomain, "/flashplayer/");
  f.troubleshooting = Fragment(s.ProductHost, "/lmvo/trouble_flickvane.html");
  f.liveDownload = Fragment(s.LiveChannelURL, "/download.php/");
  f.liveView = Fragment(s.LiveChannelDomain, "/index.php/channel/view#");
  f.seriesRequests = Fragment(s.SeriesIndexHost, "/episode/tv_requests");
  f.seriesFeed = Fragment(s.SeriesIndexFeedDomain, "/rss/");
  f.seriesHost = Fragment(s.SeriesIndexHost, "/");
  f.topSeriesBase = Fragment(s.TopSeriesURL, "/");
  f.topSeriesHost = Fragment(s.TopSeriesHost, "/");
  f.movieIndexHost = Fragment(s.MovieIndexHost, "/");
  f.productDomain = s.ProductDomain;
  f.blankPage = Fragment(s.ProductServerURL, "/blank.html");
  f.adNetwork = s.AdNetworkURL;
  f.productServerURL = s.ProductServerURL;
  return f;
}

// Local addresses are settled before any fragment rule, so a file address that contains a site
// fragment or "about:blank" still gets only rule 10 or 12.
NavigationDecision DecideDisplayNavigation(const std::string& address, const NavigationFragments& f,
                                           int panel6Width) {
  // Local files: only our own buffer files are shown, whatever else the address holds.
  if (IsLocalAddress(address))
    return IsBufferFileAddress(address) ? AllowKnownSite(address, f, panel6Width) : RefuseUnknown(address);

  if (Has(address, f.flashDownload)) return Allow(1);
  if (Has(address, f.troubleshooting)) return Allow(2);
  if (Has(address, "about:blank")) return Allow(3);
  if (Has(address, f.liveDownload)) return Allow(4);
  if (Has(address, "javascript:VEETLE.Bootstrap.")) return Allow(5);
  if (Has(address, f.seriesRequests)) return Refuse(6);
  if (Has(address, f.seriesFeed)) return Refuse(7);
  // Rules 8 and 9 come before rule 10, so an episode page on a series host is refused and its
  // address handed to a mirror loader, while the host's other pages fall through to rule 10.
  const bool episode = Has(address, "/episode/");
  if (episode && Has(address, f.seriesHost)) {
    NavigationDecision d = Refuse(8);
    d.logLines.push_back("Inf - Serial: " + address);
    d.handOver = MirrorHandOver::ShowMirrors;
    return d;
  }
  if (episode && Has(address, f.topSeriesBase)) {
    NavigationDecision d = Refuse(9);
    d.logLines.push_back("Inf - Serial: " + address);
    d.handOver = MirrorHandOver::TopSeriesMirrors;
    return d;
  }
  if (Has(address, f.productDomain) || Has(address, f.liveView) || Has(address, f.topSeriesHost) ||
      Has(address, f.seriesHost) || Has(address, f.movieIndexHost))
    return AllowKnownSite(address, f, panel6Width);
  // Rule 11 refuses the navigation in the display but loads the same address in the cover's ad
  // browser.
  if (Has(address, f.adNetwork)) {
    NavigationDecision d = Refuse(11);
    d.adBrowserAddress = address;
    d.logLines.push_back("true " + address);
    return d;
  }
  return RefuseUnknown(address);
}

// Actions run in the order the fields are tested: wait panel, cover sequence, ad browser, log
// lines, and the mirror hand-over last.
bool ApplyNavigationDecision(const NavigationDecision& d, const std::string& address,
                             DisplayBrowserActions& actions) {
  if (d.hideWaitPanel) actions.HideWaitPanel();
  if (d.coverSequence) {
    actions.DisableLoadPanelTimer();
    actions.HideAdStrip();
    actions.ShowWaitPanelInFront();
    actions.ShowCover();
    if (!d.loadingAdAddress.empty()) {
      actions.HideLoadingAd();
      actions.NavigateAdBrowser("about:blank");
      actions.NavigateAdBrowser(d.loadingAdAddress);
    }
  }
  if (!d.adBrowserAddress.empty()) {
    actions.NavigateAdBrowser("about:blank");
    actions.NavigateAdBrowser(d.adBrowserAddress);
  }
  for (const auto& line : d.logLines) actions.Log(line);
  if (d.handOver == MirrorHandOver::ShowMirrors) actions.LoadShowMirrors(address);
  if (d.handOver == MirrorHandOver::TopSeriesMirrors) actions.LoadTopSeriesMirrors(address);
  return d.cancel;
}

CompletionPlan PlanDisplayNavigateComplete(const std::string& address, const NavigationFragments& f,
                                           bool seriesPagesOpened) {
  CompletionPlan plan;
  // A completed blank page re-arms the uncover timer with 500 ms instead of 6000 ms; here the test
  // is a substring, unlike the exact match in AllowKnownSite.
  plan.loadPanelIntervalMs = Has(address, f.blankPage) ? kLoadPanelBlankPageIntervalMs : kLoadPanelIntervalMs;
  plan.idleStyling = !seriesPagesOpened;
  // Any address that contains "bufferm" or "buffertv" counts as a player page; no local-file check
  // is made here.
  plan.enableTimerMovies = Has(address, "bufferm") || Has(address, "buffertv");
  // The two series flags are tested separately, so an address matching both fragments gets both
  // styling passes.
  plan.topSeriesStyling = Has(address, f.topSeriesBase);
  plan.seriesIndexStyling = Has(address, f.seriesHost);
  return plan;
}

Task<bool> StyleCompletedPage(PageDocument& document, bool scrolling, const WaitFunction& wait,
                              unsigned waitMs) {
  // One try covers all three calls and the wait: a DocumentError at any step leaves the earlier
  // changes applied, skips the wait and gives false.
  try {
    co_await document.SetBodyAttribute("scroll", scrolling ? "yes" : "no");
    co_await document.SetBodyStyle("Overflow", scrolling ? "visible" : "hidden");
    co_await document.SetDocumentProperty("bgColor", "#000000");
    // An empty wait function skips the pause, and the result is still true.
    if (wait) co_await wait(waitMs);
    co_return true;
  } catch (const DocumentError&) {
    co_return false;  // a page without a body keeps its look
  }
}

bool CancelNewWindow(bool tvSeriesTabShowing) { return tvSeriesTabShowing; }

}  // namespace flickvane
