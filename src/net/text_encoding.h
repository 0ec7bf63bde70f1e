#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flickvane {

// Text encodings by the labels pages and files give them, and conversion to
// UTF-8 through the C library's iconv. Characters that cannot be decoded
// become "?", as a character outside the system code page would.

// An encoding: the name browsers give it and the name iconv converts it by.
struct TextEncoding {
  std::string name;       // "windows-1251", "Shift_JIS", "UTF-8" ...
  std::string converter;  // "CP1251", "CP932" ...; empty for UTF-8, which is only checked
};

// The encoding a label names, read as browsers read labels: blanks around it
// and letter case do not count, and a label names what browsers really
// decode ("iso-8859-1" and "ascii" are windows-1252, "Shift_JIS" is read as
// CP932, "gb2312" as GBK, "euc-kr" as windows-949, "utf-16" is UTF-16LE).
// Nothing for a label no browser knows.
std::optional<TextEncoding> EncodingForLabel(std::string_view label);

// An encoding that no browser label names but iconv knows by this very name
// ("ucs-4", "viscii"), as pages and files of other programs use them.
// Nothing when iconv knows no such name, or the name is not a plain
// charset name (iconv would read "//IGNORE" and the like in it).
std::optional<TextEncoding> EncodingForConverterName(std::string_view name);

TextEncoding Utf8Encoding();
TextEncoding Utf16LeEncoding();
TextEncoding Utf16BeEncoding();
TextEncoding Utf32LeEncoding();
TextEncoding Utf32BeEncoding();

// True when text is well-formed UTF-8 throughout: no overlong forms,
// surrogates, values past U+10FFFF or sequences cut short.
bool IsValidUtf8(std::string_view text);

// The position of the first byte at or after from that is not ASCII, or the
// size of text.
size_t FirstNonAscii(std::string_view text, size_t from);

// Valid UTF-8 copied; every byte that does not start a well-formed sequence
// becomes "?".
std::string SanitizeUtf8(std::string_view bytes);

// bytes in encoding as UTF-8. Undecodable bytes become "?" (a UTF-16 or
// UTF-32 unit is skipped whole, so the rest stays aligned), and the result
// is always valid UTF-8.
std::string DecodeToUtf8(const TextEncoding& encoding, std::string_view bytes);

}  // namespace flickvane
