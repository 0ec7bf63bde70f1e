#include "net/charset.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>

#include "net/text_helpers.h"

namespace flickvane {
namespace {

// Valid UTF-8 is copied; every byte that does not start a well-formed
// sequence becomes "?".
std::string SanitizeUtf8(const char* p, size_t n) {
  std::string out;
  out.reserve(n);
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII go through in one append.
    size_t run = i;
    while (run < n && s[run] < 0x80) ++run;
    if (run > i) {
      out.append(p + i, run - i);
      i = run;
      if (i >= n) break;
    }
    const unsigned char c = s[i];
    size_t len = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, cp = c & 0x07;
    }
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (ok) {
      out.append(p + i, len);
      i += len;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

bool IsUtf8Name(const std::string& charset) { return charset == "utf-8" || charset == "utf8"; }

// The name goes to iconv_open, which also reads suffixes such as "//IGNORE"
// from it: only the characters of registered charset names pass.
bool PlainCharsetName(const std::string& charset) {
  if (charset.empty() || charset.size() > 40) return false;
  return std::all_of(charset.begin(), charset.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
  });
}

// Bytes per code unit: an undecodable UTF-16 unit is skipped whole, so the
// rest of the text stays aligned.
size_t CodeUnitSize(const std::string& charset) {
  if (charset.rfind("utf-16", 0) == 0 || charset.rfind("ucs-2", 0) == 0) return 2;
  if (charset.rfind("utf-32", 0) == 0 || charset.rfind("ucs-4", 0) == 0) return 4;
  return 1;
}

// bytes in charset as UTF-8 through iconv; false when iconv does not know
// the charset.
bool DecodeWithIconv(const std::string& charset, const char* p, size_t n, std::string& out) {
  if (!PlainCharsetName(charset)) return false;
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == iconv_t(-1)) return false;
  const size_t unit = CodeUnitSize(charset);
  out.clear();
  out.reserve(n + n / 2);
  char* in = const_cast<char*>(p);
  size_t inLeft = n;
  char buffer[16384];
  for (;;) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    // Once the input is used up, a null input asks a stateful charset to
    // close its shift sequence.
    const bool flushing = inLeft == 0;
    const size_t r = flushing ? iconv(cd, nullptr, nullptr, &o, &oLeft) : iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer, size_t(o - buffer));
    if (r != size_t(-1)) {
      if (flushing) break;
      continue;
    }
    if (errno == E2BIG) continue;
    if (errno == EILSEQ && !flushing) {
      out += '?';
      const size_t skip = std::min(unit, inLeft);
      in += skip;
      inLeft -= skip;
      continue;
    }
    // EINVAL: the text ends inside a character.
    out += '?';
    break;
  }
  iconv_close(cd);
  return true;
}

std::string DecodeAs(const std::string& charset, const char* p, size_t n) {
  std::string out;
  // glibc's UCS-4 converter writes values past U+10FFFF as 5- and 6-byte
  // forms, so iconv's output is checked like any other bytes.
  if (!charset.empty() && !IsUtf8Name(charset) && DecodeWithIconv(charset, p, n, out))
    return SanitizeUtf8(out.data(), out.size());
  return SanitizeUtf8(p, n);
}

// Lines end at CR, LF or CR LF; each is followed by CR LF, then characters up
// to 32 are trimmed from both ends.
std::string JoinLinesAndTrim(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  const char* p = text.data();
  const size_t n = text.size();
  size_t lineStart = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = p[i];
    if (c != '\r' && c != '\n') continue;
    out.append(p + lineStart, i - lineStart);
    out += "\r\n";
    if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  if (lineStart < n) {
    out.append(p + lineStart, n - lineStart);
    out += "\r\n";
  }
  return TrimBlanksAndControls(out);
}

}  // namespace

std::string DeclaredCharset(const std::string& contentType) {
  std::string lower = contentType;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  const size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  std::string charset = lower.substr(at + 8);
  if (size_t end = charset.find(';'); end != std::string::npos) charset.erase(end);
  const char* kQuotesAndBlanks = " \t\"'";
  const size_t first = charset.find_first_not_of(kQuotesAndBlanks);
  if (first == std::string::npos) return {};
  const size_t last = charset.find_last_not_of(kQuotesAndBlanks);
  return charset.substr(first, last - first + 1);
}

std::string DecodeByDeclaredCharset(const std::string& bytes, const std::string& contentType) {
  return DecodeAs(DeclaredCharset(contentType), bytes.data(), bytes.size());
}

bool DecodePageBody(const std::string& bytes, const std::string& contentType, std::string& text) {
  try {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    std::string decoded;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
      decoded = DecodeAs("utf-16le", bytes.data() + 2, n - 2);
    else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
      decoded = DecodeAs("utf-16be", bytes.data() + 2, n - 2);
    else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
      decoded = SanitizeUtf8(bytes.data() + 3, n - 3);
    else
      decoded = DecodeByDeclaredCharset(bytes, contentType);
    text = JoinLinesAndTrim(decoded);
    return true;
  } catch (...) {
    text.clear();
    return false;
  }
}

}  // namespace flickvane
