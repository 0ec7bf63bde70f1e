#include "player/page_styling.h"

namespace flickvane {
namespace {

void ApplyPageSettings(PageDocument& document) {
  document.SetBodyStyle("borderstyle", "none");
  document.SetDocumentProperty("bgColor", "#000000");
  document.SetBodyStyle("overflowX", "hidden");
  document.SetBodyStyle("overflowY", "hidden");
}

void Wait(const std::function<void(unsigned)>& wait, unsigned ms) {
  if (wait) wait(ms);
}

}  // namespace

StylingOutcome StylePlayerPage(PageDocument& document, const std::function<void(unsigned)>& wait) {
  StylingOutcome outcome;
  // The first tick after start finds no player page; every step simply fails.
  try {
    ApplyPageSettings(document);
    outcome.firstPageGroup = true;
  } catch (...) {
  }
  Wait(wait, kStylingFirstWaitMs);
  try {
    ApplyPageSettings(document);
    Wait(wait, kStylingSecondWaitMs);
    outcome.secondPageGroup = true;
  } catch (...) {
  }
  for (const auto& setting : kPlayerElementSettings) {
    try {
      if (*setting.elementId == '\0')
        document.SetBodyStyle(setting.property, setting.value);
      else
        document.SetElementStyle(setting.elementId, setting.property, setting.value);
      ++outcome.elementSettingsApplied;
    } catch (...) {
    }
  }
  Wait(wait, kStylingLastWaitMs);
  return outcome;
}

}  // namespace flickvane
