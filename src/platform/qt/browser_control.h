#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/browser_ui_handler.h"
#include "platform/qt/player_page_features.h"
#include "platform/page_document.h"
#include "platform/task.h"

class QWebEnginePage;
class QWebEngineProfile;

namespace flickvane {

namespace browser_detail {
class Page;
class View;
class Interceptor;
class Document;
class PageAnswer;
class PopupWindow;
}  // namespace browser_detail

// What a browser control is for. Display and Ad browsers share one profile
// whose cookies and cache live in the program folder; an Eval browser gets an
// off-the-record profile of its own that may load nothing but its own file.
enum class BrowserKind { Display, Ad, Eval };

// The embedded web browser. It contains the web engine; callers see only
// these operations and events, with addresses as UTF-8 text.
class BrowserControl : public QWidget {
  Q_OBJECT

 public:
  // Longest wait for a document call or a script (milliseconds).
  static constexpr int kScriptTimeoutMs = 5000;

  explicit BrowserControl(BrowserKind kind = BrowserKind::Display, QWidget* parent = nullptr);
  ~BrowserControl() override;

  BrowserKind Kind() const { return kind_; }

  // Starts loading address ("about:blank", a web address, "file://" + full path).
  void Navigate(const std::string& address);
  // The address of the page now shown (empty before the first navigation).
  std::string Address() const;
  bool IsLoading() const { return loading_; }
  // How the last main-frame load ended, as OnNavigateComplete2 reports it:
  // failed (no page, or an error page) with the HTTP status when the server
  // answered with an error (>= 400), else the engine's network error number.
  struct LoadOutcome {
    std::string address;
    bool failed = false;
    int httpStatus = 0;
    int networkError = 0;
  };
  const LoadOutcome& LastLoad() const { return lastLoad_; }

  // True: no dialog of the engine's own (alert/confirm/prompt, leaving-page
  // question, file pickers, certificate and login prompts). An Eval browser
  // is always silent.
  void SetSilent(bool silent);
  // The page takes the keyboard (in its full-screen window while it has
  // one), so a player's keys work without a click that would also pause.
  void FocusPage();
  bool Silent() const;

  // Eval browser only: the one file address it may load (exact match).
  void SetOwnFile(const std::string& address);
  // Other browsers: the local file addresses their pages may load (the player
  // script); every other local file is refused, whatever the page asks.
  void SetLocalFiles(const std::vector<std::string>& addresses);

  // The host's UI handler, not owned; nullptr detaches it.
  void SetUiHandler(BrowserUiHandler* handler) { uiHandler_ = handler; }
  BrowserUiHandler* UiHandler() const { return uiHandler_; }

  // Drops the page (and its render process) for a fresh one of the same
  // profile and settings, on about:blank: the way out of a page whose script
  // never ends. Handlers and the own file stay.
  void ResetPage();

  // Makes the engine page now, unless it is there (a script runner's waits
  // for its script): the window calls it for its display once its first
  // frame is on screen, so the first click finds the engine started.
  void PreparePage();
  // Whether the control holds an engine page now; without one it has no
  // render process either. An Eval browser makes its page on its first
  // navigation and gives it up with ReleasePage.
  bool HasPage() const { return page_ != nullptr; }
  // Drops the page and its render process until the next navigation makes a
  // fresh one of the same profile and settings: an engine that is used
  // seldom holds no memory between its uses. Handlers and the own file stay.
  void ReleasePage();

  // The document of the page now shown; every call is awaited.
  PageDocument& Document();

  // Runs script in the page (in a world of its own, sharing the page's
  // document) and gives its value as text; throws DocumentError when the
  // page does not answer within timeoutMs.
  Task<std::string> RunScript(std::string script, int timeoutMs = kScriptTimeoutMs);

  // Runs script in the page now shown (in a world of its own) without
  // waiting for it: done gets its value as text later, or empty text when
  // the page went away first. done is never called after the control is gone.
  void RunScriptLater(const std::string& script, std::function<void(const std::string& value)> done);

