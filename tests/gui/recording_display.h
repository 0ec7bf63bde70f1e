/*
 * Stands in for the playback display in tests: each method appends its name and any argument to
 * `calls`, and tests clear that list between phases and compare all of it. CoverWidth is the one
 * member that logs nothing and returns a fixed 640. ShowFailure keeps only the latest retry,
 * replacing any earlier one.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/browser_control.h"
#include "player/display.h"

namespace flickvane {

// Records every call by name, in order; the failure notices keep their
// text and "Try again".
class RecordingDisplay : public Display {
 public:
  void ShowCover() override { calls.push_back("ShowCover"); }
  void HideCover() override { calls.push_back("HideCover"); }
  void RepaintCover() override { calls.push_back("RepaintCover"); }
  int CoverWidth() const override { return 640; }
  void ShowLogo() override { calls.push_back("ShowLogo"); }
  void HideLogo() override { calls.push_back("HideLogo"); }
  void SetWaitCaption(const std::string& text) override { calls.push_back("SetWaitCaption " + text); }
  void ShowWaitPanelInFront() override { calls.push_back("ShowWaitPanelInFront"); }
  void ShowWaitPanelFor(int ms) override { calls.push_back("ShowWaitPanelFor " + std::to_string(ms)); }
  void HideWaitPanel() override { calls.push_back("HideWaitPanel"); }
  // Each access is logged, so a road that reaches the browser twice shows "Browser" twice, and
  // every access returns the same member browser.
  BrowserControl& Browser() override {
    calls.push_back("Browser");
    return browser;
  }
  void SetCaption(const std::string& caption) override { calls.push_back("SetCaption " + caption); }
  void ShowFailure(const std::string& text, std::function<void()> retry) override {
    calls.push_back("ShowFailure " + text);
    this->retry = std::move(retry);
  }
  void ClearFailure() override { calls.push_back("ClearFailure"); }
  void StopUncoverTimer() override { calls.push_back("StopUncoverTimer"); }
  void RestartUncoverTimer(int ms) override { calls.push_back("RestartUncoverTimer " + std::to_string(ms)); }
  void SchedulePlayerStyling() override { calls.push_back("SchedulePlayerStyling"); }
  void HideCoverAd() override { calls.push_back("HideCoverAd"); }
  void HideAdStrip() override { calls.push_back("HideAdStrip"); }
  void RestartAdStrip() override { calls.push_back("RestartAdStrip"); }

  std::vector<std::string> calls;
  // Stays empty until ShowFailure runs, so tests check it to see whether a failure was shown.
  std::function<void()> retry;
  BrowserControl browser;
};

}  // namespace flickvane
