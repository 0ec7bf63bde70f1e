#include "net/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace flickvane {
namespace {

// glibc's memmem is a vectorised two-way search, several times faster than
// std::string::find on pages where the marker's first byte is common.
size_t FindFrom(std::string_view haystack, std::string_view needle, size_t from) {
  if (needle.empty() || from > haystack.size()) return std::string_view::npos;
  const void* hit = ::memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
  return hit ? size_t(static_cast<const char*>(hit) - haystack.data()) : std::string_view::npos;
}

}  // namespace

int Explode(const std::string& separator, const std::string& text, TExplodeArray& pieces) {
  pieces.clear();
  if (separator.empty()) {
    pieces.push_back(text);
    return 0;
  }
  // The pieces are cut from text followed by one more separator. An offset
  // walks through the text instead of erasing each piece from the front, and
  // only the end (where a match may run into the added separator) is copied.
  const std::string_view view(text);
  const size_t n = view.size();
  size_t pos = 0;
  for (;;) {
    const size_t hit = view.find(separator, pos);
    if (hit == std::string_view::npos) break;
    pieces.emplace_back(view.substr(pos, hit - pos));
    pos = hit + separator.size();
  }
  const size_t tailStart = std::max(pos, n >= separator.size() ? n - separator.size() + 1 : size_t(0));
  std::string tail;
  tail.reserve(n - tailStart + separator.size());
  tail.append(view.substr(tailStart)).append(separator);
  std::string piece(view.substr(pos, tailStart - pos));
  size_t at = 0;
  while (at < tail.size()) {
    const size_t hit = FindFrom(tail, separator, at);
    if (hit == std::string::npos) {
      // Only a rest shorter than the separator is left (a match took part of
      // the added separator); it counts as one last empty piece.
      pieces.emplace_back();
      break;
    }
    piece.append(tail, at, hit - at);
    pieces.push_back(std::move(piece));
    piece.clear();
    at = hit + separator.size();
  }
  return int(pieces.size()) - 1;
}

std::string ExtractBetween(const std::string& text, const std::string& start, const std::string& end) {
  const size_t s = FindFrom(text, start, 0);
  if (s == std::string::npos) return {};
  const size_t from = s + start.size();
  const size_t e = FindFrom(text, end, from);
  if (e == std::string::npos) return {};
  return text.substr(from, e - from);
}

std::string ExtractBetweenOverlap(const std::string& text, const std::string& start, const std::string& end) {
  const size_t s = FindFrom(text, start, 0);
  if (s == std::string::npos) return {};
  const size_t e = FindFrom(text, end, s + 1);
  if (e == std::string::npos || e <= s + start.size()) return {};
  const size_t from = s + start.size();
  return text.substr(from, e - from);
}

bool IsWebAddress(const std::string& address) {
  std::string head;
  for (char c : address.substr(0, 8)) head += char(std::tolower(static_cast<unsigned char>(c)));
  const size_t schemeEnd = head.rfind("http://", 0) == 0 ? 7 : head.rfind("https://", 0) == 0 ? 8 : 0;
  if (schemeEnd == 0 || address.size() == schemeEnd) return false;
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

std::string TrimBlanksAndControls(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return std::string(text.substr(first, last - first));
}

std::string WebAddressOrEmpty(const std::string& address) {
  std::string trimmed = TrimBlanksAndControls(address);
  return IsWebAddress(trimmed) ? trimmed : std::string();
}

std::string ShortDecimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace flickvane
