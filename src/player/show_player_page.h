#pragma once

#include <qcoro/qcorotask.h>
#include <string>

#include "platform/cancel_token.h"

namespace flickvane {

class BrowserControl;

// Loads the buffer file name ("bufferm" or "buffertv") just written into
// browser, removes the file once the browser has read it (250 ms) and waits
// 300 ms more for the page to settle. False when the road was cancelled
// meanwhile: it then touches nothing more.
QCoro::Task<bool> ShowPlayerPage(BrowserControl& browser, std::string name, CancelToken load);

}  // namespace flickvane
