#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flickvane {

// An ini file read and written the way the Windows private-profile functions
// do it: sections and keys match without regard to ASCII letter case, the
// first of duplicate sections or keys wins, blanks around names and values
// are dropped, one pair of matching quotes around a value is removed, and a
// missing file, section or key yields the caller's default. Lines that start
// with ';' are comments. Writing keeps every other line as it was.
class IniFile {
 public:
  IniFile() = default;

  static IniFile FromText(std::string_view text);
  // A missing or unreadable file gives an empty ini file, never an error.
  static IniFile Load(const std::string& path);

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  // Section names and the keys of one section in file order (first spelling).
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Sets key in section (created at the end when missing). Line breaks in
  // section, key or value are dropped so a value can never start a new line.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key's line; false when it was not there.
  bool DeleteKey(std::string_view section, std::string_view key);

  std::string ToText() const;
  // Writes the file through a temporary file and a rename, so a crash leaves
  // either the old or the new file. False (old file untouched) on failure.
  bool Save(const std::string& path) const;

 private:
  std::vector<std::string> lines_;
  std::string newline_ = "\n";
};

// Content to path via a temporary file in the same folder, flushed and then
// renamed over path. False when any step fails; the temporary file is removed.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace flickvane
