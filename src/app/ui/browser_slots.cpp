/*
 * Thin wrappers that create, navigate and switch silent mode on BrowserControl objects; every call
 * except creation does nothing, or reports not silent, when given a null control.
 */
#include "app/ui/browser_slots.h"

namespace flickvane {

BrowserControl* CreateBrowserControl(QWidget* parent, const char* name, BrowserKind kind) {
  auto* browser = new BrowserControl(kind, parent);
  browser->setObjectName(QString::fromLatin1(name));
  return browser;
}

void NavigateBrowser(BrowserControl* browser, const std::string& address) {
  if (browser != nullptr) browser->Navigate(address);
}

void SetBrowserSilent(BrowserControl* browser, bool silent) {
  if (browser != nullptr) browser->SetSilent(silent);
}

bool BrowserSilent(const BrowserControl* browser) { return browser != nullptr && browser->Silent(); }

}  // namespace flickvane
