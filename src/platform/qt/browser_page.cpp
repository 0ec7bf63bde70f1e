// The engine page of a browser control: navigation questions, completions,
// the frame watcher's and the player's reports, the engine's dialogs, pop-ups.
#include <QAuthenticator>
#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "platform/data_folders.h"
#include "platform/qt/browser_detail.h"

namespace flickvane::browser_detail {
namespace {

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

}  // namespace

bool SameAddress(const QUrl& a, const QUrl& b) {
  return a.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment) ==
         b.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
}

// A named profile writes its first files (user_prefs.json) under the data
// location before any path of its own can be set; while it is made, that
// location is a folder of ours, so nothing lands outside our folders. It is
// made on the GUI thread as the first browser is, before any road runs.
QWebEngineProfile* MakeProfileInOurFolders(const QString& name) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(DataPath(DataKind::State, "browser/defaults")));
  auto* profile = new QWebEngineProfile(name, QCoreApplication::instance());
  if (wasSet)
    qputenv("XDG_DATA_HOME", saved);
  else
    qunsetenv("XDG_DATA_HOME");
  return profile;
}

// The profile of the display and ad browsers: persistent, with its cookies
// and cache in the program folder (taken when the first browser is made).
QWebEngineProfile* SharedProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) {
    profile = MakeProfileInOurFolders(QStringLiteral("flickvane"));
    profile->setPersistentStoragePath(ToQ(DataPath(DataKind::State, "browser/storage")));
    profile->setCachePath(ToQ(DataPath(DataKind::Cache, "browser/cache")));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  }
  return profile;
}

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
          control_->player_->PageLoaded(control_->page_);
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
    if (const std::optional<std::string> report = control_->player_->ReportIn(message)) {
      const std::string line = *report;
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
    // The engine hands its new page's content to the page returned now.
    control->PreparePage();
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

QWebEnginePage* CreateEnginePage(QWebEngineProfile* profile, BrowserControl* control) {
  return new Page(profile, control);
}

}  // namespace flickvane::browser_detail
