#include "series/packed_script.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "series/js_string_literal.h"

namespace flickvane {
namespace {

// The packer's decoder is a few hundred bytes; a longer body is some other
// program, and reading it would only cost time.
constexpr size_t kMaxBodyBytes = 4096;
// A real packed script unpacks to a few times its size. A word list of long
// words named over and over by one-letter codes could ask for gigabytes.
constexpr size_t kMaxOutputBase = size_t(8) << 20;
constexpr size_t kMaxOutputPerScriptByte = 16;
// Counts and bases are small numbers; more digits are not the packer's.
constexpr size_t kMaxNumberDigits = 9;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A word character of the packer's regular expressions (\w).
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifierChar(char c) { return IsWordChar(c) || c == '$'; }

// Reads the script token by token; every step skips the blanks before it.
class Cursor {
 public:
  Cursor(std::string_view text, size_t at) : text_(text), at_(at) {}
  size_t At() const { return at_; }
  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  bool Take(char c) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // A whole word: "c" does not take the start of "charCode".
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (text_.substr(at_, word.size()) != word) return false;
    const size_t after = at_ + word.size();
    if (after < text_.size() && IsIdentifierChar(text_[after])) return false;
    at_ = after;
    return true;
  }
  bool TakeIdentifier() {
    SkipBlanks();
    const size_t start = at_;
    while (at_ < text_.size() && IsIdentifierChar(text_[at_])) ++at_;
    return at_ > start;
  }
  std::optional<std::string> String() {
    SkipBlanks();
    size_t end = at_;
    auto value = ReadJsStringLiteral(text_, at_, end);
    if (value) at_ = end;
    return value;
  }
  std::optional<size_t> Number() {
    SkipBlanks();
    size_t value = 0;
    const size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < kMaxNumberDigits)
      value = value * 10 + size_t(text_[at_++] - '0');
    if (at_ == start || (at_ < text_.size() && IsIdentifierChar(text_[at_]))) return std::nullopt;
    return value;
  }

 private:
  std::string_view text_;
  size_t at_;
};

// The position after "eval(function(p,a,c,k,e," at page[at], or npos.
size_t PackerHeaderEnd(std::string_view page, size_t at) {
  if (page.substr(at, 5) != "eval(") return std::string_view::npos;
  Cursor cursor(page, at + 5);
  if (!cursor.TakeWord("function") || !cursor.Take('(')) return std::string_view::npos;
  for (const char* name : {"p", "a", "c", "k", "e"})
    if (!cursor.TakeWord(name) || !cursor.Take(',')) return std::string_view::npos;
  return cursor.At();
}

// The position of the '}' that closes the function body opened at text[open],
// reading strings, regular expressions and comments the way the engine does,
// so a brace inside them does not count; npos when there is none within the
// decoder's length.
size_t BodyClose(std::string_view text, size_t open) {
  const std::string_view s = text.substr(0, std::min(text.size(), open + kMaxBodyBytes));
  constexpr size_t npos = std::string_view::npos;
  int depth = 0;
  // After an operand a "/" divides; anywhere else it starts a regular expression.
  bool afterOperand = false;
  for (size_t i = open; i < s.size();) {
    const char c = s[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '\'' || c == '"' || c == '`') {
      size_t end = i;
      if (!ReadJsStringLiteral(s, i, end)) return npos;
      i = end;
      afterOperand = true;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      i = s.find('\n', i);
      if (i == npos) return npos;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i = s.find("*/", i + 2);
      if (i == npos) return npos;
      i += 2;
    } else if (c == '/' && !afterOperand) {
      bool inClass = false;
      bool closed = false;
      for (++i; i < s.size() && !closed; ++i) {
        if (s[i] == '\\') {
          ++i;
        } else if (s[i] == '\n') {
          return npos;
        } else if (inClass) {
          inClass = s[i] != ']';
        } else if (s[i] == '[') {
          inClass = true;
        } else if (s[i] == '/') {
          closed = true;
        }
      }
      if (!closed) return npos;
      while (i < s.size() && IsIdentifierChar(s[i])) ++i;  // flags
      afterOperand = true;
    } else if (IsIdentifierChar(c)) {
      const size_t start = i;
      while (i < s.size() && IsIdentifierChar(s[i])) ++i;
      const std::string_view word = s.substr(start, i - start);
      afterOperand = !(word == "return" || word == "typeof" || word == "case" || word == "in" ||
                       word == "of" || word == "new" || word == "delete" || word == "void" ||
                       word == "throw" || word == "else" || word == "do" || word == "instanceof");
    } else {
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) return i;
      afterOperand = c == ')' || c == ']' || c == '}';
      ++i;
    }
  }
  return npos;
}

