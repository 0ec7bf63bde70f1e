#include "series/js_string_literal.h"

#include "net/text_helpers.h"

namespace flickvane {
namespace {

// count hex digits at text[at]; -1 when one is missing.
long HexDigits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return -1;
  long value = 0;
  for (size_t i = 0; i < count; ++i) {
    const int digit = HexDigitValue(text[at + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte,
// which is then kept on its own).
size_t SequenceLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return length;
}

// U+2028 and U+2029 end a line inside an escape (a line continuation).
bool IsLineSeparatorAt(std::string_view text, size_t at) {
  return text.substr(at, 2) == "\xE2\x80" && at + 2 < text.size() &&
         (text[at + 2] == '\xA8' || text[at + 2] == '\xA9');
}

// Reads the \u escape whose "u" stands at text[at]: its code point, or -1.
long UnicodeEscape(std::string_view text, size_t at, size_t& next) {
  if (at + 1 < text.size() && text[at + 1] == '{') {
    long value = 0;
    size_t i = at + 2;
    for (; i < text.size() && text[i] != '}'; ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
      if (value > 0x10FFFF) return -1;
    }
    if (i >= text.size() || i == at + 2) return -1;
    next = i + 1;
    return value;
  }
  next = at + 5;
  return HexDigits(text, at + 1, 4);
}

}  // namespace

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::optional<std::string> ReadJsStringLiteral(std::string_view text, size_t at, size_t& end) {
  end = at;
  if (at >= text.size()) return std::nullopt;
  const char quote = text[at];
  if (quote != '\'' && quote != '"' && quote != '`') return std::nullopt;
  const bool isTemplate = quote == '`';
  std::string value;
  // A high surrogate waits here for the low one of its pair.
  long pendingHigh = -1;
  const auto emit = [&](long cp) {
    if (pendingHigh >= 0) {
      if (cp >= 0xDC00 && cp <= 0xDFFF) {
        AppendUtf8(value, uint32_t(0x10000 + ((pendingHigh - 0xD800) << 10) + (cp - 0xDC00)));
        pendingHigh = -1;
        return;
      }
      AppendUtf8(value, 0xFFFD);
      pendingHigh = -1;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF)
      pendingHigh = cp;
    else
      AppendUtf8(value, uint32_t(cp));
  };
  const auto flush = [&] {
    if (pendingHigh >= 0) AppendUtf8(value, 0xFFFD);
    pendingHigh = -1;
  };

  size_t i = at + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == quote) {
      flush();
      end = i + 1;
      return value;
    }
    if (c == '\n' || c == '\r') {
      if (!isTemplate) {
        end = i;
        return std::nullopt;
      }
      flush();
      // A template keeps its line breaks, each as one line feed.
      value += '\n';
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (isTemplate && c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
      end = i;
      return std::nullopt;
    }
    if (c != '\\') {
      flush();
      // Plain bytes up to the next quote, escape or line break, in one piece.
      size_t run = i + 1;
      while (run < text.size() && text[run] != quote && text[run] != '\\' && text[run] != '\n' &&
             text[run] != '\r' && !(isTemplate && text[run] == '$'))
        ++run;
      value.append(text.substr(i, run - i));
      i = run;
      continue;
    }
    if (i + 1 >= text.size()) break;
    const char e = text[i + 1];
    i += 2;
    switch (e) {
      case 'n':
        emit('\n');
        break;
      case 'r':
        emit('\r');
        break;
      case 't':
        emit('\t');
        break;
      case 'b':
        emit('\b');
        break;
      case 'f':
        emit('\f');
        break;
      case 'v':
        emit('\v');
        break;
      case '\r':
        if (i < text.size() && text[i] == '\n') ++i;
        break;
      case '\n':
        break;
      case 'x': {
        const long cp = HexDigits(text, i, 2);
        if (cp < 0) {
          end = i;
          return std::nullopt;
        }
        emit(cp);
        i += 2;
        break;
      }
      case 'u': {
        size_t next = i;
        const long cp = UnicodeEscape(text, i - 1, next);
        if (cp < 0) {
          end = i;
          return std::nullopt;
        }
        emit(cp);
        i = next;
        break;
      }
      default:
        if (IsOctal(e)) {
          const bool followedByDigit = i < text.size() && text[i] >= '0' && text[i] <= '9';
          if (e == '0' && !followedByDigit) {
            emit(0);
            break;
          }
          // Octal escapes belong to plain strings of old scripts only.
          if (isTemplate) {
            end = i;
            return std::nullopt;
          }
          long cp = e - '0';
          const size_t most = e <= '3' ? 2 : 1;
          for (size_t n = 0; n < most && i < text.size() && IsOctal(text[i]); ++n, ++i)
            cp = cp * 8 + (text[i] - '0');
          emit(cp);
        } else if (IsLineSeparatorAt(text, i - 1)) {
          i += 2;  // the rest of U+2028 or U+2029
        } else {
          // Any other escaped character stands for itself (\' \" \\ \/ \8 ...).
          flush();
          const size_t length = SequenceLength(text, i - 1);
          value.append(text.substr(i - 1, length));
          i += length - 1;
        }
        break;
    }
  }
  end = text.size();
  return std::nullopt;
}

}  // namespace flickvane
