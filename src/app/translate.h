#pragma once

#include <string>

namespace flickvane {

// The translation of an English message text in the current language, or
// the text itself when there is none. Never throws: a failure logs
// "Err - Translate failed." and yields an empty text.
std::string Translate(const std::string& text);

}  // namespace flickvane
