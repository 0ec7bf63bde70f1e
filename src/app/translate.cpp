#include "app/translate.h"

#include <utility>

#include "platform/log.h"

namespace flickvane {
namespace {
Translator& CurrentTranslator() {
  static Translator translator;
  return translator;
}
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

}  // namespace flickvane
