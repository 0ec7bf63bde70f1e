#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flickvane {

// One registry root as text in the regedit export form, so a person can read
// and edit it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Flickvane\VideoWindow]
//   "VideoWindowMovie_Main_Width"="735"
//   @="the key's default value"
//
// Only string values (REG_SZ) exist. In a quoted name or value '\\' and '"'
// are escaped with a backslash; a line break, a carriage return and a NUL
// are written as \n, \r and \0 so a value can never start a line of its
// own. Key paths and value names match without regard to ASCII letter case,
// as on Windows; the first spelling is kept.
class RegistryDocument {
 public:
  struct Value {
    std::string name;  // empty: the key's default value ("@")
    std::string data;
  };
  struct Key {
    std::string path;  // below the root, without a leading '\'; empty: the root
    std::vector<Value> values;
    // Lower-case name -> index into values, so a big file parses in linear time.
    std::unordered_map<std::string, size_t> index;
  };

  // Nullopt when the text is not such a document (no header line, a line
  // that is neither blank, comment, key nor string value, a broken escape).
  static std::optional<RegistryDocument> Parse(std::string_view text, std::string_view rootName);
  std::string ToText(std::string_view rootName) const;

  // Paths are '\'-separated, below the root; leading, trailing and doubled
  // separators are ignored.
  const Key* FindKey(std::string_view path) const;
  // Creates the key and every missing key above it.
  Key& CreateKey(std::string_view path);
  // Names of the keys directly below path, first spelling, file order.
  std::vector<std::string> SubKeyNames(std::string_view path) const;

  static std::optional<std::string> ReadValue(const Key& key, std::string_view name);
  static void WriteValue(Key& key, std::string_view name, std::string_view data);
  static bool DeleteValue(Key& key, std::string_view name);

  // The path in its one normal form: no empty parts.
  static std::string NormalPath(std::string_view path);

 private:
  Key* FindKeyNormal(const std::string& normal);

  std::vector<Key> keys_;
  std::unordered_map<std::string, size_t> keyIndex_;  // lower-case path -> index
};

}  // namespace flickvane
