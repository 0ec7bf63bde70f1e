#pragma once

#include <string>

#include "platform/cancel_token.h"

namespace flickvane {

class AdRoad;
class Display;
class MirrorRoad;
class SeriesListRoad;
struct NowPlaying;

// The display browser's own events: every navigation goes through the
// navigation rules (an episode link is handed to the mirror road, a player
// page is shown under the cover, the rest is let through or refused), and a
// completed page re-arms the uncover timer and is styled. The styling belongs
// to the page, not to a display load, and ends when the window closes.
class DisplayNavigationRoad {
 public:
  DisplayNavigationRoad(Display& display, SeriesListRoad& seriesLists, MirrorRoad& mirrors, AdRoad& ads,
                        CancelToken lifetime);

  // Before the engine navigates; cancel refuses the navigation.
  void BeforeNavigate(const std::string& address, bool& cancel);
  // After a page (or frame) completed, from the event loop.
  void NavigateComplete(const std::string& address);

 private:
  Display& display_;
  SeriesListRoad& seriesLists_;
  MirrorRoad& mirrors_;
  AdRoad& ads_;
  CancelToken lifetime_;
};

// Stop: the cover with the logo over a blank page, and the caption of a
// window that plays nothing.
void StopDisplay(Display& display, NowPlaying& now);

}  // namespace flickvane
