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
#include "platform/qt/player_page_features.h"

namespace flickvane {
namespace browser_detail {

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

}  // namespace browser_detail

namespace {

// A page born held plays from the beginning once told it may.
void ReleaseShownPage(QWebEnginePage* page) {
  page->runJavaScript(QStringLiteral("if (window.flickvaneHeld === true) { window.flickvaneHeld = false;"
                                     " window.dispatchEvent(new Event('flickvane-release')); }"),
                      QWebEngineScript::MainWorld);
}

}  // namespace

PlayerPageFeatures::~PlayerPageFeatures() { delete fullScreen_; }

void PlayerPageFeatures::SetHeld(bool held, QWebEnginePage* page) {
  if (held == held_) return;
  held_ = held;
  if (page) ApplyHold(page, true);
}

void PlayerPageFeatures::SetHoldsNewPages(bool hold, QWebEnginePage* page) {
  if (hold == holdsNewPages_) return;
  holdsNewPages_ = hold;
  if (page) ApplyHold(page, false);
}

void PlayerPageFeatures::StartShownPage(QWebEnginePage* page) {
  if (page) ReleaseShownPage(page);
}

void PlayerPageFeatures::PrepareNewPage(QWebEnginePage* page) {
  ApplyHold(page, false);
  ApplyPreferences(page);
}

void PlayerPageFeatures::PageLoaded(QWebEnginePage* page) {
  if (!holdsNewPages_ || held_) return;
  ReleaseShownPage(page);
}

void PlayerPageFeatures::ApplyHold(QWebEnginePage* page, bool toShownPage) {
  // Pages made from now on learn the state as they are created; the page
  // shown now is told at once.
  QWebEngineScriptCollection& scripts = page->scripts();
  for (const QWebEngineScript& old : scripts.find(QStringLiteral("flickvane-playback-hold"))) scripts.remove(old);
  QWebEngineScript hold;
  hold.setName(QStringLiteral("flickvane-playback-hold"));
  hold.setInjectionPoint(QWebEngineScript::DocumentCreation);
  hold.setWorldId(QWebEngineScript::MainWorld);
  hold.setRunsOnSubFrames(false);
  hold.setSourceCode(held_ || holdsNewPages_ ? QStringLiteral("window.flickvaneHeld = true;")
                                             : QStringLiteral("window.flickvaneHeld = false;"));
  scripts.insert(hold);
  if (toShownPage && !held_) ReleaseShownPage(page);
}

void PlayerPageFeatures::SetPreferences(const std::string& json, QWebEnginePage* page) {
  preferences_ = browser_detail::ToQ(json);
  if (page) ApplyPreferences(page);
}

void PlayerPageFeatures::ApplyPreferences(QWebEnginePage* page) {
  QWebEngineScriptCollection& scripts = page->scripts();
  for (const QWebEngineScript& old : scripts.find(QStringLiteral("flickvane-player-preferences")))
    scripts.remove(old);
  if (preferences_.isEmpty()) return;
  if (token_.isEmpty())
    token_ = QStringLiteral("flickvane-player-") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char(':');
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
                          .arg(token_, preferences_));
  scripts.insert(prefs);
}

std::optional<std::string> PlayerPageFeatures::ReportIn(const QString& consoleMessage) const {
  if (token_.isEmpty() || !consoleMessage.startsWith(token_)) return std::nullopt;
  return browser_detail::FromQ(consoleMessage.mid(token_.size()));
}

void PlayerPageFeatures::EnterFullScreen(QWebEnginePage* page) {
  if (fullScreen_ || !page) return;
  fullScreen_ = new browser_detail::FullScreenWindow(&control_, page);
}

bool PlayerPageFeatures::CloseFullScreen() {
  if (!fullScreen_) return false;
  fullScreen_->deleteLater();
  fullScreen_ = nullptr;
  return true;
}

bool PlayerPageFeatures::FocusFullScreenPage() {
  if (!fullScreen_) return false;
  static_cast<browser_detail::FullScreenWindow*>(fullScreen_)->FocusPage();
  return true;
}

using namespace browser_detail;

void BrowserControl::SetPlaybackHeld(bool held) { player_->SetHeld(held, page_); }

bool BrowserControl::PlaybackHeld() const { return player_->Held(); }

void BrowserControl::SetHoldsNewPages(bool hold) { player_->SetHoldsNewPages(hold, page_); }

void BrowserControl::StartHeldPage() { player_->StartShownPage(page_); }

void BrowserControl::SetPlayerPreferences(const std::string& json) {
  if (kind_ != BrowserKind::Display) return;
  // A page made later learns them as it is created.
  player_->SetPreferences(json, page_);
}

bool BrowserControl::IsFullScreen() const { return player_->FullScreen(); }

void BrowserControl::RaisePlayerReport(const std::string& report) {
  Guarded(this, [&] {
    if (OnPlayerReport) OnPlayerReport(report);
  });
}

void BrowserControl::EnterFullScreen() { player_->EnterFullScreen(page_); }

void BrowserControl::LeaveFullScreen() {
  if (!player_->CloseFullScreen()) return;
  view_->setPage(page_);
  // The full-screen window had the keys; they come back to the page once
  // that window is gone and the view shows the page again.
  QTimer::singleShot(0, this, [this] {
    if (!player_->FullScreen()) FocusPage();
  });
}

void BrowserControl::FocusPage() {
  if (player_->FocusFullScreenPage()) return;
  window()->activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
}

}  // namespace flickvane
