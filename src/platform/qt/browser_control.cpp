#include "platform/qt/browser_control.h"

#include <QAction>
#include <QAuthenticator>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <exception>

#include "platform/data_folders.h"
#include "platform/qt/browser_scripts.h"

namespace flickvane {

namespace {

QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

// An exception must not unwind through the engine's own frames; it is thrown
// again from a queued call, where the application's error report catches it.
template <typename F>
auto Guarded(QObject* context, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    QMetaObject::invokeMethod(
        context, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
    return decltype(f())();
  }
}

// The profile of the display and ad browsers: persistent, with its cookies
// and cache in the program folder (taken when the first browser is made).
QWebEngineProfile* SharedProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) {
    profile = new QWebEngineProfile(QStringLiteral("flickvane"), QCoreApplication::instance());
    profile->setPersistentStoragePath(ToQ(DataPath(DataKind::State, "browser/storage")));
    profile->setCachePath(ToQ(DataPath(DataKind::Cache, "browser/cache")));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  }
  return profile;
}

// The engine reports the server's status of every page it got an answer for
// in the status-code domain (200 too); an error page the server sent (500
// with its own body) fails with that status, and the engine's own error page
// for a bare error answer likewise.
int HttpStatusOf(const QWebEngineLoadingInfo& info) {
  const bool http = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ||
                    info.errorDomain() == QWebEngineLoadingInfo::HttpErrorDomain;
  return http && info.errorCode() >= 400 ? info.errorCode() : 0;
}

// Chromium's network error number (negative) of a load that got no answer.
int NetworkErrorOf(const QWebEngineLoadingInfo& info) {
  const bool http = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ||
                    info.errorDomain() == QWebEngineLoadingInfo::HttpErrorDomain;
  return http ? 0 : info.errorCode();
}

// Same file, whatever the spelling of the address.
bool SameAddress(const QUrl& a, const QUrl& b) {
  return a.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment) ==
         b.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
}

}  // namespace

namespace browser_detail {

// Decides which requests a page may make. An Eval browser loads its own file
// and nothing else; the other browsers load anything from the web but only
// the local files they were given (the player script), so a page cannot pull
// in the user's files.
class Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit Interceptor(BrowserKind kind) : kind_(kind) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    // Data addresses stay inside the page (a buffer file arrives as one).
    if (url.scheme() == QLatin1String("data")) return;
    if (kind_ == BrowserKind::Eval) {
      if (!OwnPage(url)) info.block(true);
      return;
    }
    // A page of its own in the main frame is the navigation rules' decision;
    // what a page pulls in (frames, scripts, images, fetches) is ours.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    if (url.isLocalFile() && !AllowedLocalFile(url)) info.block(true);
  }
  bool OwnPage(const QUrl& url) const {
    return (!ownFile.isEmpty() && SameAddress(url, ownFile)) || (!ownCopy.isEmpty() && SameAddress(url, ownCopy));
  }
  bool AllowedLocalFile(const QUrl& url) const {
    for (const QUrl& allowed : localFiles)
      if (SameAddress(url, allowed)) return true;
    return false;
  }
  QUrl ownFile;
  QUrl ownCopy;  // the own file's ".html" copy while it loads
  QList<QUrl> localFiles;

 private:
  BrowserKind kind_;
};

class Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, BrowserControl* control)
      : QWebEnginePage(profile, control), control_(control) {
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
      switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
          control_->loading_ = true;
          break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
          control_->loading_ = false;
          control_->RemoveLargeCopy();
          // A navigation stopped before it began (refused by us, or replaced
          // by a newer one) ends as "aborted" and has nothing on screen.
          if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() == -3) break;
          // A page born held whose navigation raised no cover plays now.
          if (control_->holdsNewPages_ && !control_->playbackHeld_) control_->ReleaseShownPage();
          control_->lastLoad_ = {FromQ(control_->ShownAddress(info.url()).toString()),
                                 info.status() == QWebEngineLoadingInfo::LoadFailedStatus, HttpStatusOf(info),
                                 NetworkErrorOf(info)};
          control_->RaiseNavigateComplete(control_->lastLoad_.address);
          break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
          control_->loading_ = false;
          break;
      }
    });
    connect(this, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
      request.accept();
      if (request.toggleOn())
        control_->EnterFullScreen();
      else
        control_->LeaveFullScreen();
    });
    connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
      // An invalid certificate is refused without asking anyone.
      QWebEngineCertificateError e = error;
      e.rejectCertificate();
    });
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl&, QAuthenticator* authenticator, const QString&) {
              *authenticator = QAuthenticator();
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
  }

 protected:
  bool acceptNavigationRequest(const QUrl& requested, NavigationType, bool isMainFrame) override {
    const bool ownCopy = !control_->largeCopy_.isEmpty() && SameAddress(requested, control_->largeCopy_);
    if (isMainFrame && requested.scheme() != QLatin1String("data") && !ownCopy) {
      control_->pendingFile_.clear();
      control_->largeCopy_.clear();
    }
    const QUrl url = isMainFrame ? control_->ShownAddress(requested) : requested;
    if (control_->kind_ == BrowserKind::Eval && url.toString() != QLatin1String("about:blank") &&
        !control_->interceptor_->OwnPage(url))
      return false;
    return control_->AskBeforeNavigate(FromQ(url.toString()));
  }

  QWebEnginePage* createWindow(WebWindowType) override;

  void javaScriptAlert(const QUrl& origin, const QString& msg) override {
    if (!control_->Silent()) QWebEnginePage::javaScriptAlert(origin, msg);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& msg) override {
    if (!control_->Silent()) return QWebEnginePage::javaScriptConfirm(origin, msg);
    // The leaving-page question comes here too; silently the page is left.
    return msg == QCoreApplication::translate(
                      "QWebEnginePage",
                      "Are you sure you want to leave this page? Changes that you made may not be saved.");
  }
  bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                        QString* result) override {
    if (!control_->Silent()) return QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
    return false;
  }
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override {
    if (control_->Silent()) return {};
    return QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
  }
  // The frame watcher's reports arrive as console lines; they are handled
  // after the engine's call has returned, as the handlers may wait.
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                const QString&) override {
    QPointer<BrowserControl> control(control_);
    const QString& player = control_->playerToken_;
    if (!player.isEmpty() && message.startsWith(player)) {
      const std::string line = FromQ(message.mid(player.size()));
      QMetaObject::invokeMethod(
          control_, [control, line] { if (control) control->RaisePlayerReport(line); }, Qt::QueuedConnection);
      return;
    }
    const QString& token = control_->watcherToken_;
    if (token.isEmpty() || !message.startsWith(token)) return;
    const QString report = message.mid(token.size());
    if (report.startsWith(QLatin1String("complete:"))) {
      const std::string address = FromQ(report.mid(9));
      QMetaObject::invokeMethod(
          control_, [control, address] { if (control) control->RaiseNavigateComplete(address); },
          Qt::QueuedConnection);
    } else if (report.startsWith(QLatin1String("link:"))) {
      const QString rest = report.mid(5);
      const qsizetype space = rest.indexOf(QLatin1Char(' '));
      if (space <= 0) return;
      const std::string id = FromQ(rest.left(space));
      const std::string link = FromQ(rest.mid(space + 1));
      QMetaObject::invokeMethod(
          control_, [control, id, link] { if (control) control->AskScriptLink(id, link); }, Qt::QueuedConnection);
    }
  }

 private:
  BrowserControl* control_;
};

class View : public QWebEngineView {
 public:
  View(BrowserControl* control, QWidget* parent) : QWebEngineView(parent), control_(control) {}

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (control_->AskContextMenu(event->globalPos())) {
      event->accept();
      return;
    }
    QWebEngineView::contextMenuEvent(event);
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    control_->RaiseDragOver();
    QWebEngineView::dragEnterEvent(event);
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    control_->RaiseDragOver();
    QWebEngineView::dragMoveEvent(event);
  }

 private:
  BrowserControl* control_;
};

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

