#include "ads/ad_panels.h"

#include <algorithm>

namespace flickvane {

std::string AdPageAddress(const std::string& productServerURL, int width) {
  return productServerURL + (width <= kNarrowAdMaxWidth ? "/lmvo_ad10.html" : "/lmvo_ad11.html");
}

AdPanelSizes AdPanelSizesForWidth(int panel6Width) {
  if (panel6Width > kNarrowAdMaxWidth) return {730, 92, 730, 92, 98};
  // In a display narrower than the banner the panel takes the display's
  // width, so the ad page lays its text out there instead of being cut.
  const int width = std::clamp(panel6Width, 0, 470);
  return {width, 62, width, 62, 68};
}

int CentredLeft(int outerWidth, int innerWidth) { return outerWidth / 2 - innerWidth / 2; }

int AdPanelTop(int waitPanelHeight, int panel6Height, int adPanelHeight) {
  return waitPanelHeight + panel6Height / 2 - adPanelHeight / 2 + 20;
}

bool CompletesLoadingAdPage(const std::string& completedAddress, const std::string& productServerURL) {
  return completedAddress.find(productServerURL + "/lmvo_ad") != std::string::npos;
}

AdStripTick DecideAdStripTick(bool stripVisible) {
  if (!stripVisible) return {true, false, 0};
  return {false, true, kAdStripReloadMs};
}

bool AdStripBeforeNavigate(const std::function<void()>& restyleCurrentDocument) {
  if (restyleCurrentDocument) restyleCurrentDocument();
  return false;
}

Task<bool> StyleAdPage(PageDocument& document) {
  try {
    co_await document.SetBodyStyle("borderstyle", "none");
    co_await document.SetDocumentProperty("bgColor", "#000000");
    co_await document.SetBodyStyle("overflowX", "hidden");
    co_await document.SetBodyStyle("overflowY", "hidden");
    co_return true;
  } catch (const DocumentError&) {
    co_return false;  // an ad page without a body yet keeps its look
  }
}

}  // namespace flickvane
