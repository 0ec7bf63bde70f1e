#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/text_encoding.h"

namespace flickvane {

// Deciding which encoding a page or a text file is in, from what it declares
// and from its bytes.

// What decided an encoding.
enum class EncodingSource {
  ByteOrderMark,  // the first bytes are a byte-order mark
  Declared,       // the charset of the answer's "Content-Type" header
  MetaTag,        // a <meta> in the page's first 1024 bytes
  ValidUtf8,      // nothing declared, and the bytes are well-formed UTF-8
  Detected,       // nothing declared, not UTF-8: guessed from the bytes (uchardet)
  Fallback,       // nothing declared or guessed
};

// A name for the source ("byte-order mark", "detected" ...), for messages
// and command-line output.
const char* EncodingSourceName(EncodingSource source);

struct EncodingChoice {
  TextEncoding encoding;
  EncodingSource source = EncodingSource::Fallback;
  size_t markLength = 0;  // bytes of a byte-order mark, skipped when decoding
};

// The encoding a byte-order mark at the start of bytes names, with the
// mark's length: UTF-8, UTF-16LE and UTF-16BE, and with utf32 also UTF-32LE
// and UTF-32BE (FF FE 00 00 is read as UTF-32LE then, not as UTF-16LE).
std::optional<EncodingChoice> EncodingFromByteOrderMark(std::string_view bytes, bool utf32);

// How many bytes of text the detector reads at most: enough for a steady
// guess, few enough that guessing costs well under a millisecond on a page.
inline constexpr size_t kPageDetectionSample = 4096;
inline constexpr size_t kFileDetectionSample = 64 * 1024;

// The detector's guess for bytes that are not UTF-8, or nothing. It reads the
// pieces of text (between tags and line ends) that hold non-ASCII bytes, at
// most sampleLimit bytes of them. A single-byte ISO guess for text that has
// bytes 0x80-0x9F (control codes in ISO-8859, letters and punctuation in the
// Windows code pages) becomes the Windows code page of the same letters.
std::optional<TextEncoding> DetectEncoding(std::string_view bytes, size_t sampleLimit);

// The encoding a browser reads a page in: a byte-order mark, else the
// charset its answer declares (a label browsers know, else a charset iconv
// knows by that name), else a <meta> in its first 1024 bytes. With none of them,
// well-formed UTF-8 stays UTF-8; other bytes get the detector's guess, and
// without one they are read as UTF-8 (invalid bytes become "?").
EncodingChoice ChoosePageEncoding(std::string_view bytes, std::string_view declaredCharset);

// The encoding a text file of unknown origin (a subtitle file) is read in: a
// byte-order mark (UTF-8, UTF-16, UTF-32), else UTF-8 when it is well-formed
// UTF-8, else the detector's guess, else the encoding fallbackLabel names
// (windows-1252 when it names none).
EncodingChoice ChooseTextFileEncoding(std::string_view bytes, std::string_view fallbackLabel);

// bytes as UTF-8 in the chosen encoding, without the byte-order mark.
std::string DecodeChosen(const EncodingChoice& choice, std::string_view bytes);

}  // namespace flickvane
