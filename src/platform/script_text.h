#pragma once

#include <string>

namespace flickvane {

// Outside values (page addresses, file names, configured addresses) put into
// pages we build. Each function escapes for exactly one context and leaves
// every other character as it is, so a page built from values that need no
// escaping stays byte-identical.

// The inside of a double-quoted JavaScript string that stands in an HTML
// script element: backslash, double quote, "<" (so "</script>" cannot close
// the element), CR, LF, U+2028 and U+2029 become JavaScript escapes.
std::string JsStringContent(const std::string& text);

// text as a double-quoted JavaScript string literal (JsStringContent in quotes).
std::string JsStringLiteral(const std::string& text);

// The inside of a double-quoted HTML attribute value: the double quote
// becomes "&quot;" and "<" "&lt;"; "&" stays, as addresses carry it in queries.
std::string HtmlAttributeContent(const std::string& text);

}  // namespace flickvane