// A page's pop-up: a plain window with a browser control of its own.
class PopupWindow : public QWidget {
 public:
  PopupWindow(BrowserKind kind, bool silent) : control(new BrowserControl(kind, this)) {
    setObjectName(QStringLiteral("BrowserPopupWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    control->SetSilent(silent);
    resize(800, 600);
  }
  BrowserControl* control;
};

QWebEnginePage* Page::createWindow(WebWindowType) {
  if (control_->kind_ == BrowserKind::Eval) return nullptr;
  if (!control_->AskNewWindow()) return nullptr;
  auto* window = new PopupWindow(control_->kind_, control_->Silent());
  connect(window->control->page_, &QWebEnginePage::windowCloseRequested, window, &QWidget::close);
  window->show();
  return window->control->page_;
}

class Document : public PageDocument {
 public:
  explicit Document(BrowserControl* control) : control_(control) {}

  std::string BodyAttribute(const std::string& name) override { return Run(scripts::GetBodyAttribute(name)); }
  void SetBodyAttribute(const std::string& name, const std::string& value) override {
    Run(scripts::SetBodyAttribute(name, value));
  }
  std::string BodyStyle(const std::string& property) override { return Run(scripts::GetBodyStyle(property)); }
  void SetBodyStyle(const std::string& property, const std::string& value) override {
    Run(scripts::SetBodyStyle(property, value));
  }
  void SetDocumentProperty(const std::string& name, const std::string& value) override {
    Run(scripts::SetDocumentProperty(name, value));
  }
  std::string ElementStyle(const std::string& id, const std::string& property) override {
    return Run(scripts::GetElementStyle(id, property));
  }
  void SetElementStyle(const std::string& id, const std::string& property,
                       const std::string& value) override {
    Run(scripts::SetElementStyle(id, property, value));
  }
  int StyleSheetCount() override { return std::stoi(Run(scripts::StyleSheetCount())); }
  void CreateStyleSheet(int position, const std::string& cssText) override {
    Run(scripts::CreateStyleSheet(position, cssText));
  }
  std::string BodyInnerHtml() override { return Run(scripts::BodyInnerHtml()); }
  std::string BodyText() override { return Run(scripts::BodyText()); }

 private:
  // Document scripts answer [true, value] or [false, reason]; anything else
  // means there was no document to run in.
  std::string Run(const std::string& script) {
    // While a page loads, the document in hand is about to be replaced and the
    // engine may drop the answer; such a call fails at once.
    if (control_->loading_) throw DocumentError("the page is loading");
    const QVariant answer = control_->page_ ? Evaluate(script) : QVariant();
    const QVariantList list = answer.toList();
    if (list.size() != 2) throw DocumentError("the browser has no document");
    if (!list[0].toBool()) throw DocumentError(FromQ(list[1].toString()));
    return FromQ(list[1].toString());
  }

  QVariant Evaluate(const std::string& script);

  BrowserControl* control_;
};

constexpr int kAnswerAfterLoadChangeMs = 250;

// Runs script and waits for its value in a nested event loop, so the caller
// sees a plain function call; window events go on meanwhile.
QVariant RunInPage(BrowserControl* control, QWebEnginePage* page, const std::string& script, int timeoutMs,
                   int& unanswered) {
  struct State {
    bool done = false;
    QVariant value;
    QEventLoop* loop = nullptr;
  };
  auto state = std::make_shared<State>();
  QEventLoop loop;
  state->loop = &loop;
  QPointer<BrowserControl> alive(control);
  QObject::connect(control, &QObject::destroyed, &loop, &QEventLoop::quit);
  // The engine drops the answer of a script whose document is being
  // replaced; after a change of the page's loading state an answer still due
  // comes within moments, so the wait ends soon after instead of timing out.
  bool replaced = false;
  QObject::connect(page, &QWebEnginePage::loadingChanged, &loop, [&replaced, &loop] {
    replaced = true;
    QTimer::singleShot(kAnswerAfterLoadChangeMs, &loop, &QEventLoop::quit);
  });
  // The engine may hold back the answer of a page it believes hidden (an ad
  // panel that is not shown yet), so the page counts as visible while it
  // answers, and as hidden again afterwards.
  const bool wasHidden = !page->isVisible();
  if (wasHidden) page->setVisible(true);
  page->runJavaScript(ToQ(script), QWebEngineScript::ApplicationWorld, [state](const QVariant& value) {
    state->done = true;
    state->value = value;
    if (state->loop) state->loop->quit();
  });
  if (!state->done) {
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  state->loop = nullptr;
  if (!alive) throw DocumentError("the browser was closed");
  if (wasHidden && !control->isVisible()) page->setVisible(false);
  if (!state->done && replaced) throw DocumentError("the page changed before it answered");
  if (!state->done) {
    ++unanswered;
    throw DocumentError("the page did not answer in time");
  }
  return state->value;
}

QVariant Document::Evaluate(const std::string& script) {
  return RunInPage(control_, control_->page_, script, BrowserControl::kScriptTimeoutMs,
                   control_->unansweredScripts_);
}

}  // namespace browser_detail

using namespace browser_detail;

BrowserControl::BrowserControl(BrowserKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), document_(std::make_unique<browser_detail::Document>(this)) {
  interceptor_ = new Interceptor(kind_);
  if (kind_ == BrowserKind::Eval) silent_ = true;
  view_ = new View(this, this);
  view_->setContextMenuPolicy(Qt::DefaultContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // A script runner's engine page and profile cost memory that a user who
  // only watches movies should not pay: they come with the first use.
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
}

void BrowserControl::CreatePage() {
  page_ = new Page(ownProfile_ ? ownProfile_ : SharedProfile(), this);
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
    ApplyPlaybackHold(false);
    ApplyPlayerPreferences();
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
  Page* old = page_;
  CreatePage();
  view_->setPage(page_);
  delete old;
  loading_ = false;
  pendingFile_.clear();
  RemoveLargeCopy();
  largeCopy_.clear();
}

BrowserControl::~BrowserControl() {
  RemoveLargeCopy();
  // The page goes before its profile, the profile before its interceptor.
  delete fullScreen_;
  fullScreen_ = nullptr;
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

PageDocument& BrowserControl::Document() { return *document_; }

std::string BrowserControl::RunScript(const std::string& script, int timeoutMs) {
  EnsurePage();
  const QVariant value = RunInPage(this, page_, script, timeoutMs, unansweredScripts_);
  return FromQ(value.toString());
}

void BrowserControl::RunScriptLater(const std::string& script, std::function<void(const std::string&)> done) {
  EnsurePage();
  QPointer<BrowserControl> alive(this);
  page_->runJavaScript(ToQ(script), QWebEngineScript::ApplicationWorld,
                       [alive, done = std::move(done)](const QVariant& value) {
                         if (!alive || !done) return;
                         Guarded(alive.data(), [&] { done(FromQ(value.toString())); });
                       });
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

void BrowserControl::EnterFullScreen() {
  if (fullScreen_ || !page_) return;
  fullScreen_ = new FullScreenWindow(this, page_);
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
    fullScreen_->FocusPage();
    return;
  }
  window()->activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
}

}  // namespace flickvane
