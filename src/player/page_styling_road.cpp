/*
 * Runs the player page styling pass over the display browser's current page, with its document
 * access and waits tied to the window lifetime.
 */
#include "player/page_styling_road.h"

#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/page_styling.h"

namespace flickvane {

void PageStylingRoad::StyleNow() { StartRoad(Run()); }

QCoro::Task<> PageStylingRoad::Run() {
  CancellableDocument document(display_.Browser().Document(), lifetime_);
  const WaitFunction waits = PageWaits(lifetime_);
  co_await StylePlayerPage(document, waits);
}

}  // namespace flickvane
