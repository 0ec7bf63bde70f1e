#include "player/buffer_address.h"

#include "platform/program_folder.h"

namespace flickvane {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only '%' with two hex digits after it is decoded; "%20" gives a space, while "%zz" or a "%2"
    // at the end stays as text.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool IsOurBufferFileAddress(const std::string& address) {
  // A query or fragment would make it another address, so the whole text must match.
  const std::string decoded = PercentDecoded(address);
  // The comparison is exact and case-sensitive after decoding.
  for (const char* name : {"bufferm", "buffertv"})
    if (decoded == "file://" + ProgramPath(name)) return true;
  return false;
}

}  // namespace flickvane
