#include "components/translate.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>

#include "components/lumavex_ini_ctrl.h"
#include "net/charset.h"
#include "platform/log.h"
#include "platform/program_folder.h"

namespace flickvane {
namespace {
Translator& CurrentTranslator() {
  static Translator translator;
  return translator;
}

constexpr char kMessagesSection[] = "Messages";
constexpr char kLanguageSection[] = "Language";
constexpr char kCodePageKey[] = "CodePage";
constexpr char kDefaultLanguageCodePage[] = "windows-1252";
}  // namespace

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
  return DecodeByDeclaredCharset(translated, "text/plain; charset=" + codePage);
}

std::vector<std::string> AvailableLanguages() {
  std::set<std::string> names;
  for (const std::string& folder : {ProgramFolder(), ExecutableFolder()}) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder + kLanguagesFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::filesystem::path& path = it->path();
      if (path.extension() == ".lng" && it->is_regular_file(ec)) names.insert(path.stem().string());
    }
  }
  names.erase("English");
  std::vector<std::string> languages{"English"};
  languages.insert(languages.end(), names.begin(), names.end());
  return languages;
}

bool IsValidUtf8(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= n) return false;
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace flickvane