// How the packer wrote its codes.
enum class CodeForm {
  Digits,     // base radix with the digits 0-9, a-z, A-Z (decimal when radix is 10)
  HighAscii,  // base radix with the characters U+00A1 .. U+00FF as digits
};

struct CodeReader {
  CodeForm form;
  unsigned radix;
};

// The code reader of a decoder body (its blanks removed) with base a, or
// nullopt when the body is not the packer's decoder. The encoding function
// (e) says how codes are written; each form is read exactly as that function
// writes it, so no other string is taken for a code.
std::optional<CodeReader> ReaderOfBody(const std::string& body, size_t a) {
  const auto has = [&body](const char* part) { return body.find(part) != std::string::npos; };
  // The decoding loop: each code replaced by its word when the word is there.
  if (!has("while(c--)") || !has("if(k[c])") || !has(".replace(newRegExp(")) return std::nullopt;
  if (!body.ends_with("returnp") && !body.ends_with("returnp;")) return std::nullopt;
  if (has("String.fromCharCode(c%a+161)")) {
    if (a < 1 || a > 95) return std::nullopt;
    return CodeReader{CodeForm::HighAscii, unsigned(a)};
  }
  if (has("String.fromCharCode(c+29)")) {
    if (a < 1 || a > 62) return std::nullopt;
    return CodeReader{CodeForm::Digits, unsigned(a)};
  }
  // c.toString(a) throws for a base below 2: the engine would give nothing.
  if (has(".toString(a)")) {
    if (a < 2 || a > 36) return std::nullopt;
    return CodeReader{CodeForm::Digits, unsigned(a)};
  }
  if (has(".toString(36)")) return CodeReader{CodeForm::Digits, 36};
  // The codes are the indices themselves.
  if (has("e=function(c){returnc}") || has("'+c+'")) return CodeReader{CodeForm::Digits, 10};
  return std::nullopt;
}

// The code point at text[at] and its length in bytes: UTF-8 where the bytes
// are UTF-8, else the byte itself (a page read as Latin-1).
uint32_t CodePointAt(std::string_view text, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 1) return lead;
  bool valid = length > 0 && lead <= 0xF4 && at + length <= text.size();
  for (size_t i = 1; valid && i < length; ++i) valid = (byte(at + i) & 0xC0) == 0x80;
  if (!valid) {
    length = 1;
    return lead;
  }
  uint32_t cp = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(at + i) & 0x3F);
  return cp;
}

bool IsHighAsciiDigit(uint32_t cp) { return cp >= 0xA1 && cp <= 0xFF; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 36;
  return -1;
}

// One stretch of text: a candidate code (a run of word characters, or of
// high-ASCII characters), or the run of other characters up to the next one.
struct Stretch {
  size_t end;
  bool code;
};

Stretch NextStretch(std::string_view text, size_t at, CodeForm form) {
  size_t i = at;
  if (form == CodeForm::Digits) {
    const bool code = IsWordChar(text[at]);
    while (i < text.size() && IsWordChar(text[i]) == code) ++i;
    return {i, code};
  }
  size_t length = 0;
  const bool code = IsHighAsciiDigit(CodePointAt(text, at, length));
  while (i < text.size() && IsHighAsciiDigit(CodePointAt(text, i, length)) == code) i += length;
  return {i, code};
}

// The word index that code names, or nullopt: the packer's codes have no
// leading zero, no digit at or above the base, and name an index below count.
std::optional<size_t> IndexOfCode(std::string_view code, const CodeReader& reader, size_t count) {
  uint64_t index = 0;
  size_t digits = 0;
  for (size_t i = 0; i < code.size(); ++digits) {
    int digit = -1;
    if (reader.form == CodeForm::Digits) {
      digit = DigitValue(code[i++]);
    } else {
      size_t length = 0;
      digit = int(CodePointAt(code, i, length)) - 0xA1;
      i += length;
    }
    if (digit < 0 || unsigned(digit) >= reader.radix || (digits > 0 && index == 0)) return std::nullopt;
    index = index * reader.radix + unsigned(digit);
    if (index >= count) return std::nullopt;
  }
  return index;
}

