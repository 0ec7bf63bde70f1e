#pragma once

#include <functional>
#include <string>

namespace flickvane {

class BrowserControl;

// What a road may do to the display area: the cover with the logo and the
// failure notice on it, the wait panel with its caption, the display browser,
// the window caption and the ads that share the area. The window implements
// it; a test records the calls.
class Display {
 public:
  virtual ~Display() = default;

  // The cover hides the browser until a video is ready (or for good when
  // nothing plays).
  virtual void ShowCover() = 0;
  virtual void HideCover() = 0;
  // Paints the cover at once, before a slow call that follows.
  virtual void RepaintCover() = 0;
  virtual int CoverWidth() const = 0;
  virtual void ShowLogo() = 0;
  virtual void HideLogo() = 0;

  // The wait panel's caption ("Loading stream" ...), already translated.
  virtual void SetWaitCaption(const std::string& text) = 0;
  // Shows the wait panel in front of everything else on the display.
  virtual void ShowWaitPanelInFront() = 0;
  // Shows the wait panel where it is and hides it after ms.
  virtual void ShowWaitPanelFor(int ms) = 0;
  virtual void HideWaitPanel() = 0;

  virtual BrowserControl& Browser() = 0;
  // The main window's caption.
  virtual void SetCaption(const std::string& caption) = 0;

  // Why a road gave up, on the cover; retry (may be empty) runs on "Try again".
  virtual void ShowFailure(const std::string& text, std::function<void()> retry) = 0;
  virtual void ClearFailure() = 0;

  // The timer that lifts the cover once a page has loaded.
  virtual void StopUncoverTimer() = 0;
  virtual void RestartUncoverTimer(int ms) = 0;
  // The one pass of player styling about a second after a player page loaded.
  virtual void SchedulePlayerStyling() = 0;

  // The ads of the display area: the one on the cover and the strip below.
  virtual void HideCoverAd() = 0;
  virtual void HideAdStrip() = 0;
  virtual void RestartAdStrip() = 0;
};

}  // namespace flickvane
