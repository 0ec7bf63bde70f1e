/*
 * Holds the single process-wide translator that Translate consults, and builds the lookup it is
 * usually set to: a language file read through an ini reader whose own file is put back
 * afterwards. AvailableLanguages scans the language folder of every shipped-file folder for the
 * list a user picks from.
 */
#include "components/translate.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>

#include "components/lumavex_ini_ctrl.h"
#include "net/charset.h"
#include "net/text_encoding.h"
#include "platform/log.h"
#include "platform/program_folder.h"

namespace flickvane {
namespace {
// A function-local static exists from its first use, whatever order other static objects start in.
Translator& CurrentTranslator() {
  static Translator translator;
  return translator;
}

constexpr char kMessagesSection[] = "Messages";
constexpr char kLanguageSection[] = "Language";
constexpr char kCodePageKey[] = "CodePage";
constexpr char kDefaultLanguageCodePage[] = "windows-1252";
}  // namespace

// Moving in an empty function brings every text back to English, since Translate tests the
// translator before calling it.
void SetTranslator(Translator translator) { CurrentTranslator() = std::move(translator); }

std::string Translate(const std::string& text) {
  try {
    const Translator& translator = CurrentTranslator();
    // Until a language file reader is installed every text stays English.
    if (!translator) return std::string(text);
    return translator(text);
  } catch (...) {
    WriteLog("Err - Translate failed.");
    return std::string();
  }
}

std::string LanguageFilePath(const std::string& languageName) {
  return ShippedFilePath(std::string(kLanguagesFolder) + languageName + ".lng");
}

std::string TranslateWithLanguageFile(TLumavex_IniCtrl& langIni, const std::string& languageName,
                                      const std::string& text) {
  const std::string saved = langIni.IniFile();
  // The destructor runs on every exit, including a throw from ReadString or the decoding; it holds
  // a reference to saved, which is declared first and so outlives it.
  struct PutBack {
    TLumavex_IniCtrl& ini;
    const std::string& file;
    ~PutBack() { ini.SetIniFile(file); }
  } putBack{langIni, saved};
  langIni.SetIniFile(LanguageFilePath(languageName));
  std::string translated = langIni.ReadString(kMessagesSection, text, text);
  if (IsValidUtf8(translated)) return translated;
  // A file saved by an editor in a legacy encoding: windows-1252 unless the
  // file names its code page.
  const std::string codePage = langIni.ReadString(kLanguageSection, kCodePageKey, kDefaultLanguageCodePage);
  // The code page rides on a content type, e.g. CodePage=windows-1251 gives "text/plain;
  // charset=windows-1251".
  return DecodeByDeclaredCharset(translated, "text/plain; charset=" + codePage);
}

std::vector<std::string> AvailableLanguages() {
  std::set<std::string> names;
  for (const std::string& folder : ShippedFileFolders()) {
    std::error_code ec;
    // The error_code overloads end a folder's scan quietly when it is missing or unreadable,
    // instead of throwing.
    for (std::filesystem::directory_iterator it(folder + kLanguagesFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::filesystem::path& path = it->path();
      // A directory that happens to end in .lng is skipped.
      if (path.extension() == ".lng" && it->is_regular_file(ec)) names.insert(path.stem().string());
    }
  }
  // The set removes names found in both folders; English is taken out and put first, so it appears
  // once and leads even when an English.lng exists, e.g. {German, English, French} gives English,
  // French, German.
  names.erase("English");
  std::vector<std::string> languages{"English"};
  languages.insert(languages.end(), names.begin(), names.end());
  return languages;
}

}  // namespace flickvane
