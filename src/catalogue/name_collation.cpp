#include "catalogue/name_collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <cstring>
#include <memory>

namespace flickvane {
namespace {

// Made once: opening a collator loads its rules, far too slow per compare.
// Null when ICU cannot open even the root collator; titles then compare by
// their bytes.
const icu::Collator* NameCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    // ICU reads the "C" and "POSIX" locales as en_US_POSIX, whose collation
    // is the order of bytes; without a language, the root order is meant.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::strcmp(locale.getVariant(), "POSIX") == 0) locale = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !c) {
      status = U_ZERO_ERROR;
      c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
      if (U_FAILURE(status)) c.reset();
    }
    // Secondary strength: "apple" and "Apple" are equal (their answer order
    // stays), "Evasion" and "Évasion" are not.
    if (c) c->setStrength(icu::Collator::SECONDARY);
    return c;
  }();
  return collator.get();
}

}  // namespace

bool CollatedNameLess(const std::string& a, const std::string& b) {
  const icu::Collator* collator = NameCollator();
  if (!collator) return a < b;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), int32_t(a.size())),
                                                   icu::StringPiece(b.data(), int32_t(b.size())), status);
  if (U_FAILURE(status)) return a < b;
  return r == UCOL_LESS;
}

}  // namespace flickvane
