#pragma once

#include <string>
#include <string_view>

namespace flickvane {

// The C library's iconv, the one place that includes it.

// True when name is a plain charset name (letters, digits, "-", "_", ".",
// ":"; iconv would read "//IGNORE" and the like in anything else) and iconv
// converts from it.
bool IconvKnows(std::string_view name);

// bytes in the charset iconv knows as converter, as valid UTF-8 in out. A
// byte sequence iconv cannot decode becomes "?" (a UTF-16 or UTF-32 unit is
// skipped whole, so the rest stays aligned). False when iconv does not know
// the converter.
bool ConvertWithIconv(const std::string& converter, std::string_view bytes, std::string& out);

}  // namespace flickvane
