#include "platform/qt/open_url.h"

#include <QDesktopServices>
#include <QUrl>

namespace flickvane {
namespace {
std::function<void(const std::string&)> g_hook;
}

void OpenInDefaultBrowser(const std::string& address) {
  if (g_hook) return g_hook(address);
  // Tolerant mode takes the text as the user would type it: spaces and the
  // like are sent as the browser would send them, nothing is re-encoded twice.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

void SetOpenUrlHookForTest(std::function<void(const std::string&)> hook) { g_hook = std::move(hook); }

}  // namespace flickvane
