#include "net/encoding_detect.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <memory>

#include "net/meta_prescan.h"

namespace flickvane {
namespace {

bool IsPieceEnd(char c) { return c == '<' || c == '>' || c == '\n'; }

// The pieces of bytes between tags and line ends that hold a non-ASCII byte,
// each followed by a line end, up to limit bytes: the text the detector
// judges by, without the markup and the timing lines that would only dilute
// it. None of the encodings it tells apart uses '<', '>' or a line end
// inside a character, so no character is cut.
std::string DetectionSample(std::string_view bytes, size_t limit) {
  std::string sample;
  const size_t n = bytes.size();
  size_t pieceStart = 0;  // where the piece after the last one taken may begin
  size_t i = 0;
  while (sample.size() < limit && (i = FirstNonAscii(bytes, i)) < n) {
    size_t start = i;
    while (start > pieceStart && !IsPieceEnd(bytes[start - 1])) --start;
    size_t end = i;
    while (end < n && !IsPieceEnd(bytes[end])) ++end;
    const size_t take = std::min(end - start, limit - sample.size());
    sample.append(bytes.data() + start, take);
    sample += '\n';
    pieceStart = i = end;
  }
  return sample;
}

bool HasControlCodeBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b <= 0x9F;
  });
}

// ISO-8859 encodings and the Windows code page that holds the same letters
// in the same places, with letters and punctuation where ISO-8859 has
// control codes.
struct WindowsSibling {
  const char* iso;
  const char* windows;
};
constexpr WindowsSibling kWindowsSiblings[] = {
    {"ISO-8859-2", "windows-1250"},   {"ISO-8859-7", "windows-1253"},  {"ISO-8859-8", "windows-1255"},
    {"ISO-8859-8-I", "windows-1255"}, {"ISO-8859-13", "windows-1257"}, {"ISO-8859-15", "windows-1252"},
};

// Names the detector gives that are no browser label.
struct DetectorAlias {
  const char* detected;
  const char* label;
};
constexpr DetectorAlias kDetectorAliases[] = {
    {"UHC", "euc-kr"},
    {"MAC-CYRILLIC", "x-mac-cyrillic"},
};

std::optional<TextEncoding> EncodingForDetectedName(std::string_view name) {
  for (const DetectorAlias& alias : kDetectorAliases)
    if (name == alias.detected) return EncodingForLabel(alias.label);
  // A guess of UTF-16 or UTF-32 without a byte-order mark does not say
  // which byte comes first; UTF-8 is ruled out before the detector is asked.
  if (name.rfind("UTF-", 0) == 0 || name.rfind("X-ISO-10646", 0) == 0) return std::nullopt;
  if (std::optional<TextEncoding> e = EncodingForLabel(name)) return e;
  return EncodingForConverterName(name);
}

struct DetectorDeleter {
  void operator()(uchardet_t d) const { uchardet_delete(d); }
};

std::string DetectorGuess(std::string_view sample) {
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, DetectorDeleter> detector(uchardet_new());
  if (!detector) return {};
  if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0) return {};
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  return name ? name : "";
}

}  // namespace

const char* EncodingSourceName(EncodingSource source) {
  switch (source) {
    case EncodingSource::ByteOrderMark:
      return "byte-order mark";
    case EncodingSource::Declared:
      return "declared";
    case EncodingSource::MetaTag:
      return "meta tag";
    case EncodingSource::ValidUtf8:
      return "valid UTF-8";
    case EncodingSource::Detected:
      return "detected";
    case EncodingSource::Fallback:
      return "fallback";
  }
  return "";
}

std::optional<EncodingChoice> EncodingFromByteOrderMark(std::string_view bytes, bool utf32) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) return EncodingChoice{Utf8Encoding(), EncodingSource::ByteOrderMark, 3};
  if (utf32 && starts("\xFF\xFE\0\0"sv))
    return EncodingChoice{Utf32LeEncoding(), EncodingSource::ByteOrderMark, 4};
  if (utf32 && starts("\0\0\xFE\xFF"sv))
    return EncodingChoice{Utf32BeEncoding(), EncodingSource::ByteOrderMark, 4};
  if (starts("\xFF\xFE"sv)) return EncodingChoice{Utf16LeEncoding(), EncodingSource::ByteOrderMark, 2};
  if (starts("\xFE\xFF"sv)) return EncodingChoice{Utf16BeEncoding(), EncodingSource::ByteOrderMark, 2};
  return std::nullopt;
}

std::optional<TextEncoding> DetectEncoding(std::string_view bytes, size_t sampleLimit) {
  const std::string sample = DetectionSample(bytes, sampleLimit);
  if (sample.empty()) return std::nullopt;
  std::optional<TextEncoding> guess = EncodingForDetectedName(DetectorGuess(sample));
  if (!guess || guess->name == "UTF-8") return std::nullopt;
  if (HasControlCodeBytes(sample))
    for (const WindowsSibling& s : kWindowsSiblings)
      if (guess->name == s.iso) return EncodingForLabel(s.windows);
  return guess;
}

EncodingChoice ChoosePageEncoding(std::string_view bytes, std::string_view declaredCharset) {
  if (std::optional<EncodingChoice> mark = EncodingFromByteOrderMark(bytes, false)) return *mark;
  if (!declaredCharset.empty()) {
    std::optional<TextEncoding> declared = EncodingForLabel(declaredCharset);
    if (!declared) declared = EncodingForConverterName(declaredCharset);
    if (declared) return {*declared, EncodingSource::Declared};
  }
  if (std::optional<TextEncoding> meta = EncodingFromMetaPrescan(bytes))
    return {*meta, EncodingSource::MetaTag};
  if (IsValidUtf8(bytes)) return {Utf8Encoding(), EncodingSource::ValidUtf8};
  if (std::optional<TextEncoding> guess = DetectEncoding(bytes, kPageDetectionSample))
    return {*guess, EncodingSource::Detected};
  return {Utf8Encoding(), EncodingSource::Fallback};
}

EncodingChoice ChooseTextFileEncoding(std::string_view bytes, std::string_view fallbackLabel) {
  if (std::optional<EncodingChoice> mark = EncodingFromByteOrderMark(bytes, true)) return *mark;
  if (IsValidUtf8(bytes)) return {Utf8Encoding(), EncodingSource::ValidUtf8};
  if (std::optional<TextEncoding> guess = DetectEncoding(bytes, kFileDetectionSample))
    return {*guess, EncodingSource::Detected};
  return {EncodingForLabel(fallbackLabel).value_or(*EncodingForLabel("windows-1252")),
          EncodingSource::Fallback};
}

std::string DecodeChosen(const EncodingChoice& choice, std::string_view bytes) {
  // Checked already: copied as it is.
  if (choice.source == EncodingSource::ValidUtf8) return std::string(bytes);
  return DecodeToUtf8(choice.encoding, bytes.substr(std::min(choice.markLength, bytes.size())));
}

}  // namespace flickvane
