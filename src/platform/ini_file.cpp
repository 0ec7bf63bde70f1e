/*
 * Keeps an ini file as its list of text lines and classifies lines afresh on every lookup.
 * FromText or Load splits the text into lines. ReadString, HasKey, Sections and Keys scan those
 * lines through FindSection and FindKey. WriteString and DeleteKey change or remove one line each,
 * so comments, blanks and every other line keep their text. ToText joins the lines with the
 * newline found on loading, and Save hands that text to WriteFileAtomically.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace flickvane {
namespace {

// An empty or all-blank input gives an empty view; otherwise the view runs from the first to the
// last non-blank character, e.g. "  a b \r" gives "a b".
std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n\f\v";
  size_t begin = s.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(blanks);
  return s.substr(begin, end - begin + 1);
}

// Only ASCII A to Z change, so bytes of any other letters must match exactly as written.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Drops CR and LF wherever they occur, e.g. "a\r\nb" becomes "ab", so written text cannot spill
// onto a new line.
std::string OneLine(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

// name and value are views into the string given to Classify, so they stay valid only while that
// string lives.
struct Line {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string_view name;
  std::string_view value;
};

Line Classify(std::string_view raw) {
  std::string_view text = Trim(raw);
  Line line;
  // Blank lines and lines whose first non-blank character is ';' stay kOther.
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    size_t close = text.find(']');
    line.kind = Line::kSection;
    // A header without ']' takes the rest of the line as its name, so "[Main" names Main.
    line.name = Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return line;
  }
  size_t eq = text.find('=');
  // A line with neither a leading bracket nor an '=' is kOther, and every lookup skips it.
  if (eq == std::string_view::npos) return line;
  line.kind = Line::kEntry;
  // The first '=' splits name from value, so "a = b=c" gives name a and value "b=c".
  line.name = Trim(text.substr(0, eq));
  line.value = Trim(text.substr(eq + 1));
  // Only one matching pair is removed: "'x'" gives x, while a value that opens with one quote kind
  // and closes with the other stays as written.
  if (line.value.size() >= 2 && (line.value.front() == '"' || line.value.front() == '\'') &&
      line.value.back() == line.value.front())
    line.value = line.value.substr(1, line.value.size() - 2);
  return line;
}

// Lines [begin, end) of the first section called name.
struct Range {
  // header is the section line, begin the line after it, and end the next section line or the line
  // count.
  size_t header, begin, end;
};

std::optional<Range> FindSection(const std::vector<std::string>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    Line l = Classify(lines[i]);
    if (l.kind != Line::kSection || !SameName(l.name, name)) continue;
    size_t end = i + 1;
    while (end < lines.size() && Classify(lines[end]).kind != Line::kSection) ++end;
    return Range{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string>& lines, const Range& r, std::string_view key) {
  for (size_t i = r.begin; i < r.end; ++i) {
    Line l = Classify(lines[i]);
    if (l.kind == Line::kEntry && SameName(l.name, key)) return i;
  }
  return std::nullopt;
}

}  // namespace

IniFile IniFile::FromText(std::string_view text) {
  IniFile ini;
  // A three-byte prefix at the very start is skipped so it never becomes part of the first line's
  // text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // One CR LF anywhere makes every line that ToText writes end with CR LF.
  if (text.find("\r\n") != std::string_view::npos) ini.newline_ = "\r\n";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ini.lines_.emplace_back(line);
    // A text ending in a line break adds no empty last line, and ToText writes a break after every
    // line, so "a\nb\n" comes back unchanged while "a\nb" gains a final break.
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return ini;
}

IniFile IniFile::Load(const std::string& path) {
  // A folder opens as a stream here but fails on the first read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return IniFile();
  std::ifstream in(path, std::ios::binary);
  if (!in) return IniFile();
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromText(text);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto range = FindSection(lines_, section);
  if (!range) return std::string(fallback);
  auto at = FindKey(lines_, *range, key);
  if (!at) return std::string(fallback);
  // The found line is classified again to take its value, already trimmed and stripped of quotes.
  return std::string(Classify(lines_[*at]).value);
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  auto range = FindSection(lines_, section);
  return range && FindKey(lines_, *range, key);
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (const auto& raw : lines_) {
    Line l = Classify(raw);
    if (l.kind != Line::kSection) continue;
    bool seen = false;
    // Case-insensitive comparison keeps only the first spelling, e.g. [Main] followed later by
    // [MAIN] lists Main once.
    for (const auto& n : names) seen = seen || SameName(n, l.name);
    if (!seen) names.emplace_back(l.name);
  }
  return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  auto range = FindSection(lines_, section);
  if (!range) return keys;
  // Only the first section of that name is scanned, matching what ReadString can reach.
  for (size_t i = range->begin; i < range->end; ++i) {
    Line l = Classify(lines_[i]);
    if (l.kind != Line::kEntry) continue;
    bool seen = false;
    for (const auto& k : keys) seen = seen || SameName(k, l.name);
    if (!seen) keys.emplace_back(l.name);
  }
  return keys;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Section and key are trimmed before matching; the value keeps its blanks here, but Classify
  // trims them when the line is read.
  std::string sec = OneLine(Trim(section)), k = OneLine(Trim(key));
  std::string line = k + "=" + OneLine(value);
  auto range = FindSection(lines_, sec);
  if (!range) {
    // A blank line separates the new section from non-blank text above it; an empty file gets no
    // blank line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + sec + "]");
    lines_.push_back(line);
    return;
  }
  if (auto at = FindKey(lines_, *range, k)) {
    // The whole line is replaced, so any spacing or quotes it had are gone.
    lines_[*at] = line;
    return;
  }
  // After the section's last non-blank line, so blank separators stay below.
  size_t insert = range->end;
  while (insert > range->begin && Trim(lines_[insert - 1]).empty()) --insert;
  // E.g. lines [A], x=1, blank, [B] give begin 1 and end 3; the blank moves insert back to 2, so
  // the new key follows x=1 and the blank stays above [B].
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), line);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  auto range = FindSection(lines_, section);
  if (!range) return false;
  auto at = FindKey(lines_, *range, key);
  if (!at) return false;
  // Only the first matching line goes; a duplicate further down then becomes the one that is read.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
  return true;
}

std::string IniFile::ToText() const {
  std::string text;
  for (const auto& l : lines_) text += l + newline_;
  return text;
}

bool IniFile::Save(const std::string& path) const { return WriteFileAtomically(path, ToText()); }

bool WriteFileAtomically(const std::string& path, std::string_view content) {
  // mkstemp fills in the six X to make a unique name and creates the file beside path, so the
  // rename stays within one file system.
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    // A write interrupted by a signal is retried; a failed or zero-length write ends the loop as a
    // failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  // mkstemp creates 0600; keep the mode of the file being replaced.
  struct stat old {};
  // When no file exists yet, stat fails and 0644 is used; masking with 07777 keeps the permission
  // and special bits but drops the file type.
  mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ok = ok && fchmod(fd, mode) == 0;
  // The data must be on disk before the rename makes it the file.
  ok = ok && fsync(fd) == 0;
  // close runs on every path once the file is open, and its own failure also fails the save.
  ok = (close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  // On any failure path is left as it was, because the rename either never ran or did not succeed.
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace flickvane
