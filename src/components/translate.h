#pragma once

#include <functional>
#include <string>
#include <vector>

namespace flickvane {

class TLumavex_IniCtrl;

// The translation of an English message text in the current language, or
// the text itself when there is none. Never throws: a failure logs
// "Err - Translate failed." and yields an empty text.
std::string Translate(const std::string& text);

// Looks one English text up in the current language file (the text itself
// when the file, section or key is missing); may throw. Installed by the
// window once the language file reader exists; none means English.
using Translator = std::function<std::string(const std::string& text)>;
void SetTranslator(Translator translator);

inline constexpr const char* kLanguagesFolder = "Languages/";

// The path of a language's file: "Languages/<language>.lng" in the program
// folder, else the one shipped beside the executable.
std::string LanguageFilePath(const std::string& languageName);

// "English" and every language with a file in either place, each once,
// English first and the rest in name order.
std::vector<std::string> AvailableLanguages();

// The lookup the window installs: points langIni at the language file, reads
// section "Messages" with the English text as key and default, and puts the
// reader's file back (also when the read throws). A translation that is not
// valid UTF-8 (a file saved in another encoding) is read in the code page
// the file names in section "Language", key "CodePage", else windows-1252.
std::string TranslateWithLanguageFile(TLumavex_IniCtrl& langIni, const std::string& languageName,
                                      const std::string& text);


}  // namespace flickvane
