#pragma once

#include "platform/qt/browser_ui_handler.h"

namespace flickvane {

// The display browser's host UI handler. It takes every context menu of the
// page and shows none, so the page's own menu never opens; for every other
// host service it answers "not handled" (kNotHandled) and leaves the
// browser's defaults alone.
class TDocHostUIHandler : public BrowserUiHandler {
 public:
  static constexpr int kHandled = 0;     // S_OK
  static constexpr int kNotHandled = 1;  // S_FALSE

  bool ShowContextMenu() override { return ShowContextMenuResult() == kHandled; }

  // The host services in the order the browser asks about them, with their answers.
  int ShowContextMenuResult() const { return kHandled; }
  int GetHostInfo() const { return kNotHandled; }
  int ShowUI() const { return kNotHandled; }
  int HideUI() const { return kNotHandled; }
  int UpdateUI() const { return kNotHandled; }
  int EnableModeless() const { return kNotHandled; }
  int OnDocWindowActivate() const { return kNotHandled; }
  int OnFrameWindowActivate() const { return kNotHandled; }
  int ResizeBorder() const { return kNotHandled; }
  int TranslateAccelerator() const { return kNotHandled; }  // keys keep their default handling
  int GetOptionKeyPath() const { return kNotHandled; }
  // Drop target and external object: none.
  int GetDropTarget(void** target) const {
    if (target) *target = nullptr;
    return kNotHandled;
  }
  int GetExternal(void** external) const {
    if (external) *external = nullptr;
    return kNotHandled;
  }
  int TranslateUrl() const { return kNotHandled; }
  int FilterDataObject(void** filtered) const {
    if (filtered) *filtered = nullptr;
    return kNotHandled;
  }
};

}  // namespace flickvane
