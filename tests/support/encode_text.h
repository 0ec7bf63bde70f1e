#pragma once

#include <errno.h>
#include <iconv.h>

#include <stdexcept>
#include <string>

namespace flickvane::testing {

// utf8 written in the encoding the C library's iconv knows as `to` ("CP1251",
// "CP932" ...): the bytes a legacy page or file would hold. Throws when a
// character has no place in that encoding, so a fixture never loses a
// character without the test saying so.
inline std::string EncodeText(const std::string& utf8, const std::string& to) {
  iconv_t cd = iconv_open(to.c_str(), "UTF-8");
  if (cd == iconv_t(-1)) throw std::runtime_error("iconv does not know " + to);
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[4096];
  for (bool flushing = false;;) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    const size_t r = flushing ? iconv(cd, nullptr, nullptr, &o, &oLeft) : iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer, size_t(o - buffer));
    if (r == size_t(-1) && errno == E2BIG) continue;
    if (r == size_t(-1)) {
      iconv_close(cd);
      throw std::runtime_error("not encodable in " + to + " at byte " + std::to_string(utf8.size() - inLeft));
    }
    if (flushing) break;
    flushing = inLeft == 0;
  }
  iconv_close(cd);
  return out;
}

}  // namespace flickvane::testing
