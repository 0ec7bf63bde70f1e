#pragma once

#include <string>

#include "series/file_host_resolvers.h"

namespace flickvane {

class BrowserControl;

// Runs packed scripts in a browser control of kind Eval (its own
// off-the-record profile that loads nothing but its own buffer file and opens
// no window): the script page goes to "buffertveval" in the program folder,
// the browser shows it for 500 ms, the body's text is read, and 250 ms later
// the file is removed. Any error gives an empty text and leaves the file.
//
// A script that does not finish in time (an endless loop, a thrown error
// before the page loaded, a page the engine refuses) gives an empty text, and
// the browser gets a fresh page so the next script runs in a working engine.
//
// Nesting: a run started from an event inside the waits of another run takes
// the browser over (newest wins). The older run then gives an empty text and
// leaves the buffer file to the newer one, so neither returns the other's output.
class EvalScriptRunner final : public ScriptRunner {
 public:
  explicit EvalScriptRunner(BrowserControl& browser) : browser_(browser) {}
  std::string RunPackedScript(const std::string& script) override;

 private:
  BrowserControl& browser_;
};

}  // namespace flickvane
