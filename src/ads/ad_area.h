#pragma once

namespace flickvane {

class BrowserControl;

// What the ad road may do to the window's ads: the loading ad on the display
// cover and the strip under the display, each with its browser. The window
// implements it.
class AdArea {
 public:
  virtual ~AdArea() = default;

  virtual BrowserControl& CoverAdBrowser() = 0;
  virtual BrowserControl& StripAdBrowser() = 0;
  virtual void ShowCoverAd() = 0;
  virtual bool StripShown() const = 0;
  virtual int StripWidth() const = 0;
};

}  // namespace flickvane
