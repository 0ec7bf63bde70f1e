#include "net/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace flickvane {
namespace {

enum class Outcome { Ok, Corrupt, TooBig };

// One zlib stream over the whole body; windowBits picks gzip (31), zlib (15)
// or raw deflate (-15). Gzip members that follow one another are all read.
Outcome InflateWith(int windowBits, const std::string& body, std::string& out, size_t cap) {
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) return Outcome::Corrupt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  zs.avail_in = uInt(body.size());
  char chunk[64 * 1024];
  Outcome outcome = Outcome::Ok;
  for (;;) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    const size_t produced = sizeof chunk - zs.avail_out;
    if (produced > cap - out.size()) {
      outcome = Outcome::TooBig;
      break;
    }
    out.append(chunk, produced);
    if (rc == Z_STREAM_END) {
      // Another gzip member may follow; anything else after the end is ignored.
      if (windowBits > 16 && zs.avail_in >= 2 && zs.next_in[0] == 0x1f && zs.next_in[1] == 0x8b) {
        inflateReset(&zs);
        continue;
      }
      break;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in > 0 && zs.avail_out > 0) continue;
    // Z_BUF_ERROR with no input left means the body stopped early.
    outcome = Outcome::Corrupt;
    break;
  }
  inflateEnd(&zs);
  if (outcome != Outcome::Ok) out.clear();
  return outcome;
}

}  // namespace

ContentCoding ContentCodingFromHeader(const std::string& value) {
  std::string v;
  for (char c : value)
    if (!std::isspace(static_cast<unsigned char>(c))) v += char(std::tolower(static_cast<unsigned char>(c)));
  if (v.empty() || v == "identity") return ContentCoding::Identity;
  if (v == "gzip" || v == "x-gzip") return ContentCoding::Gzip;
  if (v == "deflate") return ContentCoding::Deflate;
  return ContentCoding::Other;
}

bool InflateBody(ContentCoding coding, const std::string& body, std::string& out, size_t cap) {
  out.clear();
  // zlib counts input in 32-bit units; bodies are capped far below that.
  if (body.size() > 0xffffffffu) return false;
  if (body.empty()) return true;
  try {
    switch (coding) {
      case ContentCoding::Identity:
      case ContentCoding::Other:
        if (body.size() > cap) return false;
        out = body;
        return true;
      case ContentCoding::Gzip:
        return InflateWith(16 + MAX_WBITS, body, out, cap) == Outcome::Ok;
      case ContentCoding::Deflate: {
        const Outcome zlibWrapped = InflateWith(MAX_WBITS, body, out, cap);
        if (zlibWrapped != Outcome::Corrupt) return zlibWrapped == Outcome::Ok;
        return InflateWith(-MAX_WBITS, body, out, cap) == Outcome::Ok;
      }
    }
  } catch (...) {
    out.clear();
  }
  return false;
}

}  // namespace flickvane
