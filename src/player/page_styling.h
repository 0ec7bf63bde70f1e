#pragma once

#include <functional>
#include <string>

#include "platform/page_document.h"
#include "platform/task.h"

namespace flickvane {

// One styling step of the player page: an element id (empty for the body) and
// a style property with its value.
struct ElementStyleSetting {
  const char* elementId;  // "" = the body
  const char* property;
  const char* value;
};

// The element settings after the page settings, in order; each is guarded on
// its own.
inline constexpr ElementStyleSetting kPlayerElementSettings[] = {
    {"header", "display", "none"},
    {"footer", "display", "none"},
    {"container_wrapper", "width", "100%"},
    {"container_wrapper", "height", "100%"},
    {"container", "position", "float"},
    {"container_wrapper", "background", ""},  // the inline background is removed
    {"container_wrapper", "backgroundcolor", "#000000"},
    {"container_wrapper", "margin", "0px"},
    {"", "height", "100%"},
    {"", "background", ""},
};

inline constexpr unsigned kStylingFirstWaitMs = 300;
inline constexpr unsigned kStylingSecondWaitMs = 150;
inline constexpr unsigned kStylingLastWaitMs = 10;

// What a styling pass managed to apply.
struct StylingOutcome {
  bool firstPageGroup = false;   // all four page settings of the first group
  bool secondPageGroup = false;  // the second group with its wait
  int elementSettingsApplied = 0;
};

// The styling road's pass over the player page (the timer itself is disabled
// by the caller): the page settings (body border none, black document, no
// scroll bars) as one guarded group, wait 300 ms, the same group again with a
// 150 ms wait inside its guard, the element settings each under its own guard,
// and a last 10 ms wait. No document failure escapes; a cancelled road's
// RoadCancelled does.
Task<StylingOutcome> StylePlayerPage(PageDocument& document, const WaitFunction& wait);

}  // namespace flickvane
