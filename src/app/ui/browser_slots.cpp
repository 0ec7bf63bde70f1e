#include "app/ui/browser_slots.h"

#include <QUrl>
#include <QVariant>
#include <QWebEngineView>

namespace flickvane {
namespace {
constexpr char kSilentProperty[] = "flickvaneSilent";
}

QWidget* CreateBrowserControl(QWidget* parent, const char* name) {
  auto* view = new QWebEngineView(parent);
  view->setObjectName(QString::fromLatin1(name));
  return view;
}

void NavigateBrowser(QWidget* browser, const std::string& address) {
  if (auto* view = qobject_cast<QWebEngineView*>(browser))
    view->setUrl(QUrl(QString::fromStdString(address)));
}

void SetBrowserSilent(QWidget* browser, bool silent) {
  if (browser != nullptr) browser->setProperty(kSilentProperty, silent);
}

bool BrowserSilent(const QWidget* browser) {
  return browser != nullptr && browser->property(kSilentProperty).toBool();
}

}  // namespace flickvane
