#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flickvane {

// Reads the JavaScript string literal whose opening quote (' " or `) stands
// at text[at], the way a script engine reads it: escapes (\n, \', \\, \/,
// \xHH, \uHHHH, \u{H..}, legacy octal, line continuations) become their
// characters, written as UTF-8; any other byte is kept as it is. On success
// end is the position after the closing quote. A literal the engine would
// refuse (no closing quote before a line break or the end of the text, a bad
// \x or \u escape, a template literal with a ${...} part) gives nullopt, and
// end is where reading stopped, so a caller never reads the same bytes twice.
std::optional<std::string> ReadJsStringLiteral(std::string_view text, size_t at, size_t& end);

// Appends code point cp as UTF-8 (a lone surrogate as U+FFFD).
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace flickvane
