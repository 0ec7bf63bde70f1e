// The engine wrapper: one web engine page and view per control, with its
// profile, request rules, navigation and the events its callers see.
#include "platform/qt/browser_control.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickWidget>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/qt/browser_detail.h"
#include "platform/qt/browser_scripts.h"

namespace flickvane {

using namespace browser_detail;


BrowserControl::BrowserControl(BrowserKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), document_(browser_detail::CreateDocument(this)),
      player_(std::make_unique<PlayerPageFeatures>(*this)) {
  interceptor_ = new Interceptor(kind_);
  if (kind_ == BrowserKind::Eval) silent_ = true;
  view_ = new View(this, this);
  view_->setContextMenuPolicy(Qt::DefaultContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // No page is made now: the first page of the program starts the web
  // engine, which takes longer than everything else the window does before
  // it is first seen. The display's page is made once the window has shown
  // its first frame (PreparePage), or by its first use; until then its view
  // stays hidden, as a shown view would make a default page of its own. An
  // ad's page comes with its first use (its panel shows nothing until an ad
  // loads); a script runner's page and profile cost memory that a user who
  // only watches movies should not pay.
  if (kind_ == BrowserKind::Display) {
    view_->hide();
    // The engine draws a page through a texture, and a window shown before
    // it holds one is made again when the first one comes: a new window
    // under the window manager, which forgets its maximised or minimised
    // state. This hidden stand-in tells the window as it is made.
    textureStandIn_ = new QQuickWidget(this);
    textureStandIn_->hide();
  }
}

void BrowserControl::PreparePage() {
  if (kind_ != BrowserKind::Eval) EnsurePage();
}

void BrowserControl::EnsurePage() {
  if (page_) return;
  if (kind_ == BrowserKind::Eval && !ownProfile_) {
    ownProfile_ = new QWebEngineProfile();  // off the record: nothing kept on disk
    ownProfile_->setUrlRequestInterceptor(interceptor_);
    ownProfile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  }
  CreatePage();
  view_->setPage(page_);
  if (kind_ == BrowserKind::Display) view_->show();
  delete textureStandIn_;
  textureStandIn_ = nullptr;
}

void BrowserControl::CreatePage() {
  page_ = CreateEnginePage(ownProfile_ ? ownProfile_ : SharedProfile(), this);
  // The display shows black, not white, wherever no page paints: the blank
  // page, and whatever shows while a slow page is on its way.
  if (kind_ == BrowserKind::Display) page_->setBackgroundColor(Qt::black);
  if (kind_ != BrowserKind::Eval) {
    page_->setUrlRequestInterceptor(interceptor_);
    // The engine reports no sub-frame completions and runs script links
    // without asking; a watcher in every frame tells the control of both.
    if (watcherToken_.isEmpty())
      watcherToken_ = QStringLiteral("flickvane-") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char(':');
    QWebEngineScript watcher;
    watcher.setName(QStringLiteral("flickvane-frame-watcher"));
    watcher.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watcher.setWorldId(QWebEngineScript::ApplicationWorld);
    watcher.setRunsOnSubFrames(true);
    watcher.setSourceCode(ToQ(scripts::FrameWatcher(FromQ(watcherToken_))));
    page_->scripts().insert(watcher);
  }
  if (kind_ == BrowserKind::Display) {
    player_->PrepareNewPage(page_);
  }
  QWebEngineSettings* settings = page_->settings();
  // A local page may load local files only where it must: the display's
  // player page loads the player script from the program folder. Which
  // files that is, the interceptor decides by their exact addresses.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, kind_ == BrowserKind::Display);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, kind_ != BrowserKind::Eval);
  switch (kind_) {
    case BrowserKind::Display:
      // The player page is a local file that plays and subtitles a video
      // from the web without a click.
      settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
      settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
      break;
    case BrowserKind::Ad:
      break;
    case BrowserKind::Eval:
      settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
      settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
      settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
      break;
  }
}

void BrowserControl::ResetPage() {
  // A page whose script never returns holds its render process; only a new
  // page (and with it a new process) gets the control working again.
  if (!page_) return;
  LeaveFullScreen();
  QWebEnginePage* old = page_;
  CreatePage();
  view_->setPage(page_);
  delete old;
  loading_ = false;
  pendingFile_.clear();
  RemoveLargeCopy();
  largeCopy_.clear();
}

void BrowserControl::ReleasePage() {
  if (!page_) return;
  LeaveFullScreen();
  view_->setPage(nullptr);
  if (kind_ == BrowserKind::Display) view_->hide();
  if (kind_ != BrowserKind::Eval) page_->setUrlRequestInterceptor(nullptr);
  delete page_;
  page_ = nullptr;
  loading_ = false;
  pendingFile_.clear();
  RemoveLargeCopy();
  largeCopy_.clear();
}

BrowserControl::~BrowserControl() {
  RemoveLargeCopy();
  // The page goes before its profile, the profile before its interceptor.
  player_.reset();
  view_->setPage(nullptr);
  if (page_) page_->setUrlRequestInterceptor(nullptr);
  delete page_;
  page_ = nullptr;
  delete view_;
  delete ownProfile_;
  delete interceptor_;
}

void BrowserControl::Navigate(const std::string& address) {
  EnsurePage();
  const QUrl url(ToQ(address));
  // The engine shows a local file without an extension (our buffer files) as
  // plain text, so such a page is read here and handed over as HTML, with its
  // own address as the page's address.
  if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).fileName().contains(QLatin1Char('.')) &&
      (kind_ != BrowserKind::Eval ||
       (!interceptor_->ownFile.isEmpty() && SameAddress(url, interceptor_->ownFile)))) {
    QFile file(url.toLocalFile());
    if (file.open(QIODevice::ReadOnly)) {
      pendingFile_ = url;
      // Content goes to the engine as a data address, which holds 2 MB.
      constexpr qint64 kLargestContent = 2 * 1024 * 1024 - 64 * 1024;
      if (file.size() > kLargestContent) {
        LoadLargeCopy(url);
        return;
      }
      page_->setContent(file.readAll(), QStringLiteral("text/html;charset=UTF-8"), url);
      return;
    }
  }
  pendingFile_.clear();
  page_->load(url);
}

