#include "series/player_setup.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "net/text_helpers.h"
#include "series/js_string_literal.h"

namespace flickvane {
namespace {

constexpr std::array<std::string_view, 5> kVideoExtensions = {".mp4", ".webm", ".m3u8", ".mpd", ".flv"};
// The types a player set-up names for a video source: MIME types, and the
// short names of the common HTML5 player's "type" option.
constexpr std::array<std::string_view, 9> kVideoTypes = {"application/x-mpegurl",
                                                         "application/vnd.apple.mpegurl",
                                                         "application/dash+xml",
                                                         "mp4",
                                                         "webm",
                                                         "flv",
                                                         "hls",
                                                         "dash",
                                                         "m3u8"};
// A source object is a line or two. Looking further for its braces only
// finds some other object, and costs time on a hostile page.
constexpr size_t kObjectReach = 2048;
// Addresses without a video extension whose object is looked at; a page full
// of them gets no more than this much work.
constexpr int kMostTypeLookups = 256;

constexpr size_t npos = std::string_view::npos;

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsQuote(char c) { return c == '"' || c == '\'' || c == '`'; }

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// For the key name at text[at] (bare, or in matching quotes) followed by
// ":": where its value starts, and where the key starts; npos otherwise.
size_t ValueAfterKey(std::string_view text, size_t at, std::string_view name, size_t& keyStart) {
  const bool quoted = at > 0 && (text[at - 1] == '"' || text[at - 1] == '\'');
  keyStart = quoted ? at - 1 : at;
  size_t p = at + name.size();
  if (quoted) {
    if (p >= text.size() || text[p] != text[at - 1]) return npos;
    ++p;
  } else {
    // "image_file:" or "player.file" is another name.
    if (at > 0 && (IsIdentifierChar(text[at - 1]) || text[at - 1] == '.')) return npos;
    if (p < text.size() && IsIdentifierChar(text[p])) return npos;
  }
  while (p < text.size() && IsBlank(text[p])) ++p;
  if (p >= text.size() || text[p] != ':') return npos;
  for (++p; p < text.size() && IsBlank(text[p]);) ++p;
  return p;
}

// The position after the "]" that closes the list opened at text[open] (the
// end of the text when none does); brackets inside strings do not count.
size_t ListEnd(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size();) {
    if (IsQuote(text[i])) {
      size_t end = i;
      ReadJsStringLiteral(text, i, end);
      i = std::max(end, i + 1);
      continue;
    }
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth == 0) return i + 1;
    ++i;
  }
  return text.size();
}

bool HasVideoExtension(const std::string& address) {
  const std::string path = Lower(address.substr(0, address.find_first_of("?#")));
  return std::any_of(kVideoExtensions.begin(), kVideoExtensions.end(),
                     [&path](std::string_view ext) { return path.ends_with(ext); });
}

bool IsVideoType(const std::string& type) {
  const std::string t = Lower(TrimBlanksAndControls(type));
  return t.starts_with("video/") || std::find(kVideoTypes.begin(), kVideoTypes.end(), t) != kVideoTypes.end();
}

// Whether the object around the key at keyStart (whose value ends at
// valueEnd) has a "type" naming a video. The opening brace is looked for
// back to floor at most, the closing one forward.
bool ObjectNamesVideoType(std::string_view text, size_t keyStart, size_t valueEnd, size_t floor) {
  const size_t low = std::max(floor, keyStart > kObjectReach ? keyStart - kObjectReach : size_t(0));
  size_t open = npos;
  for (size_t i = keyStart, depth = 0; i-- > low;) {
    if (text[i] == '}') ++depth;
    if (text[i] == '{' && depth-- == 0) {
      open = i;
      break;
    }
  }
  if (open == npos) return false;
  const std::string_view reach = text.substr(0, std::min(text.size(), valueEnd + kObjectReach));
  size_t close = npos;
  for (size_t i = valueEnd, depth = 0; i < reach.size() && close == npos;) {
    if (IsQuote(reach[i])) {
      size_t end = i;
      ReadJsStringLiteral(reach, i, end);
      i = std::max(end, i + 1);
      continue;
    }
    if (reach[i] == '{') ++depth;
    if (reach[i] == '}' && depth-- == 0) close = i;
    ++i;
  }
  if (close == npos) return false;
  const std::string_view object = text.substr(0, close);
  for (size_t at = object.find("type", open); at != npos; at = object.find("type", at + 4)) {
    size_t typeKey = 0;
    const size_t value = ValueAfterKey(object, at, "type", typeKey);
    if (value == npos || value >= object.size() || !IsQuote(object[value])) continue;
    size_t end = value;
    const auto type = ReadJsStringLiteral(object, value, end);
    if (type && IsVideoType(*type)) return true;
  }
  return false;
}

