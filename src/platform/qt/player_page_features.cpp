// What the control has grown for our player pages in the display: the
// playback hold under the cover, the player's preferences and reports, and
// the page's own full-screen window.
#include <QAction>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/qt/browser_control.h"
#include "platform/qt/browser_detail.h"

namespace flickvane {
namespace browser_detail {
namespace {

// The page's own full-screen display: a second view on the same page;
// Escape leaves it.
class FullScreenWindow : public QWidget {
 public:
  FullScreenWindow(BrowserControl* control, QWebEnginePage* page) : view_(new View(control, this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setPage(page);
    auto* leave = new QAction(this);
    leave->setShortcut(Qt::Key_Escape);
    connect(leave, &QAction::triggered, page,
            [page] { page->triggerAction(QWebEnginePage::ExitFullScreen); });
    addAction(leave);
    showFullScreen();
    FocusPage();
  }

  // The keys go to the page shown full screen, not to the window behind it.
  void FocusPage() {
    activateWindow();
    raise();
    view_->setFocus(Qt::OtherFocusReason);
  }

 private:
  View* view_;
};

}  // namespace

QWidget* CreateFullScreenWindow(BrowserControl* control, QWebEnginePage* page) {
  return new FullScreenWindow(control, page);
}

void FocusFullScreenPage(QWidget* window) { static_cast<FullScreenWindow*>(window)->FocusPage(); }

}  // namespace browser_detail

using namespace browser_detail;

void BrowserControl::SetPlaybackHeld(bool held) {
  if (held == playbackHeld_) return;
  playbackHeld_ = held;
  if (page_) ApplyPlaybackHold(true);
}

void BrowserControl::SetHoldsNewPages(bool hold) {
  if (hold == holdsNewPages_) return;
  holdsNewPages_ = hold;
  if (page_) ApplyPlaybackHold(false);
}

void BrowserControl::ApplyPlaybackHold(bool toShownPage) {
  // Pages made from now on learn the state as they are created; the page
  // shown now is told at once.
  QWebEngineScriptCollection& scripts = page_->scripts();
  for (const QWebEngineScript& old : scripts.find(QStringLiteral("flickvane-playback-hold"))) scripts.remove(old);
  QWebEngineScript hold;
  hold.setName(QStringLiteral("flickvane-playback-hold"));
  hold.setInjectionPoint(QWebEngineScript::DocumentCreation);
  hold.setWorldId(QWebEngineScript::MainWorld);
  hold.setRunsOnSubFrames(false);
  hold.setSourceCode(playbackHeld_ || holdsNewPages_ ? QStringLiteral("window.flickvaneHeld = true;")
                                                     : QStringLiteral("window.flickvaneHeld = false;"));
  scripts.insert(hold);
  if (toShownPage && !playbackHeld_) ReleaseShownPage();
}

void BrowserControl::ReleaseShownPage() {
  page_->runJavaScript(QStringLiteral("if (window.flickvaneHeld === true) { window.flickvaneHeld = false;"
                                      " window.dispatchEvent(new Event('flickvane-release')); }"),
                       QWebEngineScript::MainWorld);
}

void BrowserControl::SetPlayerPreferences(const std::string& json) {
  if (kind_ != BrowserKind::Display) return;
  playerPreferences_ = ToQ(json);
  EnsurePage();
  ApplyPlayerPreferences();
}

void BrowserControl::ApplyPlayerPreferences() {
  QWebEngineScriptCollection& scripts = page_->scripts();
  for (const QWebEngineScript& old : scripts.find(QStringLiteral("flickvane-player-preferences")))
    scripts.remove(old);
  if (playerPreferences_.isEmpty()) return;
  if (playerToken_.isEmpty())
    playerToken_ = QStringLiteral("flickvane-player-") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char(':');
  // Only our own local pages (the player pages) learn the preferences and
  // may report; a web page in the display could otherwise forge positions.
  QWebEngineScript prefs;
  prefs.setName(QStringLiteral("flickvane-player-preferences"));
  prefs.setInjectionPoint(QWebEngineScript::DocumentCreation);
  prefs.setWorldId(QWebEngineScript::MainWorld);
  prefs.setRunsOnSubFrames(false);
  prefs.setSourceCode(QStringLiteral("(function () { if (location.protocol !== 'file:') return;"
                                     " var log = console.log.bind(console), token = '%1';"
                                     " window.flickvanePlayerPrefs = %2;"
                                     " window.flickvaneReport = function (line) { log(token + String(line)); };"
                                     " })();")
                          .arg(playerToken_, playerPreferences_));
  scripts.insert(prefs);
}

void BrowserControl::RaisePlayerReport(const std::string& report) {
  Guarded(this, [&] {
    if (OnPlayerReport) OnPlayerReport(report);
  });
}

void BrowserControl::EnterFullScreen() {
  if (fullScreen_ || !page_) return;
  fullScreen_ = CreateFullScreenWindow(this, page_);
}

void BrowserControl::LeaveFullScreen() {
  if (!fullScreen_) return;
  view_->setPage(page_);
  fullScreen_->deleteLater();
  fullScreen_ = nullptr;
  // The full-screen window had the keys; they come back to the page once
  // that window is gone and the view shows the page again.
  QTimer::singleShot(0, this, [this] {
    if (!fullScreen_) FocusPage();
  });
}

void BrowserControl::FocusPage() {
  if (fullScreen_) {
    FocusFullScreenPage(fullScreen_);
    return;
  }
  window()->activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
}


}  // namespace flickvane
