/*
 * Styles the player page in guarded stages: a page settings group, a wait, the same group again,
 * each element setting, then a final wait. StylingOutcome records which stages succeeded.
 */
#include "player/page_styling.h"

namespace flickvane {
namespace {

Task<> ApplyPageSettings(PageDocument& document) {
  co_await document.SetBodyStyle("borderstyle", "none");
  co_await document.SetDocumentProperty("bgColor", "#000000");
  co_await document.SetBodyStyle("overflowX", "hidden");
  co_await document.SetBodyStyle("overflowY", "hidden");
}

Task<> Wait(const WaitFunction& wait, unsigned ms) {
  // An empty wait function turns every wait into a no-op, so the pass runs straight through.
  if (wait) co_await wait(ms);
}

}  // namespace

Task<StylingOutcome> StylePlayerPage(PageDocument& document, const WaitFunction& wait) {
  StylingOutcome outcome;
  // The first tick after start finds no player page; every step simply fails.
  try {
    co_await ApplyPageSettings(document);
    // Set only when all four settings succeed; a throw part-way through leaves the earlier
    // settings applied.
    outcome.firstPageGroup = true;
  } catch (const DocumentError&) {
  }
  co_await Wait(wait, kStylingFirstWaitMs);
  try {
    co_await ApplyPageSettings(document);
    co_await Wait(wait, kStylingSecondWaitMs);
    outcome.secondPageGroup = true;
  } catch (const DocumentError&) {
  }
  for (const auto& setting : kPlayerElementSettings) {
    try {
      if (*setting.elementId == '\0')
        co_await document.SetBodyStyle(setting.property, setting.value);
      else
        co_await document.SetElementStyle(setting.elementId, setting.property, setting.value);
      // Counts only successful settings, so it ranges from 0 to 10.
      ++outcome.elementSettingsApplied;
    } catch (const DocumentError&) {
    }
  }
  co_await Wait(wait, kStylingLastWaitMs);
  co_return outcome;
}

}  // namespace flickvane
