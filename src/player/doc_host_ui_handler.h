#pragma once

#include "platform/qt/browser_ui_handler.h"

namespace flickvane {

// The display browser's host UI handler. It takes every context menu of the
// page and shows none, so the page's own menu never opens.
//
// The context menu is the only host service the window answers differently
// from the engine's default. Every other service the original host was asked
// about (host info, UI show/hide/update, modeless dialogs, window activation,
// border resizing, accelerator keys, option key path, drop target, external
// object, address translation, data-object filtering) was answered "not
// handled", which leaves the browser's own behaviour in place; our engine
// behaves that way without asking, so the handler has no such services.
class TDocHostUIHandler : public BrowserUiHandler {
 public:
  bool ShowContextMenu() override { return true; }
};

}  // namespace flickvane