  // While held, a player page that starts by itself loads its video but
  // waits; on release it plays from the beginning (the window holds the
  // display while its cover lies over it). Display browsers only.
  void SetPlaybackHeld(bool held);
  bool PlaybackHeld() const;
  // Every new page starts held; it is released when its load has finished
  // unless the control is held then (a cover raised by the navigation
  // itself). The window sets this: its cover comes while the page is on its
  // way, too late to tell a page that is already being created.
  void SetHoldsNewPages(bool hold);
  // A held page shown now starts playing at once while the hold stays for
  // the pages after it: the window starts it a moment before its cover
  // lifts, because the engine needs that long to get a video's sound (and
  // with it the video's clock) going.
  void StartHeldPage();

  // The player's remembered choices, a JavaScript object literal: every
  // local page shown from now on finds it as window.flickvanePlayerPrefs
  // before its scripts run, with window.flickvaneReport(line) to send lines
  // back (OnPlayerReport). Web pages get neither. Display browsers only.
  void SetPlayerPreferences(const std::string& json);

  bool IsFullScreen() const;

  // How many scripts or document calls got no answer within their time limit
  // (each held its caller that long): a diagnostic for tests.
  int UnansweredScripts() const { return unansweredScripts_; }

  // Events. Every navigation the engine reports (main frame and sub-frames)
  // first asks OnBeforeNavigate2; a set cancel flag stops it and no
  // completion follows. A click on a script link ("javascript:...") asks it
  // too, and the link's code runs only when it is not cancelled.
  std::function<void(const std::string& address, bool& cancel)> OnBeforeNavigate2;
  // After a navigation has loaded, with its address: the main frame's (also
  // when it ended in the engine's error page) and every sub-frame's.
  std::function<void(const std::string& address)> OnNavigateComplete2;
  // A page asks for a new window; unless cancelled it opens in a plain window
  // with a browser control of its own.
  std::function<void(bool& cancel)> OnNewWindow3;
  // The host's UI handler took a context menu at this screen point (the
  // page's own menu does not open).
  std::function<void(int x, int y)> OnHostContextMenu;
  // A line the player page reported (a volume, a subtitle size, a position).
  std::function<void(const std::string& report)> OnPlayerReport;
  // Something is dragged over the control.
  std::function<void()> OnDragOver;

 private:
  friend class browser_detail::Page;
  friend class browser_detail::View;
  friend class browser_detail::Document;
  friend class browser_detail::PageAnswer;
  friend class browser_detail::PopupWindow;

  // Called by the engine glue; an exception from a handler is passed on to
  // the application's error report instead of unwinding through the engine.
  bool AskBeforeNavigate(const std::string& address);
  void RaiseNavigateComplete(const std::string& address);
  bool AskNewWindow();
  void AskScriptLink(const std::string& id, const std::string& link);
  void RaisePlayerReport(const std::string& report);
  void RaiseDragOver();
  bool AskContextMenu(const QPoint& globalPos);
  void EnterFullScreen();
  void LeaveFullScreen();

  // Makes page_ with this kind's profile and settings.
  void CreatePage();
  // Creates the engine page (and an Eval browser's profile) when missing.
  void EnsurePage();

  // A local page handed over as content shows its file's address.
  QUrl ShownAddress(const QUrl& url) const;

  BrowserKind kind_;
  QUrl pendingFile_;
  // A buffer file too large to hand over as content is shown from a copy
  // named ".html" (the engine takes a file without extension for text);
  // the copy goes once the page has loaded.
  QUrl largeCopy_;
  void LoadLargeCopy(const QUrl& file);
  void RemoveLargeCopy();
  // Begins every report of the frame watcher (see browser_scripts.h).
  QString watcherToken_;
  bool silent_ = false;
  bool loading_ = false;
  LoadOutcome lastLoad_;
  int unansweredScripts_ = 0;
  BrowserUiHandler* uiHandler_ = nullptr;
  browser_detail::Interceptor* interceptor_ = nullptr;
  QWebEngineProfile* ownProfile_ = nullptr;             // Eval only
  QWidget* textureStandIn_ = nullptr;                   // Display, until its page comes
  QWebEnginePage* page_ = nullptr;
  browser_detail::View* view_ = nullptr;
  std::unique_ptr<PageDocument> document_;
  // The player pages' hold, preferences, reports and full screen.
  std::unique_ptr<PlayerPageFeatures> player_;
};

}  // namespace flickvane
