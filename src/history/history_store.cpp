/*
 * Keeps the watch history as a newest-first list of entries keyed by a one-line page address, and
 * moves it to and from its JSON file. RecordPlayed and MoveToTop reorder the list in place, and
 * RecordPlayed caps it at kMaxHistoryEntries; HistoryLine and HistoryClock render an entry for the
 * panel. FormatHistory and ParseHistory convert between the list and the file text, and
 * ParseHistory drops entries with no key, an unknown origin or a key already seen. LoadHistory
 * reads the file and renames an unparsable one aside, while SaveHistory writes a temporary file
 * and renames it over the target.
 */
#include "history/history_store.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "net/json_text.h"
#include "net/text_helpers.h"

namespace flickvane {
namespace {

// The origins as the file names them.
struct OriginName {
  PlayedFrom origin;
  const char* name;
};
// The only mapping between origins and their file names: NameOf gives "" for an origin not listed,
// such as Nothing, and OriginNamed maps that or any unknown name back to Nothing, so such entries
// are dropped when parsed.
constexpr OriginName kOriginNames[] = {
    {PlayedFrom::Movie, "movie"},
    {PlayedFrom::TopSeries, "top-series"},
    {PlayedFrom::Shows, "shows"},
};

const char* NameOf(PlayedFrom origin) {
  for (const OriginName& o : kOriginNames)
    if (o.origin == origin) return o.name;
  return "";
}

PlayedFrom OriginNamed(const std::string& name) {
  for (const OriginName& o : kOriginNames)
    if (name == o.name) return o.origin;
  return PlayedFrom::Nothing;
}

// NaN, infinities, negatives and anything above kMaxHistorySeconds are rejected.
bool IsTime(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxHistorySeconds; }

// A key is an address on one line, as the player memory keeps it.
std::string OneLine(const std::string& text) {
  // CR and LF are removed anywhere, then spaces and tabs only at the ends, so " a\r\nb " becomes
  // "ab".
  std::string s;
  for (char c : text)
    if (c != '\r' && c != '\n') s += c;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.erase(s.begin());
  while (!s.empty() && blank(s.back())) s.pop_back();
  return s;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat rather than stat, so a dangling symbolic link still counts as a taken name.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Failure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

}  // namespace

bool RecordPlayed(History& history, const std::string& rawKey, const std::string& title, PlayedFrom origin,
                  double position, double duration, bool playingNow) {
  const std::string key = OneLine(rawKey);
  if (key.empty() || !IsTime(position)) return false;
  auto& list = history.entries;
  auto found = std::find_if(list.begin(), list.end(), [&](const HistoryEntry& e) { return e.key == key; });
  if (found == list.end()) {
    // An unknown key adds an entry only for the video playing now with a known origin; its
    // position and duration are filled in below.
    if (!playingNow || origin == PlayedFrom::Nothing) return false;
    list.insert(list.begin(), HistoryEntry{key, title, origin, 0, 0, false});
    found = list.begin();
  } else if (playingNow) {
    // Rotating [begin, found, found+1) brings the found entry to the front and shifts those before
    // it down one, keeping their order: A B C with C found gives C A B.
    std::rotate(list.begin(), found, found + 1);
    found = list.begin();
    if (!title.empty()) found->title = title;
    if (origin != PlayedFrom::Nothing) found->origin = origin;
  }
  HistoryEntry& entry = *found;
  entry.position = position;
  // A zero or invalid duration keeps the last known one.
  if (IsTime(duration) && duration > 0) entry.duration = duration;
  // With duration 1320, watched is set from position 1188 onward; nothing here ever clears it.
  if (entry.duration > 0 && entry.position >= kWatchedFraction * entry.duration) entry.watched = true;
  // New and replayed entries sit at the front, so the resize drops the oldest from the back.
  if (list.size() > kMaxHistoryEntries) list.resize(kMaxHistoryEntries);
  return true;
}

void MoveToTop(History& history, std::size_t index) {
  auto& list = history.entries;
  // An index past the end leaves the list unchanged.
  if (index >= list.size()) return;
  std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(index),
              list.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

std::string HistoryClock(double seconds) {
  // Invalid seconds show as "0:00" and fractions are dropped: 754.2 gives "12:34", 3723.9 gives
  // "1:02:03".
  const long s = IsTime(seconds) ? static_cast<long>(std::floor(seconds)) : 0;
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, (s % 3600) / 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

std::string HistoryLine(const HistoryEntry& entry, const std::string& watchedWord) {
  const std::string dash = " \xE2\x80\x94 ";  // an em dash between spaces
  // Watched takes precedence over the position; a position of 0 shows the title alone.
  if (entry.watched) return entry.title + dash + watchedWord;
  if (entry.position > 0) return entry.title + dash + HistoryClock(entry.position);
  return entry.title;
}

std::string FormatHistory(const History& history) {
  // Each entry goes on its own line after the header; an empty list gives "[\n]}".
  std::string out = "{" + JsonQuote(kHistoryHeader) + ": " + std::to_string(kHistoryVersion) + ", \"entries\": [";
  bool first = true;
  for (const HistoryEntry& e : history.entries) {
    out += first ? "\n" : ",\n";
    first = false;
    out += "  {\"key\": " + JsonQuote(e.key) + ", \"title\": " + JsonQuote(e.title) +
           ", \"from\": " + JsonQuote(NameOf(e.origin)) + ", \"position\": " + ShortDecimal(e.position) +
           ", \"duration\": " + ShortDecimal(e.duration) +
           ", \"watched\": " + (e.watched ? "true" : "false") + "}";
  }
  out += "\n]}\n";
  return out;
}

std::optional<History> ParseHistory(const std::string& text) {
  const std::optional<JsonValue> root = ParseJson(text);
  if (!root) return std::nullopt;
  const JsonValue* version = root->Member(kHistoryHeader);
  const JsonValue* entries = root->Member("entries");
  if (!version || version->kind != JsonValue::Kind::Number || !entries ||
      entries->kind != JsonValue::Kind::Array)
    return std::nullopt;
  History history;
  for (const JsonValue& item : entries->items) {
    const auto text = [&item](const char* name) {
      const JsonValue* v = item.Member(name);
      return v && v->kind == JsonValue::Kind::String ? v->text : std::string();
    };
    const auto number = [&item](const char* name) {
      const JsonValue* v = item.Member(name);
      // A missing, non-numeric or out-of-range time reads as 0.
      return v && v->kind == JsonValue::Kind::Number && IsTime(v->number) ? v->number : 0.0;
    };
    HistoryEntry e;
    e.key = OneLine(text("key"));
    e.title = text("title");
    e.origin = OriginNamed(text("from"));
    e.position = number("position");
    e.duration = number("duration");
    const JsonValue* watched = item.Member("watched");
    e.watched = watched && watched->kind == JsonValue::Kind::Bool && watched->boolean;
    // A later duplicate of a key is skipped, so the first and newest copy wins.
    const bool seen = std::any_of(history.entries.begin(), history.entries.end(),
                                  [&](const HistoryEntry& old) { return old.key == e.key; });
    if (e.key.empty() || e.origin == PlayedFrom::Nothing || seen) continue;
    history.entries.push_back(std::move(e));
    // Reading stops once the cap is reached; later entries are ignored.
    if (history.entries.size() == kMaxHistoryEntries) break;
  }
  return history;
}

HistoryLoad LoadHistory(const std::string& path, std::time_t now) {
  HistoryLoad load;
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty history that is not marked damaged.
  if (!in) return load;
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  if (std::optional<History> history = ParseHistory(text.str())) {
    load.history = std::move(*history);
    return load;
  }
  load.damaged = true;
  // The set-aside name uses the UTC time of now, giving "<path>.damaged-YYYYMMDD-HHMMSS".
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path + ".damaged-" + stamp;
  std::string target = base;
  // When that name is taken, "-2", "-3" and so on are appended until a free one is found.
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  // If the rename fails, the damaged file stays in place and error holds the system's reason; the
  // history is still empty.
  if (std::rename(path.c_str(), target.c_str()) != 0)
    load.error = Failure("could not rename", path, errno);
  else
    load.setAside = target;
  return load;
}

std::string SaveHistory(const std::string& path, const History& history) {
  const std::string temp = path + ".tmp";
  const std::string text = FormatHistory(history);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return Failure("could not write", temp, errno);
  // Both the write and the flush must succeed; errno is captured before fclose can change it.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  int error = ok ? 0 : errno;
  // A failing fclose is reported only when nothing failed before, so the first error is the one
  // kept.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    std::remove(temp.c_str());
    // EIO is reported when the failure set no errno.
    return Failure("could not write", temp, error != 0 ? error : EIO);
  }
  // The temporary file is in the same folder, so the rename replaces the file in one step; on
  // failure the old file is untouched and the temporary one is removed.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    std::remove(temp.c_str());
    return Failure("could not replace", path, error);
  }
  return "";
}

}  // namespace flickvane
