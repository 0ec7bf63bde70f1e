/*
 * Reads, writes and updates the player's remembered volume, mute, subtitle scale and resume
 * positions. Both parsing and player reports go through RecordResumePosition, so every entry gets
 * a trimmed, unique key, a valid position and the size limit. ParsePlayerMemory and
 * FormatPlayerMemory convert to and from the line format. LoadPlayerMemory and SavePlayerMemory
 * wrap them around the file, and the save goes through a temporary file. PlayerPreferencesJson
 * packs the memory for the player page.
 */
#include "player/player_memory.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "net/text_helpers.h"
#include "platform/script_text.h"

namespace flickvane {
namespace {

// Language names as the language files are called, and their ISO codes.
// Serbian is written in both alphabets; subtitles for it are mostly Cyrillic.
const char* const kCyrillicLanguages[] = {"russian",    "ukrainian", "belarusian", "bulgarian", "serbian",
                                          "macedonian", "kazakh",    "ru",         "uk",        "be",
                                          "bg",         "sr",        "mk",         "kk"};
const char* const kCentralEuropeanLanguages[] = {"polish",  "czech",    "slovak",   "hungarian", "slovenian",
                                                 "slovene", "croatian", "romanian", "bosnian",   "albanian",
                                                 "pl",      "cs",       "sk",       "hu",        "sl",
                                                 "hr",      "ro",       "bs",       "sq"};

std::string Lower(std::string s) {
  // Casts through unsigned char because tolower is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A number as written in the file; NaN and infinities are not numbers here.
bool ReadNumber(std::istringstream& in, double& out) {
  double v = 0;
  // A failed read or an infinite value leaves out untouched, and the caller skips the line.
  if (!(in >> v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Keys are addresses; a line break would split the record.
std::string OneLine(const std::string& key) {
  std::string s = key;
  // Line breaks are removed anywhere, blanks and tabs only at the ends: " a b\n" becomes "a b".
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }), s.end());
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(s.begin());
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// The rest of a line after the numbers, without its separating blanks.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  // The space after the last number is still in the stream; OneLine drops it.
  return OneLine(rest);
}

}  // namespace

std::string FormatPlayerMemory(const PlayerMemory& memory) {
  std::string out = std::string(kPlayerMemoryHeader) + "\n";
  out += "volume " + ShortDecimal(memory.volume) + "\n";
  out += std::string("muted ") + (memory.muted ? "1" : "0") + "\n";
  out += "subtitle-size " + ShortDecimal(memory.subtitleScale) + "\n";
  for (const ResumeEntry& e : memory.resume)
    out += "resume " + ShortDecimal(e.position) + " " + ShortDecimal(e.duration) + " " + e.key + "\n";
  return out;
}

PlayerMemory ParsePlayerMemory(const std::string& text) {
  PlayerMemory memory;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Accepts files written with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::string name;
    in >> name;
    double a = 0, b = 0;
    // The header and unknown names match no branch and are skipped; a malformed number skips its
    // line, keeping the default or an earlier value.
    if (name == "volume" && ReadNumber(in, a)) {
      memory.volume = std::clamp(a, 0.0, 1.0);
    } else if (name == "muted" && ReadNumber(in, a)) {
      memory.muted = a != 0;
    } else if (name == "subtitle-size" && ReadNumber(in, a)) {
      memory.subtitleScale = std::clamp(a, kMinSubtitleScale, kMaxSubtitleScale);
    } else if (name == "resume" && ReadNumber(in, a) && ReadNumber(in, b)) {
      // Going through RecordResumePosition applies its rules while reading: a repeated key keeps
      // its last line, and entries over the limit drop the oldest.
      RecordResumePosition(memory, Rest(in), a, b);
    }
  }
  return memory;
}

void RecordResumePosition(PlayerMemory& memory, const std::string& rawKey, double position, double duration) {
  const std::string key = OneLine(rawKey);
  if (key.empty() || !std::isfinite(position) || position < 0 || position > kMaxMediaSeconds) return;
  auto& list = memory.resume;
  // Removing the old entry first means a watched-to-end report still forgets the key.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const ResumeEntry& e) { return e.key == key; }),
             list.end());
  const bool knownEnd = std::isfinite(duration) && duration > 0 && duration <= kMaxMediaSeconds;
  // Example: duration 5400 and position 5300 leave 100 s, within 120, so nothing is stored.
  if (knownEnd && duration - position <= kWatchedToEndSeconds) return;
  // An unknown or out-of-range duration is stored as 0; ResumePositionFor looks only at the
  // position.
  list.push_back({key, position, knownEnd ? duration : 0});
  // Keeps the newest 500: with 501 entries, the first (oldest) is erased.
  if (list.size() > kMaxResumeEntries) list.erase(list.begin(), list.end() - kMaxResumeEntries);
}

