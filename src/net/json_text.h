#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flickvane {

// The little JSON the history file and the command-line tool need: objects,
// arrays, strings, numbers, true, false and null. Strings stay UTF-8; "\u" escapes (with surrogate
// pairs) become UTF-8. Anything malformed reads as nothing at all, so a
// damaged file is told apart from an empty one.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;               // Array
  std::map<std::string, JsonValue> members;   // Object; a repeated name keeps the last value

  // The member called name, or nullptr when this is no object or has none.
  const JsonValue* Member(const std::string& name) const;
};

// The whole of text as one value (blanks around it allowed), or nothing.
std::optional<JsonValue> ParseJson(const std::string& text);

// value as a JSON string literal with its quotes: '"', '\' and control
// characters escaped, a byte that is no UTF-8 as "?", everything else as it is.
std::string JsonQuote(const std::string& value);

}  // namespace flickvane
