/*
 * Escapes text for a JavaScript double-quoted string or an HTML double-quoted attribute, copying
 * every other byte unchanged; JsStringLiteral only adds the quotes.
 */
#include "platform/script_text.h"

namespace flickvane {

std::string JsStringContent(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '<':
        // The script engine reads \x3c as '<', but the page source never holds a '<' that could
        // start a closing tag.
        out += "\\x3c";
        break;
      default:
        // U+2028 and U+2029 (E2 80 A8/A9 in UTF-8) end a line for older
        // script parsers, which would end the string there.
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          // The two following bytes were consumed with this one.
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string JsStringLiteral(const std::string& text) { return "\"" + JsStringContent(text) + "\""; }

std::string HtmlAttributeContent(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // '&' and '>' pass through unchanged.
    if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

}  // namespace flickvane
