#pragma once

#include <functional>
#include <string>

namespace flickvane {

// The translation of an English message text in the current language, or
// the text itself when there is none. Never throws: a failure logs
// "Err - Translate failed." and yields an empty text.
std::string Translate(const std::string& text);

// Looks one English text up in the current language file (the text itself
// when the file, section or key is missing); may throw. Installed by the
// window once the language file reader exists; none means English.
using Translator = std::function<std::string(const std::string& text)>;
void SetTranslator(Translator translator);

}  // namespace flickvane
