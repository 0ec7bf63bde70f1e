#include "net/iconv_converter.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "net/text_encoding.h"

namespace flickvane {
namespace {

bool PlainCharsetName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
  });
}

std::string Upper(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return name;
}

// Bytes per code unit: an undecodable UTF-16 or UTF-32 unit is skipped whole.
size_t CodeUnitSize(const std::string& converter) {
  const std::string name = Upper(converter);
  if (name.rfind("UTF-16", 0) == 0 || name.rfind("UCS-2", 0) == 0) return 2;
  if (name.rfind("UTF-32", 0) == 0 || name.rfind("UCS-4", 0) == 0) return 4;
  return 1;
}

// What each byte of a single-byte charset is as UTF-8: one look-up a byte
// instead of a pass through iconv, which is several times slower on the
// single-byte code pages most legacy pages use.
struct ByteTable {
  struct Entry {
    char utf8[4];
    uint8_t length;  // 0: the byte is no character
  };
  std::array<Entry, 256> entries{};
  bool asciiAsItIs = true;  // bytes below 0x80 are ASCII
};

// glibc's Hebrew and Vietnamese converters join a letter and the marks after
// it into one character, which a table of single bytes cannot.
bool JoinsMarks(const std::string& converter) {
  const std::string name = Upper(converter);
  return name == "CP1255" || name == "CP1258" || name == "WINDOWS-1255" || name == "WINDOWS-1258" ||
         name.rfind("TCVN", 0) == 0;
}

// The table of a charset whose every byte is a character on its own or
// none; nothing for a multi-byte or stateful charset (a byte that only
// starts a character) and for one iconv does not know.
std::unique_ptr<ByteTable> BuildByteTable(const std::string& converter) {
  if (JoinsMarks(converter)) return nullptr;
  iconv_t cd = iconv_open("UTF-8", converter.c_str());
  if (cd == iconv_t(-1)) return nullptr;
  auto table = std::make_unique<ByteTable>();
  for (int b = 0; b < 256; ++b) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char byte = char(b);
    char* in = &byte;
    size_t inLeft = 1;
    char buffer[16];
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    const int error = r == size_t(-1) ? errno : 0;
    if (error == 0) iconv(cd, nullptr, nullptr, &o, &oLeft);
    const size_t length = size_t(o - buffer);
    if (error == EINVAL || (error == 0 && (length == 0 || length > 4 || !IsValidUtf8({buffer, length})))) {
      iconv_close(cd);
      return nullptr;
    }
    ByteTable::Entry& e = table->entries[size_t(b)];
    if (error == 0) {
      std::memcpy(e.utf8, buffer, length);
      e.length = uint8_t(length);
    }
    if (b < 0x80 && (e.length != 1 || e.utf8[0] != char(b))) table->asciiAsItIs = false;
  }
  iconv_close(cd);
  return table;
}

// The byte table of converter, built once; null when it has none.
const ByteTable* ByteTableFor(const std::string& converter) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<ByteTable>> tables;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::string key = Upper(converter);
  auto it = tables.find(key);
  if (it == tables.end()) it = tables.emplace(key, BuildByteTable(converter)).first;
  return it->second.get();
}

bool EightAscii(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return (word & 0x8080808080808080ull) == 0;
}

void ConvertWithTable(const ByteTable& table, std::string_view bytes, std::string& out) {
  // Sized once, then written through a pointer: runs of ASCII eight bytes
  // at a time, every other byte one look-up and one four-byte store (the
  // three bytes of slack at the end are cut off again).
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t size = 0;
  for (size_t i = 0; i < n; ++i) size += std::max<size_t>(table.entries[s[i]].length, 1);
  out.resize(size + 3);
  char* o = out.data();
  size_t i = 0;
  while (i < n) {
    if (table.asciiAsItIs && i + 8 <= n && EightAscii(s + i)) {
      std::memcpy(o, s + i, 8);
      o += 8;
      i += 8;
      continue;
    }
    const ByteTable::Entry& e = table.entries[s[i++]];
    if (e.length == 0) {
      *o++ = '?';
      continue;
    }
    std::memcpy(o, e.utf8, 4);
    o += e.length;
  }
  out.resize(size);
}

}  // namespace

bool IconvKnows(std::string_view name) {
  if (!PlainCharsetName(name)) return false;
  iconv_t cd = iconv_open("UTF-8", std::string(name).c_str());
  if (cd == iconv_t(-1)) return false;
  iconv_close(cd);
  return true;
}

bool ConvertWithIconv(const std::string& converter, std::string_view bytes, std::string& out) {
  if (!PlainCharsetName(converter)) return false;
  if (const ByteTable* table = ByteTableFor(converter)) {
    ConvertWithTable(*table, bytes, out);
    return true;
  }
  iconv_t cd = iconv_open("UTF-8", converter.c_str());
  if (cd == iconv_t(-1)) return false;
  const size_t unit = CodeUnitSize(converter);
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[16384];
  for (;;) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    // Once the input is used up, a null input asks a stateful encoding to
    // close its shift sequence.
    const bool flushing = inLeft == 0;
    const size_t r = flushing ? iconv(cd, nullptr, nullptr, &o, &oLeft) : iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer, size_t(o - buffer));
    if (r != size_t(-1)) {
      if (flushing) break;
      continue;
    }
    if (errno == E2BIG) continue;
    if (errno == EILSEQ && !flushing) {
      out += '?';
      const size_t skip = std::min(unit, inLeft);
      in += skip;
      inLeft -= skip;
      continue;
    }
    // EINVAL: the text ends inside a character.
    out += '?';
    break;
  }
  iconv_close(cd);
  // glibc's UCS-4 converter writes values past U+10FFFF as 5- and 6-byte
  // forms, so what iconv wrote is checked like any other bytes.
  if (!IsValidUtf8(out)) out = SanitizeUtf8(out);
  return true;
}

}  // namespace flickvane