double ResumePositionFor(const PlayerMemory& memory, const std::string& key) {
  const std::string k = OneLine(key);
  if (k.empty()) return 0;
  for (const ResumeEntry& e : memory.resume)
    if (e.key == k) return e.position >= kMinResumeSeconds ? e.position : 0;
  return 0;
}

bool ApplyPlayerReport(PlayerMemory& memory, const std::string& report) {
  std::istringstream in(report);
  std::string name;
  in >> name;
  double a = 0, b = 0;
  // A volume report needs both numbers; "volume 0.4" alone falls through to the position check and
  // returns false.
  if (name == "volume" && ReadNumber(in, a) && ReadNumber(in, b)) {
    memory.volume = std::clamp(a, 0.0, 1.0);
    memory.muted = b != 0;
    return true;
  }
  if (name == "subtitle-size" && ReadNumber(in, a)) {
    memory.subtitleScale = std::clamp(a, kMinSubtitleScale, kMaxSubtitleScale);
    return true;
  }
  if (const std::optional<PositionReport> p = ParsePositionReport(report)) {
    RecordResumePosition(memory, p->key, p->position, p->duration);
    return true;
  }
  return false;
}

std::optional<PositionReport> ParsePositionReport(const std::string& report) {
  std::istringstream in(report);
  std::string name;
  in >> name;
  PositionReport p;
  // The report's name must be exactly "position", followed by two finite numbers.
  if (name != "position" || !ReadNumber(in, p.position) || !ReadNumber(in, p.duration)) return std::nullopt;
  p.key = Rest(in);
  if (p.key.empty()) return std::nullopt;
  return p;
}

std::string SubtitleCodePageForLanguage(const std::string& language) {
  // Matching is exact after trimming and lowering: "Russian" matches "russian" and gives
  // windows-1251; "de" matches nothing and gives windows-1252.
  const std::string lang = Lower(OneLine(language));
  for (const char* l : kCyrillicLanguages)
    if (lang == l) return "windows-1251";
  for (const char* l : kCentralEuropeanLanguages)
    if (lang == l) return "windows-1250";
  return "windows-1252";
}

std::string PlayerPreferencesJson(const PlayerMemory& memory, const std::string& language,
                                  const std::string& resumeKey) {
  // The same trimmed key goes into the object and into the position lookup.
  const std::string key = OneLine(resumeKey);
  std::string out = "{\"volume\":" + ShortDecimal(memory.volume);
  out += std::string(",\"muted\":") + (memory.muted ? "true" : "false");
  out += ",\"subtitleScale\":" + ShortDecimal(memory.subtitleScale);
  out += ",\"subtitleCodePage\":" + JsStringLiteral(SubtitleCodePageForLanguage(language));
  out += ",\"resumeKey\":" + JsStringLiteral(key);
  out += ",\"resumePosition\":" + ShortDecimal(ResumePositionFor(memory, key));
  out += "}";
  return out;
}

PlayerMemory LoadPlayerMemory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unopenable file yields a default PlayerMemory.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePlayerMemory(text.str());
}

bool SavePlayerMemory(const std::string& path, const PlayerMemory& memory) {
  const std::string temp = path + ".tmp";
  const std::string text = FormatPlayerMemory(memory);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  // The old file is touched only by the final rename; on any failure the temporary file is
  // deleted.
  if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace flickvane