// The payload with every code replaced by its word (a code whose word is
// empty stays), or nullopt at the first string that is no code of this list
// or when the output outgrows limit.
std::optional<std::string> Decode(std::string_view payload, const CodeReader& reader,
                                  const std::vector<std::string_view>& words, size_t limit) {
  std::string out;
  out.reserve(std::min(limit, payload.size() * 2));
  for (size_t i = 0; i < payload.size();) {
    const Stretch next = NextStretch(payload, i, reader.form);
    const std::string_view piece = payload.substr(i, next.end - i);
    i = next.end;
    if (!next.code) {
      out += piece;
      continue;
    }
    const auto index = IndexOfCode(piece, reader, words.size());
    if (!index) return std::nullopt;
    out += words[*index].empty() ? piece : words[*index];
    if (out.size() > limit) return std::nullopt;
  }
  return out;
}

// Without the dictionary the decoder replaces code after code over the whole
// text, from the last index down, so a word that is itself the code of a
// lower index with a word would be replaced once more. The packer keeps such
// words in their own code's place; a list that does not is read as the
// engine would read it, by the engine.
bool WordsReplacedAgain(const std::vector<std::string_view>& words, const CodeReader& reader) {
  for (size_t c = 0; c < words.size(); ++c) {
    for (size_t i = 0; i < words[c].size();) {
      const Stretch next = NextStretch(words[c], i, reader.form);
      if (next.code) {
        const auto index = IndexOfCode(words[c].substr(i, next.end - i), reader, c);
        if (index && !words[*index].empty()) return true;
      }
      i = next.end;
    }
  }
  return false;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t from = 0;
  for (size_t hit; (hit = text.find(separator, from)) != std::string_view::npos;
       from = hit + separator.size())
    pieces.push_back(text.substr(from, hit - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

}  // namespace

size_t PackedScriptStart(std::string_view page) {
  const size_t first = page.find("eval(");
  for (size_t at = first; at != std::string_view::npos; at = page.find("eval(", at + 5))
    if (PackerHeaderEnd(page, at) != std::string_view::npos) return at;
  return first;
}

std::optional<std::string> UnpackPackedScript(std::string_view script) {
  const size_t header = PackerHeaderEnd(script, 0);
  if (header == std::string_view::npos) return std::nullopt;
  Cursor cursor(script, header);
  if (!cursor.TakeIdentifier() || !cursor.Take(')') || !cursor.Take('{')) return std::nullopt;
  const size_t open = cursor.At() - 1;
  const size_t close = BodyClose(script, open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string body;
  for (char c : script.substr(open + 1, close - open - 1))
    if (!IsBlank(c)) body += c;

  // ('payload', a, count, 'w0|w1|...'.split('|') [, 0, {}] ))
  cursor = Cursor(script, close + 1);
  if (!cursor.Take('(')) return std::nullopt;
  const auto payload = cursor.String();
  if (!payload || !cursor.Take(',')) return std::nullopt;
  const auto base = cursor.Number();
  if (!base || !cursor.Take(',')) return std::nullopt;
  const auto count = cursor.Number();
  if (!count || !cursor.Take(',')) return std::nullopt;
  const auto wordList = cursor.String();
  if (!wordList || !cursor.Take('.') || !cursor.TakeWord("split") || !cursor.Take('(')) return std::nullopt;
  const auto separator = cursor.String();
  if (!separator || separator->empty() || !cursor.Take(')')) return std::nullopt;
  const bool dictionaryGiven = cursor.Take(',');
  if (dictionaryGiven && (!cursor.Number() || !cursor.Take(',') || !cursor.Take('{') || !cursor.Take('}')))
    return std::nullopt;
  if (!cursor.Take(')') || !cursor.Take(')')) return std::nullopt;

  const auto reader = ReaderOfBody(body, *base);
  if (!reader) return std::nullopt;
  const std::vector<std::string_view> words = Split(*wordList, *separator);
  if (*count == 0 || words.size() != *count) return std::nullopt;
  // The fast decoder fills the dictionary passed last; without it the
  // engine stops with an error. The slow one replaces code after code.
  const bool fastDecoder = body.find("''.replace(/^/,String)") != std::string::npos;
  if (fastDecoder ? !dictionaryGiven : WordsReplacedAgain(words, *reader)) return std::nullopt;
  return Decode(*payload, *reader, words, kMaxOutputBase + kMaxOutputPerScriptByte * script.size());
}

}  // namespace flickvane
