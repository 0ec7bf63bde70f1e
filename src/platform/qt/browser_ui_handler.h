#pragma once

namespace flickvane {

// The host's say in the browser's own user interface. The main window attaches
// one to the display browser; without one the browser behaves as usual.
class BrowserUiHandler {
 public:
  virtual ~BrowserUiHandler() = default;

  // Asked before the page's context menu opens; true = handled by the host,
  // so the browser shows no menu of its own.
  virtual bool ShowContextMenu() = 0;
};

}  // namespace flickvane
