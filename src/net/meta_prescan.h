#pragma once

#include <optional>
#include <string_view>

#include "net/text_encoding.h"

namespace flickvane {

// How far into a page browsers look for a <meta> that names its encoding.
inline constexpr size_t kMetaPrescanBytes = 1024;

// The encoding a page names in a <meta charset="..."> or a
// <meta http-equiv="Content-Type" content="...; charset=..."> within its
// first 1024 bytes, found as browsers pre-scan a page: attributes in any
// order, quoted or not, any letter case and blanks; comments, other tags and
// their attributes are stepped over, so a "charset" inside them does not
// count. A label no browser knows is passed over for the next <meta>;
// UTF-16 named there means UTF-8 (the page could not be read so far if it
// were UTF-16). Nothing when no <meta> names one.
std::optional<TextEncoding> EncodingFromMetaPrescan(std::string_view page);

// The label in a Content-Type value such as "text/html; charset=koi8-r",
// found as browsers find it in a <meta>'s content: "charset" in any case,
// blanks around "=", the value quoted or up to a blank or ";". Empty when
// there is none (or its quote is not closed).
std::string_view CharsetInContentValue(std::string_view content);

}  // namespace flickvane
