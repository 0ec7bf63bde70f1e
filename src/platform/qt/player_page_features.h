#pragma once

#include <QString>
#include <optional>
#include <string>

class QWebEnginePage;
class QWidget;

namespace flickvane {

class BrowserControl;

// What a browser control has grown for our player pages: the playback hold
// under the window's cover, the player's preferences and the reports its
// pages send back, and the page's own full-screen window. The control owns
// one and hands it its engine page; the engine wrapper knows none of this.
class PlayerPageFeatures {
 public:
  explicit PlayerPageFeatures(BrowserControl& control) : control_(control) {}
  ~PlayerPageFeatures();
  PlayerPageFeatures(const PlayerPageFeatures&) = delete;
  PlayerPageFeatures& operator=(const PlayerPageFeatures&) = delete;

  // The hold (page may be null before the first page exists).
  void SetHeld(bool held, QWebEnginePage* page);
  bool Held() const { return held_; }
  void SetHoldsNewPages(bool hold, QWebEnginePage* page);
  // The page shown now plays as a released one would; the hold is unchanged.
  void StartShownPage(QWebEnginePage* page);

  // Display pages: a new engine page learns the hold and the preferences
  // as it is created.
  void PrepareNewPage(QWebEnginePage* page);
  // A page has loaded: one born held whose navigation raised no cover plays.
  void PageLoaded(QWebEnginePage* page);

  void SetPreferences(const std::string& json, QWebEnginePage* page);
  // The line a player page reported, when consoleMessage is one of its reports.
  std::optional<std::string> ReportIn(const QString& consoleMessage) const;

  bool FullScreen() const { return fullScreen_ != nullptr; }
  void EnterFullScreen(QWebEnginePage* page);
  // Closes the full-screen window; false when there was none.
  bool CloseFullScreen();
  // Gives the keys to the page shown full screen; false when there is none.
  bool FocusFullScreenPage();

 private:
  void ApplyHold(QWebEnginePage* page, bool toShownPage);
  void ApplyPreferences(QWebEnginePage* page);

  BrowserControl& control_;
  // Begins every report of a player page; the page's preferences.
  QString token_;
  QString preferences_;
  bool held_ = false;
  bool holdsNewPages_ = false;
  QWidget* fullScreen_ = nullptr;
};

}  // namespace flickvane
