/*
 * Parses JSON text into JsonValue trees with a recursive-descent Reader and writes string literals
 * back with JsonQuote. ParseJson makes one Reader over the text, asks it for a single value at
 * depth 0, then requires that only blanks remain. Every Reader method shares one cursor over the
 * text, moves it past what it consumed, and returns false on the first error, which abandons the
 * whole parse. Object and Array pass the depth down so the nesting limit bounds recursion.
 */
#include "net/json_text.h"
#include "net/text_encoding.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flickvane {
namespace {

// A file is written by us and read back; a nesting this deep is damage, and
// the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 32;

// Holds a reference to the text, not a copy, so the text must outlive the Reader.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  // depth counts the containers around this value; a value inside more than 32 of them is refused,
  // which stops the recursion before the stack runs out.
  bool Value(JsonValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    Blanks();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.kind = JsonValue::Kind::String;
      return String(out.text);
    }
    // Word only matches a prefix, so "trueX" takes "true" here and the caller then fails on the
    // "X".
    if (Word("true")) {
      out.kind = JsonValue::Kind::Bool;
      out.boolean = true;
      return true;
    }
    if (Word("false")) {
      out.kind = JsonValue::Kind::Bool;
      return true;
    }
    // out is always a fresh JsonValue from ParseJson, Object or Array, so its default kind Null
    // and the default false of "false" above need no assignment.
    if (Word("null")) return true;
    return Number(out);
  }

  bool AtEnd() {
    Blanks();
    return at_ == s_.size();
  }

 private:
  void Blanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
  }

  bool Word(const char* word) {
    const std::string w = word;
    if (s_.compare(at_, w.size(), w) != 0) return false;
    at_ += w.size();
    return true;
  }

  bool Object(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Object;
    ++at_;  // '{'
    Blanks();
    // The comma operator steps past '}' and then returns true: an empty object.
    if (at_ < s_.size() && s_[at_] == '}') return ++at_, true;
    for (;;) {
      Blanks();
      std::string name;
      // After a ',' the next member must start with a quote, so a trailing comma as in {"a":1,} is
      // refused.
      if (at_ >= s_.size() || s_[at_] != '"' || !String(name)) return false;
      Blanks();
      if (at_ >= s_.size() || s_[at_++] != ':') return false;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // A repeated name overwrites the earlier value.
      out.members[name] = std::move(member);
      Blanks();
      if (at_ >= s_.size()) return false;
      const char c = s_[at_++];
      if (c == '}') return true;
      if (c != ',') return false;
    }
  }

  bool Array(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Array;
    ++at_;  // '['
    Blanks();
    if (at_ < s_.size() && s_[at_] == ']') return ++at_, true;
    for (;;) {
      JsonValue item;
      // In [1,] the ']' reaches Value, fails as a number, and the array is refused.
      if (!Value(item, depth + 1)) return false;
      out.items.push_back(std::move(item));
      Blanks();
      if (at_ >= s_.size()) return false;
      const char c = s_[at_++];
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

  // Checks the JSON shape (sign, digits, optional fraction and exponent) before strtod, so strtod
  // sees only that literal; "1e400" passes the shape but overflows to infinity and isfinite
  // refuses it.
  bool Number(JsonValue& out) {
    const std::size_t start = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    if (at_ == digits) return false;
    if (at_ < s_.size() && s_[at_] == '.') {
      const std::size_t fraction = ++at_;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
      if (at_ == fraction) return false;
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      const std::size_t exponent = at_;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
      if (at_ == exponent) return false;
    }
    const std::string literal = s_.substr(start, at_ - start);
    out.kind = JsonValue::Kind::Number;
    out.number = std::strtod(literal.c_str(), nullptr);
    return std::isfinite(out.number);
  }

  // Reads exactly four hex digits and moves the cursor past them; any other character fails the
  // parse.
  bool Hex4(unsigned& out) {
    if (at_ + 4 > s_.size()) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  // cp never exceeds 0x10FFFF here: the largest surrogate pair gives 0x10000 + (0x3FF << 10) +
  // 0x3FF.
  static void Utf8(unsigned cp, std::string& out) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool String(std::string& out) {
    ++at_;  // '"'
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '"') return true;
      // Raw control bytes must be escaped; bytes from 0x80 up are copied without any UTF-8 check.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            unsigned low = 0;
            if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return false;
          }
          Utf8(cp, out);
          break;
        }
        default:
          return false;
      }
    }
    // Reached only when the text ends before the closing quote.
    return false;
  }

  const std::string& s_;
  std::size_t at_ = 0;
};

}  // namespace

// The pointer points into members and stays valid only while this value is alive and unchanged.
const JsonValue* JsonValue::Member(const std::string& name) const {
  if (kind != Kind::Object) return nullptr;
  const auto it = members.find(name);
  return it == members.end() ? nullptr : &it->second;
}

std::optional<JsonValue> ParseJson(const std::string& text) {
  Reader reader(text);
  JsonValue value;
  // AtEnd refuses trailing data, so "1 2" reads as nothing.
  if (!reader.Value(value, 0) || !reader.AtEnd()) return std::nullopt;
  return value;
}

std::string JsonQuote(const std::string& value) {
  // SanitizeUtf8 first turns bytes that are not UTF-8 into "?", so the literal is valid UTF-8.
  const std::string valid = SanitizeUtf8(value);
  std::string out = "\"";
  out.reserve(valid.size() + 2);
  for (const char c : valid) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace flickvane
