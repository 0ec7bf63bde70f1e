#pragma once

#include <QTimer>
#include <string>

#include "platform/cancel_token.h"

namespace flickvane {

class AdArea;
class BrowserControl;

// The ads of the display area: the loading ad shown on the cover a moment
// after its page completed, and the strip under the display, reloaded after
// 40 s and then every six minutes while it shows. Every ad page is restyled
// when it completes; the styling ends when the window closes.
class AdRoad {
 public:
  // The timers carry the form's object names under timerOwner (the window).
  AdRoad(AdArea& area, CancelToken lifetime, QObject* timerOwner);
  ~AdRoad();
  AdRoad(const AdRoad&) = delete;
  AdRoad& operator=(const AdRoad&) = delete;

  // The navigation rules chose the loading ad page for the cover.
  void ShowLoadingAd(const std::string& address);
  void CoverAdLoaded(const std::string& address);
  // A video or listing starts: the strip reloads now and after 40 s.
  void RestartStrip();
  void StripBeforeNavigate(bool& cancel);
  void StripLoaded();
  // No timer fires after the window closed.
  void Close();

  const QTimer& StripTimer() const { return *stripTimer_; }
  const QTimer& CoverAdTimer() const { return *coverAdTimer_; }

 private:
  void StripTick();
  void RefreshStrip();
  void StyleAdPage(BrowserControl& browser);

  AdArea& area_;
  CancelToken lifetime_;
  QTimer* coverAdTimer_;  // shows the loading ad once its page completed
  QTimer* stripTimer_;    // reloads the strip
};

}  // namespace flickvane
