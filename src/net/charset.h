#pragma once

#include <string>

namespace flickvane {

// Turning answer bodies into UTF-8 text. Characters that cannot be decoded
// become "?", as a character outside the system code page would.

// The charset named by a "Content-Type" value, lower case and unquoted;
// empty when none is named.
std::string DeclaredCharset(const std::string& contentType);

// Body bytes as UTF-8 by the charset of a "Content-Type" value, decoded by
// the C library's iconv. A missing charset, UTF-8 and a charset iconv does
// not know are read as UTF-8; invalid sequences become "?".
std::string DecodeByDeclaredCharset(const std::string& bytes, const std::string& contentType);

// Decodes a downloaded page as GetFilefromURL does: a UTF-16 or UTF-8
// byte-order mark wins, else the declared charset as above; lines are joined
// with CR LF and characters up to 32 trimmed from both ends. False if it
// cannot.
bool DecodePageBody(const std::string& bytes, const std::string& contentType, std::string& text);

}  // namespace flickvane
