#pragma once

#include <string>

#include "platform/qt/browser_control.h"

class QWidget;

namespace flickvane {

// The window creates its four browser controls only through these functions,
// so the browser control behind them can change in one place.

// A browser control of kind named `name`, child of parent.
BrowserControl* CreateBrowserControl(QWidget* parent, const char* name, BrowserKind kind);

// Starts loading address in the browser.
void NavigateBrowser(BrowserControl* browser, const std::string& address);

// Silent mode: the browser shows no dialog boxes of its own (script errors).
void SetBrowserSilent(BrowserControl* browser, bool silent);
bool BrowserSilent(const BrowserControl* browser);

}  // namespace flickvane
