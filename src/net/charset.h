#pragma once

#include <string>

namespace flickvane {

// Turning answer bodies into UTF-8 text, as a browser reads them (the rules
// are in net/encoding_detect.h). Characters that cannot be decoded become
// "?", as a character outside the system code page would.

// The charset named by a "Content-Type" value, lower case and unquoted;
// empty when none is named.
std::string DeclaredCharset(const std::string& contentType);

// Body bytes as UTF-8 by the charset of a "Content-Type" value alone: a
// label as browsers read it, else a charset iconv knows by that name. A
// missing charset and one nobody knows are read as UTF-8; invalid sequences
// become "?".
std::string DecodeByDeclaredCharset(const std::string& bytes, const std::string& contentType);

// An answer's body as a browser decodes it: byte-order mark, the declared
// charset, a <meta> in its first 1024 bytes, well-formed UTF-8, a guess from
// its bytes, else UTF-8 with "?" for invalid bytes.
std::string DecodeAnswerBody(const std::string& bytes, const std::string& contentType);

// Decodes a downloaded page as GetFilefromURL does: as DecodeAnswerBody, then
// lines joined with CR LF and characters up to 32 trimmed from both ends.
// False if it cannot.
bool DecodePageBody(const std::string& bytes, const std::string& contentType, std::string& text);

}  // namespace flickvane
