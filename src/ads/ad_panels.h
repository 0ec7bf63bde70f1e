#pragma once

#include <functional>
#include <string>

#include "platform/page_document.h"

namespace flickvane {

// The width that decides between the narrow and the wide ad page and sizes.
inline constexpr int kNarrowAdMaxWidth = 740;

inline constexpr unsigned kAdPanelTimerMs = 150;
inline constexpr unsigned kAdStripFirstReloadMs = 40000;
inline constexpr unsigned kAdStripReloadMs = 360250;

// productServerURL + "/lmvo_ad10.html" when width is at most 740 pixels,
// "/lmvo_ad11.html" when wider.
std::string AdPageAddress(const std::string& productServerURL, int width);

// The sizes the display panel's resize handler gives the ad panels for the
// width of coverPanel: the narrow or wide banner's, never wider than coverPanel.
struct AdPanelSizes {
  int adPanelWidth, adPanelHeight;            // coverAdPanel
  int movieAdPanelWidth, movieAdPanelHeight;  // stripAdPanel
  int stripHeight;                            // adStripPanel
};
AdPanelSizes AdPanelSizesForWidth(int panel6Width);

// Left of an inner control centred in an outer one: half of each, rounded towards zero.
int CentredLeft(int outerWidth, int innerWidth);
// Top of coverAdPanel in coverPanel: the wait panel's height plus half of coverPanel's
// height minus half of coverAdPanel's, plus 20 pixels.
int AdPanelTop(int waitPanelHeight, int panel6Height, int adPanelHeight);

// A completed page of the loading ad browser: the ad is shown (its timer armed)
// only when its own ad page completed, never for its frames or the ad network.
bool CompletesLoadingAdPage(const std::string& completedAddress, const std::string& productServerURL);

// What a tick of the strip's reload timer does.
struct AdStripTick {
  bool disableTimer = false;  // the strip is hidden: stop until the strip restarts
  bool reload = false;        // the strip reloads its page
  unsigned nextIntervalMs = 0;
};
AdStripTick DecideAdStripTick(bool stripVisible);

// Before the strip browser navigates: asks for the strip's current document
// to be restyled (the ad road runs it once the engine's navigation call has
// returned) and never cancels (the result is the cancel flag).
bool AdStripBeforeNavigate(const std::function<void()>& restyleCurrentDocument);

// The four page settings of an ad page, in one guard: the first failing step
// (no body yet) silently ends it. Returns true when all four were applied.
Task<bool> StyleAdPage(PageDocument& document);

}  // namespace flickvane
