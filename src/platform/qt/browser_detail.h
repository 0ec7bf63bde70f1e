#pragma once

// The pieces of the browser control that its own files share: the engine
// view, the request interceptor and the text conversions.
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMetaObject>
#include <QShowEvent>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <exception>
#include <memory>
#include <string>

#include "platform/qt/browser_control.h"

class QWebEnginePage;
class QWebEngineProfile;

namespace flickvane::browser_detail {

inline QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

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

// Same file, whatever the spelling of the address.
bool SameAddress(const QUrl& a, const QUrl& b);

// The profile of the display and ad browsers (browser_page.cpp).
QWebEngineProfile* SharedProfile();

// The engine page of a control, with the control's handlers wired in.
QWebEnginePage* CreateEnginePage(QWebEngineProfile* profile, BrowserControl* control);

// The document of the page a control shows (browser_document.cpp).
std::unique_ptr<PageDocument> CreateDocument(BrowserControl* control);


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
  // A view shown without a page would make a default one of its own; a
  // page made on first use is ours, with our profile and rules. The script
  // runner's view is never shown and gets its page only for a script.
  void showEvent(QShowEvent* event) override {
    if (control_->kind_ != BrowserKind::Eval) control_->EnsurePage();
    QWebEngineView::showEvent(event);
  }

 private:
  BrowserControl* control_;
};

}  // namespace flickvane::browser_detail