bool StartsWithAt(std::string_view text, size_t at, std::string_view word) {
  return text.substr(at, word.size()) == word;
}

}  // namespace

std::string ResolveCharacterReferences(std::string_view text) {
  struct Named {
    std::string_view name;
    const char* value;
  };
  constexpr std::array<Named, 6> kNamed = {
      {{"amp;", "&"}, {"lt;", "<"}, {"gt;", ">"}, {"quot;", "\""}, {"apos;", "'"}, {"nbsp;", "\xC2\xA0"}}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    const std::string_view rest = text.substr(i + 1);
    const auto named =
        std::find_if(kNamed.begin(), kNamed.end(), [&](const Named& n) { return rest.starts_with(n.name); });
    if (named != kNamed.end()) {
      out += named->value;
      i += 1 + named->name.size();
      continue;
    }
    if (rest.starts_with("#")) {
      const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
      size_t j = hex ? 2 : 1;
      uint32_t cp = 0;
      const size_t digitsStart = j;
      for (; j < rest.size() && j - digitsStart < 8; ++j) {
        const char c = rest[j];
        const int d = c >= '0' && c <= '9'          ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
        if (d < 0) break;
        cp = cp * (hex ? 16 : 10) + uint32_t(d);
      }
      if (j > digitsStart && j < rest.size() && rest[j] == ';') {
        AppendUtf8(out, cp == 0 || cp > 0x10FFFF ? 0xFFFD : cp);
        i += 1 + j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string VideoAddressInSetup(std::string_view text, SetupText kind) {
  size_t listEnd = 0;  // text before this position lies in a sources list
  size_t lastValueEnd = 0;
  int typeLookups = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    std::string_view name;
    if (c == 'f' && StartsWithAt(text, i, "file"))
      name = "file";
    else if (c == 's' && StartsWithAt(text, i, "sources"))
      name = "sources";
    else if (c == 's' && StartsWithAt(text, i, "src"))
      name = "src";
    size_t keyStart = i;
    const size_t value = name.empty() ? npos : ValueAfterKey(text, i, name, keyStart);
    if (value == npos || value >= text.size()) {
      ++i;
      continue;
    }
    if (name == "sources") {
      // A list inside a list is already counted in.
      if (text[value] == '[' && value >= listEnd) listEnd = ListEnd(text, value);
      i = value;
      continue;
    }
    if ((name == "src" && i >= listEnd) || !IsQuote(text[value])) {
      i = value;
      continue;
    }
    size_t end = value;
    const auto literal = ReadJsStringLiteral(text, value, end);
    // A broken string is skipped as a whole: its bytes are never read again.
    i = std::max(end, value + 1);
    if (!literal) continue;
    const std::string address =
        TrimBlanksAndControls(kind == SetupText::AsSent ? ResolveCharacterReferences(*literal) : *literal);
    if (IsWebAddress(address)) {
      if (HasVideoExtension(address)) return address;
      if (typeLookups++ < kMostTypeLookups && ObjectNamesVideoType(text, keyStart, end, lastValueEnd))
        return address;
    }
    lastValueEnd = end;
  }
  return "";
}

}  // namespace flickvane
