#pragma once

#include <qcoro/qcorotask.h>

#include "platform/cancel_token.h"

namespace flickvane {

class Display;

// The styling of the player page about a second after it loaded: one pass
// over the display browser's page. It belongs to no display load, so only
// the end of the window (lifetime) ends it.
class PageStylingRoad {
 public:
  PageStylingRoad(Display& display, CancelToken lifetime)
      : display_(display), lifetime_(std::move(lifetime)) {}

  // One pass over the page shown now.
  void StyleNow();

 private:
  QCoro::Task<> Run();

  Display& display_;
  CancelToken lifetime_;
};

}  // namespace flickvane
