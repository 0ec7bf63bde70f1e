/*
 * Reads and writes one registry root as text. Parse checks the header line, then builds keys
 * through CreateKey and values through WriteValue, and ToText writes them back in the order keys_
 * holds them. keyIndex_ maps each lower-cased normal path to its slot in keys_, and each Key keeps
 * the same kind of map for its values, so lookups ignore ASCII case while the first spelling is
 * stored. Paths pass through NormalPath before they are indexed, and Escape and ReadQuoted handle
 * the same five escaped characters.
 */
#include "platform/registry_document.h"

#include <algorithm>

namespace flickvane {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";

// Only A to Z change, so the bytes of multi-byte UTF-8 characters compare exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  // Sizes are compared first so std::equal never reads past the end of b; "Software" and
  // "SOFTWARE" match, "Soft" and "Software" do not.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// Each escape here is one ReadQuoted decodes, so a value holding a line break is still written on
// one line.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the
// closing quote. Nullopt on a missing quote or an unknown escape.
std::optional<std::string> ReadQuoted(std::string_view text, size_t& pos) {
  if (pos >= text.size() || text[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so the string is broken.
    if (++pos >= text.size()) return std::nullopt;
    switch (text[pos]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case '0':
        out += '\0';
        break;
      default:
        return std::nullopt;
    }
  }
  // The text ended before a closing quote.
  return std::nullopt;
}

// A trailing '\r' is dropped too, so CRLF files parse like LF ones.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Only non-empty runs between backslashes are kept, and the loop runs until pos passes the end so
// the last part is taken; `\A\\B\` gives `A\B`, and an empty or all-separator path gives the empty
// root path.
std::string RegistryDocument::NormalPath(std::string_view path) {
  std::string out;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t sep = path.find('\\', pos);
    if (sep == std::string_view::npos) sep = path.size();
    if (sep > pos) {
      if (!out.empty()) out += '\\';
      out += path.substr(pos, sep - pos);
    }
    pos = sep + 1;
  }
  return out;
}

std::optional<RegistryDocument> RegistryDocument::Parse(std::string_view text, std::string_view rootName) {
  RegistryDocument doc;
  // A UTF-8 byte order mark, as some editors write one.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool headerSeen = false;
  Key* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    // When there is no newline, npos is passed as the length, which substr clamps to the rest of
    // the text.
    std::string_view line = TrimBlanks(text.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    // Blank and ';' lines are skipped even before the header, so a comment may precede it.
    if (line.empty() || line.front() == ';') continue;
    if (!headerSeen) {
      // The first other line must be one of the two headers, or the whole document is rejected.
      if (line != kHeader && line != kOldHeader) return std::nullopt;
      headerSeen = true;
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') return std::nullopt;
      std::string_view full = line.substr(1, line.size() - 2);
      // head runs to the first backslash, or is the whole name; [hkey_current_user\Software] with
      // rootName HKEY_CURRENT_USER gives below "Software".
      std::string_view head = full.substr(0, full.find('\\'));
      if (!SameText(head, rootName)) return std::nullopt;
      // A bare [Root] leaves below empty, which CreateKey maps to the root key; a repeated section
      // returns the existing key, so its values merge.
      std::string_view below = head.size() < full.size() ? full.substr(head.size() + 1) : std::string_view();
      current = &doc.CreateKey(below);
      continue;
    }
    // A value line before any section has no key to go into.
    if (current == nullptr) return std::nullopt;
    std::string name;
    size_t at = 0;
    // '@' stands unquoted for the default value, stored under the empty name.
    if (line.front() == '@') {
      at = 1;
    } else {
      auto quoted = ReadQuoted(line, at);
      if (!quoted) return std::nullopt;
      name = std::move(*quoted);
    }
    // No blanks are allowed around '='.
    if (at >= line.size() || line[at] != '=') return std::nullopt;
    ++at;
    auto data = ReadQuoted(line, at);
    // Trailing blanks were trimmed, but any other text after the closing quote rejects the line.
    if (!data || at != line.size()) return std::nullopt;
    // A repeated name overwrites the earlier data and keeps the first spelling and position.
    WriteValue(*current, name, *data);
  }
  if (!headerSeen) return std::nullopt;
  return doc;
}

std::string RegistryDocument::ToText(std::string_view rootName) const {
  // Always the newer header, even for a document read with the REGEDIT4 one.
  std::string out(kHeader);
  out += "\n";
  for (const Key& key : keys_) {
    out += "\n[";
    out += rootName;
    if (!key.path.empty()) out += "\\" + key.path;
    out += "]\n";
    for (const Value& value : key.values) {
      out += value.name.empty() ? std::string("@") : "\"" + Escape(value.name) + "\"";
      out += "=\"" + Escape(value.data) + "\"\n";
    }
  }
  return out;
}

const RegistryDocument::Key* RegistryDocument::FindKey(std::string_view path) const {
  auto it = keyIndex_.find(Lower(NormalPath(path)));
  // The pointer is into keys_, so it holds only until a CreateKey that grows the vector.
  return it == keyIndex_.end() ? nullptr : &keys_[it->second];
}

RegistryDocument::Key* RegistryDocument::FindKeyNormal(const std::string& normal) {
  auto it = keyIndex_.find(Lower(normal));
  return it == keyIndex_.end() ? nullptr : &keys_[it->second];
}

RegistryDocument::Key& RegistryDocument::CreateKey(std::string_view path) {
  const std::string normal = NormalPath(path);
  // Every key above it first, so the file lists parents before children.
  size_t sep = 0;
  // For A\B\C this stops at each backslash and adds A, then A\B, if missing, before C itself.
  while ((sep = normal.find('\\', sep)) != std::string::npos) {
    std::string parent(normal.data(), sep);
    if (!FindKeyNormal(parent)) {
      // keys_.size() before the push is the slot the new key fills.
      keyIndex_.emplace(Lower(parent), keys_.size());
      keys_.push_back(Key{parent, {}, {}});
    }
    ++sep;
  }
  // An existing key keeps its first spelling.
  if (Key* key = FindKeyNormal(normal)) return *key;
  keyIndex_.emplace(Lower(normal), keys_.size());
  keys_.push_back(Key{normal, {}, {}});
  return keys_.back();
}

// Every key is scanned, so the cost grows with the whole document.
std::vector<std::string> RegistryDocument::SubKeyNames(std::string_view path) const {
  const std::string normal = NormalPath(path);
  std::vector<std::string> names;
  for (const Key& key : keys_) {
    std::string_view p = key.path;
    // The root is no key's child.
    if (p.empty()) continue;
    // A path without a backslash has the empty parent, so it is listed under the root path.
    std::string_view parent, leaf = p;
    if (size_t sep = p.rfind('\\'); sep != std::string_view::npos) {
      parent = p.substr(0, sep);
      leaf = p.substr(sep + 1);
    }
    if (!SameText(parent, normal)) continue;
    bool seen =
        std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, leaf); });
    if (!seen) names.emplace_back(leaf);
  }
  return names;
}

std::optional<std::string> RegistryDocument::ReadValue(const Key& key, std::string_view name) {
  auto it = key.index.find(Lower(name));
  if (it == key.index.end()) return std::nullopt;
  return key.values[it->second].data;
}

void RegistryDocument::WriteValue(Key& key, std::string_view name, std::string_view data) {
  // emplace adds nothing when the lower-cased name is present, which tells an update from an add;
  // values.size() is the slot push_back fills.
  auto [it, added] = key.index.emplace(Lower(name), key.values.size());
  if (!added) {
    key.values[it->second].data = std::string(data);
    return;
  }
  key.values.push_back(Value{std::string(name), std::string(data)});
}

bool RegistryDocument::DeleteValue(Key& key, std::string_view name) {
  auto it = key.index.find(Lower(name));
  if (it == key.index.end()) return false;
  key.values.erase(key.values.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing shifts every later value down one, so the index is rebuilt rather than patched;
  // deleting slot 1 of three moves the old slot 2 to 1.
  key.index.clear();
  for (size_t i = 0; i < key.values.size(); ++i) key.index.emplace(Lower(key.values[i].name), i);
  return true;
}

}  // namespace flickvane
