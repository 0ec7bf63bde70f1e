/*
 * Declares five adapters that let the roads drive the main window through the Display,
 * MovieListPanel, Prompts, SeriesTab and AdArea interfaces. Each adapter is built from a
 * MainWindow reference and overrides every call with a forward to that window's widgets. Because
 * of this, the roads can run against a test double instead. None keeps state besides the window
 * reference, so several adapters can share one window.
 */
#pragma once

#include "ads/ad_area.h"
#include "catalogue/movie_list_panel.h"
#include "player/display.h"
#include "player/prompts.h"
#include "series/series_tab.h"

// Only a pointer to QComboBox appears in this header, so a forward declaration suffices.
class QComboBox;

namespace flickvane {

// Only a reference to MainWindow is stored, so its full definition is not needed here.
class MainWindow;

// The display area of the main window as the roads see it.
class WindowDisplay : public Display {
 public:
  // Explicit, so a MainWindow is never converted to a Display implicitly.
  explicit WindowDisplay(MainWindow& window) : w_(window) {}

  void ShowCover() override;
  void HideCover() override;
  void RepaintCover() override;
  int CoverWidth() const override;
  void ShowLogo() override;
  void HideLogo() override;
  void SetWaitCaption(const std::string& text) override;
  void ShowWaitPanelInFront() override;
  // Shows the wait panel and restarts its timer with ms.
  void ShowWaitPanelFor(int ms) override;
  void HideWaitPanel() override;
  BrowserControl& Browser() override;
  void SetCaption(const std::string& caption) override;
  void ShowFailure(const std::string& text, std::function<void()> retry) override;
  void ClearFailure() override;
  void StopUncoverTimer() override;
  // Restarts the uncover timer with ms, and the playback-lead timer kPlaybackLeadMs earlier (not
  // below 0).
  void RestartUncoverTimer(int ms) override;
  void SchedulePlayerStyling() override;
  void HideCoverAd() override;
  void HideAdStrip() override;
  void RestartAdStrip() override;

 private:
  // Not owned. The window must outlive this adapter.
  MainWindow& w_;
};

// The " Movies " tab of the main window as the movie roads see it.
class WindowMovieListPanel : public MovieListPanel {
 public:
  explicit WindowMovieListPanel(MainWindow& window) : w_(window) {}

  int SourceIndex() const override;
  int SortIndex() const override;
  void ScheduleLoad() override;
  void ShowWaitPanelInFront() override;
  void HideWaitPanel() override;
  void ShowFailure(const std::string& text, std::function<void()> retry) override;
  void ClearFailure() override;
  void ClearLines() override;
  void AddLines(const std::vector<std::string>& lines) override;
  std::optional<std::string> SelectedLine() const override;
  bool SelectLine(const std::string& line) override;

 private:
  MainWindow& w_;
};

// The window's dialogs as the roads see them.
class WindowPrompts : public Prompts {
 public:
  explicit WindowPrompts(MainWindow& window) : w_(window) {}

  // Strings are taken by value because the coroutine may suspend past the lifetime of the caller's
  // arguments.
  QCoro::Task<std::optional<std::string>> ChooseExistingFile(std::string title, std::string filter) override;
  // Returns before the box closes; WarnAndWait is the form that waits.
  void Warn(const std::string& text) override;
  void Inform(const std::string& text) override;
  QCoro::Task<> WarnAndWait(std::string text) override;
  QCoro::Task<bool> AskYesNo(std::string question) override;

 private:
  MainWindow& w_;
};

// The " TV Series " tab of the main window as the series roads see it.
class WindowSeriesTab : public SeriesTab {
 public:
  explicit WindowSeriesTab(MainWindow& window) : w_(window) {}

  std::string SearchText() const override;
  void SetSearchText(const std::string& text) override;
  void ShowMirrors(SeriesGroup group, const std::vector<std::string>& labels) override;
  void ShowNoMirrors(SeriesGroup group) override;
  bool ShowsNoMirrors(SeriesGroup group) const override;
  void EnableMirrors(SeriesGroup group) override;
  int ChosenMirror(SeriesGroup group) const override;
  int MirrorCount(SeriesGroup group) const override;
  void ChooseMirror(SeriesGroup group, int index) override;
  void ShowFailure(const std::string& text, std::function<void()> retry) override;
  void ClearFailure() override;
  void Repaint() override;

 private:
  // Returns the top series combo for TopSeries and the show combo for any other group.
  QComboBox* Combo(SeriesGroup group) const;

  MainWindow& w_;
};

// The ad panels of the main window as the ad road sees them.
class WindowAdArea : public AdArea {
 public:
  explicit WindowAdArea(MainWindow& window) : w_(window) {}

  BrowserControl& CoverAdBrowser() override;
  BrowserControl& StripAdBrowser() override;
  void ShowCoverAd() override;
  // True unless the strip panel itself has been hidden.
  bool StripShown() const override;
  int StripWidth() const override;

 private:
  MainWindow& w_;
};

}  // namespace flickvane
