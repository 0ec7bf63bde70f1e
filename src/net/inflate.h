#pragma once

#include <cstddef>
#include <string>

namespace flickvane {

// Largest answer we inflate; a bigger one is a failed request, so a small
// compressed bomb cannot exhaust memory.
inline constexpr size_t kInflateCap = size_t(256) << 20;

enum class ContentCoding { Identity, Gzip, Deflate, Other };

// The coding named by a "Content-Encoding" header value.
ContentCoding ContentCodingFromHeader(const std::string& value);

// Inflates a gzip body (one or more members) or a deflate body (zlib-wrapped,
// or raw as some servers send it) into out. False when the body is corrupt or
// truncated, or when its inflated size would exceed cap; out is then empty.
bool InflateBody(ContentCoding coding, const std::string& body, std::string& out, size_t cap = kInflateCap);

}  // namespace flickvane