void BrowserControl::LoadLargeCopy(const QUrl& file) {
  RemoveLargeCopy();
  const QString copy = file.toLocalFile() + QStringLiteral(".html");
  QFile::remove(copy);
  if (!QFile::copy(file.toLocalFile(), copy)) {
    // Nothing to show it from: the load fails as an unreadable file would.
    pendingFile_.clear();
    page_->load(file);
    return;
  }
  largeCopy_ = QUrl::fromLocalFile(copy);
  if (kind_ == BrowserKind::Eval) interceptor_->ownCopy = largeCopy_;
  page_->load(largeCopy_);
}

void BrowserControl::RemoveLargeCopy() {
  if (largeCopy_.isEmpty()) return;
  QFile::remove(largeCopy_.toLocalFile());
  interceptor_->ownCopy.clear();
}

std::string BrowserControl::Address() const {
  // While the first page is still on its way, its requested address.
  if (!page_) return {};
  const QUrl url = page_->url().isEmpty() ? page_->requestedUrl() : page_->url();
  return FromQ(ShownAddress(url).toString());
}

QUrl BrowserControl::ShownAddress(const QUrl& url) const {
  if (url.scheme() == QLatin1String("data") && !pendingFile_.isEmpty()) return pendingFile_;
  if (!largeCopy_.isEmpty() && !pendingFile_.isEmpty() && SameAddress(url, largeCopy_)) return pendingFile_;
  return url;
}

void BrowserControl::SetSilent(bool silent) { silent_ = silent || kind_ == BrowserKind::Eval; }

bool BrowserControl::Silent() const { return silent_; }

void BrowserControl::SetOwnFile(const std::string& address) {
  if (kind_ == BrowserKind::Eval) interceptor_->ownFile = QUrl(ToQ(address));
}

void BrowserControl::SetLocalFiles(const std::vector<std::string>& addresses) {
  interceptor_->localFiles.clear();
  for (const std::string& address : addresses) interceptor_->localFiles.append(QUrl(ToQ(address)));
}




bool BrowserControl::AskBeforeNavigate(const std::string& address) {
  return Guarded(this, [&] {
    bool cancel = false;
    if (OnBeforeNavigate2) OnBeforeNavigate2(address, cancel);
    return !cancel;
  });
}

void BrowserControl::RaiseNavigateComplete(const std::string& address) {
  Guarded(this, [&] {
    if (OnNavigateComplete2) OnNavigateComplete2(address);
  });
}

void BrowserControl::AskScriptLink(const std::string& id, const std::string& link) {
  // A script link runs only when the navigation rules admit it, as any
  // other navigation of the page.
  if (!page_ || !AskBeforeNavigate(link)) return;
  page_->runJavaScript(ToQ(scripts::RunScriptLink(FromQ(watcherToken_), id)), QWebEngineScript::ApplicationWorld);
}








bool BrowserControl::AskNewWindow() {
  return Guarded(this, [&] {
    bool cancel = false;
    if (OnNewWindow3) OnNewWindow3(cancel);
    return !cancel;
  });
}

void BrowserControl::RaiseDragOver() {
  Guarded(this, [&] {
    if (OnDragOver) OnDragOver();
  });
}

bool BrowserControl::AskContextMenu(const QPoint& globalPos) {
  return Guarded(this, [&] {
    if (!uiHandler_ || !uiHandler_->ShowContextMenu()) return false;
    // The host took the menu: it may show one of its own there.
    if (OnHostContextMenu) OnHostContextMenu(globalPos.x(), globalPos.y());
    return true;
  });
}

}  // namespace flickvane
