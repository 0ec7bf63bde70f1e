/*
 * Turns downloaded bytes into UTF-8 text, using the Content-Type charset and the page's own bytes.
 * DeclaredCharset extracts the charset parameter. DecodeByDeclaredCharset relies on that charset
 * alone, while DecodeAnswerBody lets ChoosePageEncoding weigh a byte-order mark, the declaration,
 * a meta tag and detection. DecodePageBody adds line-end normalisation and trimming, and turns any
 * exception into false with empty text.
 */
#include "net/charset.h"

#include <cctype>

#include "net/encoding_detect.h"
#include "net/text_encoding.h"
#include "net/text_helpers.h"

namespace flickvane {
namespace {

// Lines end at CR, LF or CR LF; each is followed by CR LF, then characters up
// to 32 are trimmed from both ends.
std::string JoinLinesAndTrim(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  const char* p = text.data();
  const size_t n = text.size();
  // "a\rb\r\nc" becomes "a\r\nb\r\nc\r\n" before trimming.
  size_t lineStart = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = p[i];
    if (c != '\r' && c != '\n') continue;
    out.append(p + lineStart, i - lineStart);
    out += "\r\n";
    // A CR directly followed by LF counts as one line end, not two.
    if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  // Text after the last line end is still emitted, with its own CR LF.
  if (lineStart < n) {
    out.append(p + lineStart, n - lineStart);
    out += "\r\n";
  }
  return TrimBlanksAndControls(out);
}

}  // namespace

std::string DeclaredCharset(const std::string& contentType) {
  std::string lower = contentType;
  // Searching a lowercased copy lets "Charset=" match; "text/html; Charset=\"UTF-8\"; x" gives
  // "utf-8".
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  const size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  // Skips the eight characters of "charset=".
  std::string charset = lower.substr(at + 8);
  if (size_t end = charset.find(';'); end != std::string::npos) charset.erase(end);
  const char* kQuotesAndBlanks = " \t\"'";
  const size_t first = charset.find_first_not_of(kQuotesAndBlanks);
  // A value made only of quotes and blanks counts as no charset.
  if (first == std::string::npos) return {};
  const size_t last = charset.find_last_not_of(kQuotesAndBlanks);
  return charset.substr(first, last - first + 1);
}

std::string DecodeByDeclaredCharset(const std::string& bytes, const std::string& contentType) {
  const std::string charset = DeclaredCharset(contentType);
  std::optional<TextEncoding> encoding = EncodingForLabel(charset);
  // When neither lookup knows the name, or no charset was given, UTF-8 is used.
  if (!encoding) encoding = EncodingForConverterName(charset);
  return DecodeToUtf8(encoding.value_or(Utf8Encoding()), bytes);
}

std::string DecodeAnswerBody(const std::string& bytes, const std::string& contentType) {
  return DecodeChosen(ChoosePageEncoding(bytes, DeclaredCharset(contentType)), bytes);
}

bool DecodePageBody(const std::string& bytes, const std::string& contentType, std::string& text) {
  try {
    text = JoinLinesAndTrim(DecodeAnswerBody(bytes, contentType));
    return true;
  } catch (...) {
    text.clear();
    return false;
  }
}

}  // namespace flickvane
