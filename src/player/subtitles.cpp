#include "player/subtitles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>
#include <vector>

#include "net/text_helpers.h"
#include "player/player_memory.h"

namespace flickvane {

namespace {

constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The player's timing line: "h:m:s,ms --> h:m:s,ms", anywhere in a line,
// with "." as well as "," and one to three digits of milliseconds.
const std::regex& TimingLine() {
  static const std::regex timing(
      R"((\d+):(\d{1,2}):(\d{1,2})(?:[,.](\d{1,3}))?\s*-->\s*(\d+):(\d{1,2}):(\d{1,2})(?:[,.](\d{1,3}))?)");
  return timing;
}

// Seconds of a time as the player reads it: the milliseconds' digits are the
// first of three ("5" is 500 ms).
double SrtSeconds(const std::ssub_match& h, const std::ssub_match& m, const std::ssub_match& s,
                  const std::ssub_match& ms) {
  const std::string frac = ((ms.matched ? ms.str() : "0") + "000").substr(0, 3);
  return std::stod(h.str()) * 3600 + std::stod(m.str()) * 60 + std::stod(s.str()) + std::stod(frac) / 1000;
}

std::string UnixLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

// Length of the white space the player trims from a cue (JavaScript's \s)
// at text[i], 0 when the character there is none.
size_t WhiteSpaceAt(const std::string& text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  static const char* const kWide[] = {"\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                      "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};
  for (const char* w : kWide)
    if (text.compare(i, std::strlen(w), w) == 0) return std::strlen(w);
  // U+2000 to U+200A.
  if (text.compare(i, 2, "\xE2\x80") == 0 && i + 2 < text.size() &&
      static_cast<unsigned char>(text[i + 2]) <= 0x8A)
    return 3;
  return 0;
}

// Cue text without its {\...} style codes holds something to show.
bool ShowsSomething(const std::string& cueText) {
  static const std::regex styleCode(R"(\{\\[^}]*\})");
  const std::string shown = std::regex_replace(cueText, styleCode, "");
  for (size_t i = 0; i < shown.size();) {
    const size_t blank = WhiteSpaceAt(shown, i);
    if (blank == 0) return true;
    i += blank;
  }
  return false;
}

// A block's first timing line makes a cue when it ends after it starts and
// the lines under it show something. Only a window around the arrow is
// searched, so a long line (a binary file) costs no more than a short one.
bool BlockHasCue(const std::vector<std::string_view>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string window;  // the matches point into it
    std::smatch t;
    bool timed = false;
    for (size_t arrow = lines[i].find("-->"); !timed && arrow != std::string_view::npos;
         arrow = lines[i].find("-->", arrow + 3)) {
      const size_t from = arrow > 48 ? arrow - 48 : 0;
      window = lines[i].substr(from, arrow - from + 3 + 48);
      timed = std::regex_search(window, t, TimingLine());
    }
    if (!timed) continue;
    const double start = SrtSeconds(t[1], t[2], t[3], t[4]);
    const double end = SrtSeconds(t[5], t[6], t[7], t[8]);
    std::string cueText;
    for (size_t k = i + 1; k < lines.size(); ++k) {
      if (k > i + 1) cueText += '\n';
      cueText += lines[k];
    }
    return end > start && ShowsSomething(cueText);
  }
  return false;
}

}  // namespace

SubtitleFile ReadSubtitleFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(path, error))
    throw SubtitleReadError("Cannot open file \"" + path + "\". " +
                            (error ? error.message() : std::string("It is not a readable file.")));
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) throw SubtitleReadError("Cannot open file \"" + path + "\". " + error.message());
  SubtitleFile file;
  if (size > kMaxSubtitleBytes) {
    file.tooLarge = true;
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SubtitleReadError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  file.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw SubtitleReadError("Cannot read file \"" + path + "\".");
  // The file may have grown since its size was taken.
  if (file.content.size() > kMaxSubtitleBytes) {
    file.content.clear();
    file.tooLarge = true;
  }
  return file;
}

SubtitleText DecodeSubtitleFile(const std::string& content, const std::string& languageName) {
  const EncodingChoice choice = ChooseTextFileEncoding(content, SubtitleCodePageForLanguage(languageName));
  SubtitleText subtitle;
  subtitle.encoding = choice.encoding.name;
  subtitle.source = choice.source;
  subtitle.text = DecodeChosen(choice, content);
  subtitle.hasCue = HasSubtitleCue(subtitle.text);
  return subtitle;
}

bool HasSubtitleCue(const std::string& text) {
  std::string body = text.rfind(kByteOrderMark, 0) == 0 ? text.substr(3) : text;
  body = UnixLineEnds(body);
  std::vector<std::string_view> block;
  size_t at = 0;
  while (at <= body.size()) {
    size_t end = body.find('\n', at);
    if (end == std::string::npos) end = body.size();
    const std::string_view line(body.data() + at, end - at);
    const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
    // The player parts blocks at a line of nothing but blanks and tabs.
    if (blank && !block.empty()) {
      if (BlockHasCue(block)) return true;
      block.clear();
    } else if (!blank) {
      block.push_back(line);
    }
    at = end + 1;
  }
  return BlockHasCue(block);
}

std::string SubtitleNameFromLocation(const std::string& location) {
  return ExtractBetween(location + "@", "c=", "@");
}

}  // namespace flickvane
