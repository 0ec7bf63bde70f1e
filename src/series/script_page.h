#pragma once

#include <string>

#include "net/text_helpers.h"

namespace flickvane {

// The buffer file a packed script runs from, in the program folder.
inline constexpr const char* kScriptBufferName = "buffertveval";

// Milliseconds the script has to run before the body is read, and the pause
// after reading before the file goes.
inline constexpr unsigned kScriptRunMs = 500;
inline constexpr unsigned kScriptAfterReadMs = 250;
// The longest a script page may take to finish loading, counted from the
// navigation: the engine's render process may still be starting.
inline constexpr unsigned kScriptLoadLimitMs = 5000;

// text without leading and trailing blanks and control characters (codes up
// to 32): the name the mirror selection's handler uses.
inline std::string TrimControl(const std::string& text) { return TrimBlanksAndControls(text); }

// The text of the script page: the trimmed script's value written into one
// paragraph by document.write. Over the whole page every "eval(" becomes "("
// (so the packer's call of the evaluator becomes a plain expression whose value
// is the unpacked source) and every "divx" becomes "diva".
std::string ScriptPageText(const std::string& script);

}  // namespace flickvane
