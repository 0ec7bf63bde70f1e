/*
 * Turns encoding labels into a TextEncoding, a display name plus an iconv converter name, and
 * turns page bytes into UTF-8. EncodingForLabel trims a label, matches it against the label table
 * without regard to ASCII case, and builds the result from the matching encoding row. DecodeToUtf8
 * then converts through iconv, or keeps the bytes as UTF-8 with each ill-formed byte replaced by
 * "?". IsValidUtf8, SanitizeUtf8 and FirstNonAscii share SkipAscii and SequenceLength, so they
 * agree on what counts as well-formed.
 */
#include "net/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "net/iconv_converter.h"

namespace flickvane {
namespace {

// The encodings browsers decode, each with the iconv converter that decodes
// it the same way. Where a browser reads a label as a larger encoding than
// its name says, the converter is that larger one: GBK as GB18030, Big5 with
// the Hong Kong additions, Shift_JIS as Microsoft's CP932 (the circled digits
// and the NEC and IBM rows), EUC-KR as windows-949, EUC-JP with Microsoft's
// additions.
// clang-format off
enum Encoding : uint8_t {
  // Each value is the row index of its encoding in kEncodings, which FromRow indexes directly, so
  // the two lists must keep the same order.
  kUtf8, kIbm866, kIso8859_2, kIso8859_3, kIso8859_4, kIso8859_5, kIso8859_6, kIso8859_7, kIso8859_8,
  kIso8859_8I, kIso8859_10, kIso8859_13, kIso8859_14, kIso8859_15, kIso8859_16, kKoi8R, kKoi8U, kMacintosh,
  kWindows874, kWindows1250, kWindows1251, kWindows1252, kWindows1253, kWindows1254, kWindows1255,
  kWindows1256, kWindows1257, kWindows1258, kMacCyrillic, kGbk, kGb18030, kBig5, kEucJp, kIso2022Jp,
  kShiftJis, kEucKr, kUtf16Be, kUtf16Le,
};
// clang-format on

struct EncodingRow {
  // The name callers see; converter is the name handed to iconv.
  const char* name;
  const char* converter;
};

// The UTF-8 row has an empty converter, so DecodeToUtf8 skips iconv for it and only sanitizes the
// bytes.
constexpr EncodingRow kEncodings[] = {
    {"UTF-8", ""},
    {"IBM866", "IBM866"},
    {"ISO-8859-2", "ISO-8859-2"},
    {"ISO-8859-3", "ISO-8859-3"},
    {"ISO-8859-4", "ISO-8859-4"},
    {"ISO-8859-5", "ISO-8859-5"},
    {"ISO-8859-6", "ISO-8859-6"},
    {"ISO-8859-7", "ISO-8859-7"},
    {"ISO-8859-8", "ISO-8859-8"},
    // Logical order instead of visual: the same characters.
    {"ISO-8859-8-I", "ISO-8859-8"},
    {"ISO-8859-10", "ISO-8859-10"},
    {"ISO-8859-13", "ISO-8859-13"},
    {"ISO-8859-14", "ISO-8859-14"},
    {"ISO-8859-15", "ISO-8859-15"},
    {"ISO-8859-16", "ISO-8859-16"},
    {"KOI8-R", "KOI8-R"},
    {"KOI8-U", "KOI8-U"},
    {"macintosh", "MACINTOSH"},
    {"windows-874", "CP874"},
    {"windows-1250", "CP1250"},
    {"windows-1251", "CP1251"},
    {"windows-1252", "CP1252"},
    {"windows-1253", "CP1253"},
    {"windows-1254", "CP1254"},
    {"windows-1255", "CP1255"},
    {"windows-1256", "CP1256"},
    {"windows-1257", "CP1257"},
    {"windows-1258", "CP1258"},
    {"x-mac-cyrillic", "MAC-CYRILLIC"},
    {"GBK", "GB18030"},
    {"gb18030", "GB18030"},
    {"Big5", "BIG5-HKSCS"},
    {"EUC-JP", "EUC-JP-MS"},
    {"ISO-2022-JP", "ISO-2022-JP"},
    {"Shift_JIS", "CP932"},
    {"EUC-KR", "CP949"},
    {"UTF-16BE", "UTF-16BE"},
    {"UTF-16LE", "UTF-16LE"},
};

struct LabelRow {
  const char* label;
  // Several labels share one encoding, and some name a different one than they seem to: "latin1",
  // "ascii" and "iso-8859-1" all give windows-1252, and "iso-8859-9" gives windows-1254.
  Encoding encoding;
};

// Every label browsers know for the encodings above, lower case.
// clang-format off
constexpr LabelRow kLabels[] = {
    {"unicode-1-1-utf-8", kUtf8}, {"unicode11utf8", kUtf8}, {"unicode20utf8", kUtf8}, {"utf-8", kUtf8},
    {"utf8", kUtf8}, {"x-unicode20utf8", kUtf8},
    {"866", kIbm866}, {"cp866", kIbm866}, {"csibm866", kIbm866}, {"ibm866", kIbm866},
    {"csisolatin2", kIso8859_2}, {"iso-8859-2", kIso8859_2}, {"iso-ir-101", kIso8859_2},
    {"iso8859-2", kIso8859_2}, {"iso88592", kIso8859_2}, {"iso_8859-2", kIso8859_2},
    {"iso_8859-2:1987", kIso8859_2}, {"l2", kIso8859_2}, {"latin2", kIso8859_2},
    {"csisolatin3", kIso8859_3}, {"iso-8859-3", kIso8859_3}, {"iso-ir-109", kIso8859_3},
    {"iso8859-3", kIso8859_3}, {"iso88593", kIso8859_3}, {"iso_8859-3", kIso8859_3},
    {"iso_8859-3:1988", kIso8859_3}, {"l3", kIso8859_3}, {"latin3", kIso8859_3},
    {"csisolatin4", kIso8859_4}, {"iso-8859-4", kIso8859_4}, {"iso-ir-110", kIso8859_4},
    {"iso8859-4", kIso8859_4}, {"iso88594", kIso8859_4}, {"iso_8859-4", kIso8859_4},
    {"iso_8859-4:1988", kIso8859_4}, {"l4", kIso8859_4}, {"latin4", kIso8859_4},
    {"csisolatincyrillic", kIso8859_5}, {"cyrillic", kIso8859_5}, {"iso-8859-5", kIso8859_5},
    {"iso-ir-144", kIso8859_5}, {"iso8859-5", kIso8859_5}, {"iso88595", kIso8859_5},
    {"iso_8859-5", kIso8859_5}, {"iso_8859-5:1988", kIso8859_5},
    {"arabic", kIso8859_6}, {"asmo-708", kIso8859_6}, {"csiso88596e", kIso8859_6}, {"csiso88596i", kIso8859_6},
    {"csisolatinarabic", kIso8859_6}, {"ecma-114", kIso8859_6}, {"iso-8859-6", kIso8859_6},
    {"iso-8859-6-e", kIso8859_6}, {"iso-8859-6-i", kIso8859_6}, {"iso-ir-127", kIso8859_6},
    {"iso8859-6", kIso8859_6}, {"iso88596", kIso8859_6}, {"iso_8859-6", kIso8859_6},
    {"iso_8859-6:1987", kIso8859_6},
    {"csisolatingreek", kIso8859_7}, {"ecma-118", kIso8859_7}, {"elot_928", kIso8859_7}, {"greek", kIso8859_7},
    {"greek8", kIso8859_7}, {"iso-8859-7", kIso8859_7}, {"iso-ir-126", kIso8859_7}, {"iso8859-7", kIso8859_7},
    {"iso88597", kIso8859_7}, {"iso_8859-7", kIso8859_7}, {"iso_8859-7:1987", kIso8859_7},
    {"sun_eu_greek", kIso8859_7},
    {"csiso88598e", kIso8859_8}, {"csisolatinhebrew", kIso8859_8}, {"hebrew", kIso8859_8},
    {"iso-8859-8", kIso8859_8}, {"iso-8859-8-e", kIso8859_8}, {"iso-ir-138", kIso8859_8},
    {"iso8859-8", kIso8859_8}, {"iso88598", kIso8859_8}, {"iso_8859-8", kIso8859_8},
    {"iso_8859-8:1988", kIso8859_8}, {"visual", kIso8859_8},
    {"csiso88598i", kIso8859_8I}, {"iso-8859-8-i", kIso8859_8I}, {"logical", kIso8859_8I},
    {"csisolatin6", kIso8859_10}, {"iso-8859-10", kIso8859_10}, {"iso-ir-157", kIso8859_10},
    {"iso8859-10", kIso8859_10}, {"iso885910", kIso8859_10}, {"l6", kIso8859_10}, {"latin6", kIso8859_10},
    {"iso-8859-13", kIso8859_13}, {"iso8859-13", kIso8859_13}, {"iso885913", kIso8859_13},
    {"iso-8859-14", kIso8859_14}, {"iso8859-14", kIso8859_14}, {"iso885914", kIso8859_14},
    {"csisolatin9", kIso8859_15}, {"iso-8859-15", kIso8859_15}, {"iso8859-15", kIso8859_15},
    {"iso885915", kIso8859_15}, {"iso_8859-15", kIso8859_15}, {"l9", kIso8859_15},
    {"iso-8859-16", kIso8859_16},
    {"cskoi8r", kKoi8R}, {"koi", kKoi8R}, {"koi8", kKoi8R}, {"koi8-r", kKoi8R}, {"koi8_r", kKoi8R},
    {"koi8-ru", kKoi8U}, {"koi8-u", kKoi8U},
    {"csmacintosh", kMacintosh}, {"mac", kMacintosh}, {"macintosh", kMacintosh}, {"x-mac-roman", kMacintosh},
    {"dos-874", kWindows874}, {"iso-8859-11", kWindows874}, {"iso8859-11", kWindows874},
    {"iso885911", kWindows874}, {"tis-620", kWindows874}, {"windows-874", kWindows874},
    {"cp1250", kWindows1250}, {"windows-1250", kWindows1250}, {"x-cp1250", kWindows1250},
    {"cp1251", kWindows1251}, {"windows-1251", kWindows1251}, {"x-cp1251", kWindows1251},
    {"ansi_x3.4-1968", kWindows1252}, {"ascii", kWindows1252}, {"cp1252", kWindows1252},
    {"cp819", kWindows1252}, {"csisolatin1", kWindows1252}, {"ibm819", kWindows1252},
    {"iso-8859-1", kWindows1252}, {"iso-ir-100", kWindows1252}, {"iso8859-1", kWindows1252},
    {"iso88591", kWindows1252}, {"iso_8859-1", kWindows1252}, {"iso_8859-1:1987", kWindows1252},
    {"l1", kWindows1252}, {"latin1", kWindows1252}, {"us-ascii", kWindows1252}, {"windows-1252", kWindows1252},
    {"x-cp1252", kWindows1252},
    {"cp1253", kWindows1253}, {"windows-1253", kWindows1253}, {"x-cp1253", kWindows1253},
    {"cp1254", kWindows1254}, {"csisolatin5", kWindows1254}, {"iso-8859-9", kWindows1254},
    {"iso-ir-148", kWindows1254}, {"iso8859-9", kWindows1254}, {"iso88599", kWindows1254},
    {"iso_8859-9", kWindows1254}, {"iso_8859-9:1989", kWindows1254}, {"l5", kWindows1254},
    {"latin5", kWindows1254}, {"windows-1254", kWindows1254}, {"x-cp1254", kWindows1254},
    {"cp1255", kWindows1255}, {"windows-1255", kWindows1255}, {"x-cp1255", kWindows1255},
    {"cp1256", kWindows1256}, {"windows-1256", kWindows1256}, {"x-cp1256", kWindows1256},
    {"cp1257", kWindows1257}, {"windows-1257", kWindows1257}, {"x-cp1257", kWindows1257},
    {"cp1258", kWindows1258}, {"windows-1258", kWindows1258}, {"x-cp1258", kWindows1258},
    {"x-mac-cyrillic", kMacCyrillic}, {"x-mac-ukrainian", kMacCyrillic},
    {"chinese", kGbk}, {"csgb2312", kGbk}, {"csiso58gb231280", kGbk}, {"gb2312", kGbk}, {"gb_2312", kGbk},
    {"gb_2312-80", kGbk}, {"gbk", kGbk}, {"iso-ir-58", kGbk}, {"x-gbk", kGbk},
    {"gb18030", kGb18030},
    {"big5", kBig5}, {"big5-hkscs", kBig5}, {"cn-big5", kBig5}, {"csbig5", kBig5}, {"x-x-big5", kBig5},
    {"cseucpkdfmtjapanese", kEucJp}, {"euc-jp", kEucJp}, {"x-euc-jp", kEucJp},
    {"csiso2022jp", kIso2022Jp}, {"iso-2022-jp", kIso2022Jp},
    {"csshiftjis", kShiftJis}, {"ms932", kShiftJis}, {"ms_kanji", kShiftJis}, {"shift-jis", kShiftJis},
    {"shift_jis", kShiftJis}, {"sjis", kShiftJis}, {"windows-31j", kShiftJis}, {"x-sjis", kShiftJis},
    {"cseuckr", kEucKr}, {"csksc56011987", kEucKr}, {"euc-kr", kEucKr}, {"iso-ir-149", kEucKr},
    {"korean", kEucKr}, {"ks_c_5601-1987", kEucKr}, {"ks_c_5601-1989", kEucKr}, {"ksc5601", kEucKr},
    {"ksc_5601", kEucKr}, {"windows-949", kEucKr},
    {"unicodefffe", kUtf16Be}, {"utf-16be", kUtf16Be},
    {"csunicode", kUtf16Le}, {"iso-10646-ucs-2", kUtf16Le}, {"ucs-2", kUtf16Le}, {"unicode", kUtf16Le},
    {"unicodefeff", kUtf16Le}, {"utf-16", kUtf16Le}, {"utf-16le", kUtf16Le},
};
// clang-format on

TextEncoding FromRow(Encoding e) { return {kEncodings[e].name, kEncodings[e].converter}; }

// Only these five ASCII blanks are trimmed; any other byte, such as a vertical tab, stays part of
// the label.
bool IsLabelBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string_view TrimLabel(std::string_view label) {
  while (!label.empty() && IsLabelBlank(label.front())) label.remove_prefix(1);
  while (!label.empty() && IsLabelBlank(label.back())) label.remove_suffix(1);
  return label;
}

// Only the letters of a are folded, so every entry in the label table must already be lower case.
// The length check comes first and keeps the loop inside both strings.
bool EqualIgnoringAsciiCase(std::string_view a, const char* lower) {
  const size_t n = std::strlen(lower);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Length of the well-formed UTF-8 sequence at s[i], 0 if there is none: the
// table of well-formed byte sequences of the Unicode standard, which rules
// out overlong forms, surrogates and values past U+10FFFF by the second
// byte's range.
size_t SequenceLength(const unsigned char* s, size_t i, size_t n) {
  const unsigned char c = s[i];
  // tail(k) holds when byte i+k exists and has the form 10xxxxxx, so a sequence cut off by the end
  // of the text gives 0.
  auto tail = [&](size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
  auto second = [&](unsigned char lo, unsigned char hi) {
    return i + 1 < n && s[i + 1] >= lo && s[i + 1] <= hi;
  };
  // C0 and C1 could only start overlong two-byte forms, and 80..BF are stray continuation bytes,
  // so all of them fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // E0 needs a second byte of A0..BF, so the overlong E0 80 80 is rejected. ED allows only
    // 80..9F, so the surrogate ED A0 80 is rejected. E2 82 AC gives 3.
    const bool ok = c == 0xE0 ? second(0xA0, 0xBF) : c == 0xED ? second(0x80, 0x9F) : tail(1);
    return ok && tail(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // F0 needs a second byte of 90..BF against overlong forms, and F4 allows only 80..8F, so F4 90
    // 80 80, past U+10FFFF, gives 0. F5 and above never start a sequence.
    const bool ok = c == 0xF0 ? second(0x90, 0xBF) : c == 0xF4 ? second(0x80, 0x8F) : tail(1);
    return ok && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

// Index of the first byte at or after i that is not ASCII, or n. Eight bytes
// at a time: pages are mostly ASCII markup.
size_t SkipAscii(const unsigned char* s, size_t i, size_t n) {
  // The fast loop takes only whole eight-byte words. The last 0 to 7 bytes, and the word that
  // holds the first non-ASCII byte, are finished byte by byte below.
  while (i + 8 <= n) {
    uint64_t word;
    // memcpy reads the eight bytes without needing aligned storage.
    std::memcpy(&word, s + i, 8);
    // The mask has the top bit of each of the eight bytes set, so a non-zero result means one of
    // them is 0x80 or above.
    if (word & 0x8080808080808080ull) break;
    i += 8;
  }
  while (i < n && s[i] < 0x80) ++i;
  return i;
}

}  // namespace

std::optional<TextEncoding> EncodingForLabel(std::string_view label) {
  // Trimmed first: " UTF8\n" becomes "UTF8", which matches "utf8" and gives the UTF-8 row.
  label = TrimLabel(label);
  // A linear search that returns the first match. No entry is empty, so an empty or all-blank
  // label finds nothing and gives nullopt.
  for (const LabelRow& row : kLabels)
    if (EqualIgnoringAsciiCase(label, row.label)) return FromRow(row.encoding);
  return std::nullopt;
}

std::optional<TextEncoding> EncodingForConverterName(std::string_view name) {
  // Only names iconv accepts are returned; the name then serves as both the display name and the
  // converter.
  if (!IconvKnows(name)) return std::nullopt;
  return TextEncoding{std::string(name), std::string(name)};
}

TextEncoding Utf8Encoding() { return FromRow(kUtf8); }
TextEncoding Utf16LeEncoding() { return FromRow(kUtf16Le); }
TextEncoding Utf16BeEncoding() { return FromRow(kUtf16Be); }
// UTF-32 has no row or label in the tables, so its encodings are built directly.
TextEncoding Utf32LeEncoding() { return {"UTF-32LE", "UTF-32LE"}; }
TextEncoding Utf32BeEncoding() { return {"UTF-32BE", "UTF-32BE"}; }

size_t FirstNonAscii(std::string_view text, size_t from) {
  // A from past the end is clamped to the size, so the result is then text.size().
  return SkipAscii(reinterpret_cast<const unsigned char*>(text.data()), std::min(from, text.size()),
                   text.size());
}

bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  // Each pass jumps over ASCII, then checks one multi-byte sequence. An empty or all-ASCII text
  // gives true.
  while ((i = SkipAscii(s, i, n)) < n) {
    const size_t len = SequenceLength(s, i, n);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII go through in one append.
    const size_t run = SkipAscii(s, i, n);
    // The run is empty when the byte at i is already non-ASCII.
    out.append(bytes.data() + i, run - i);
    i = run;
    if (i >= n) break;
    const size_t len = SequenceLength(s, i, n);
    if (len) {
      out.append(bytes.data() + i, len);
      i += len;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string DecodeToUtf8(const TextEncoding& encoding, std::string_view bytes) {
  std::string out;
  // An encoding iconv does not know is read as UTF-8.
  if (!encoding.converter.empty() && ConvertWithIconv(encoding.converter, bytes, out)) return out;
  // Reached for UTF-8, whose converter is empty, and whenever ConvertWithIconv returns false; in
  // both cases out is not returned.
  return SanitizeUtf8(bytes);
}

}  // namespace flickvane
