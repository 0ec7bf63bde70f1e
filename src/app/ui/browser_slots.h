#pragma once

#include <string>

class QWidget;

namespace flickvane {

// The window reaches its four browser controls only through these functions,
// so the browser control class behind them can change in one place.

// A browser control named `name`, child of parent.
QWidget* CreateBrowserControl(QWidget* parent, const char* name);

// Starts loading address in the browser.
void NavigateBrowser(QWidget* browser, const std::string& address);

// Silent mode: the browser shows no dialog boxes of its own (script errors).
void SetBrowserSilent(QWidget* browser, bool silent);
bool BrowserSilent(const QWidget* browser);

}  // namespace flickvane
