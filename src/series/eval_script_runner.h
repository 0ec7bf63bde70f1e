#pragma once

#include <QPointer>
#include <qcoro/qcorotask.h>
#include <string>

#include "platform/cancel_token.h"
#include "series/file_host_resolvers.h"

namespace flickvane {

class BrowserControl;

// Runs a packed script in a browser control of kind Eval (its own
// off-the-record profile that loads nothing but its own buffer file and opens
// no window): the script page goes to "buffertveval" in the runtime folder,
// the browser shows it for 500 ms, the body's text is read, and 250 ms later
// the file is removed. Any error gives an empty text and leaves the file.
//
// A script that does not finish in time (an endless loop, a thrown error
// before the page loaded, a page the engine refuses) gives an empty text.
//
// The browser holds a page (and a render process) only while a script runs:
// the first navigation makes one and the run's end releases it, so an idle
// engine costs no memory and the next script starts in a fresh page.
//
// A run started while another waits takes the browser over (newest wins):
// the older run gives an empty text and leaves the buffer file to the newer
// one, so neither returns the other's output. A cancelled run gives an empty
// text at its next wait. Runs on the GUI thread.
QCoro::Task<std::string> RunPackedScriptInBrowser(BrowserControl& browser, std::string script, CancelToken load);

// The resolvers' script runner for a resolution on a worker thread: each
// script runs in browser on the GUI thread (RunPackedScriptInBrowser) while
// the worker waits for its output; a cancelled load gives an empty text at
// once. Runs from several workers take turns, so mirrors resolved side by
// side never run two scripts at once. Made on the GUI thread; never run on it.
class EvalScriptRunner final : public ScriptRunner {
 public:
  EvalScriptRunner(BrowserControl& browser, CancelToken load);
  std::string RunPackedScript(const std::string& script) override;

 private:
  QPointer<BrowserControl> browser_;
  CancelToken load_;
};

}  // namespace flickvane
