#include "catalogue/movie_list.h"

#include <algorithm>

#include "catalogue/name_collation.h"
#include "net/text_helpers.h"

namespace flickvane {
namespace {

// Every non-overlapping occurrence of what, left to right; the inserted text is
// not searched again.
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    out += with;
    from = at + what.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Pieces 1 and 2 of the item cut at "',"; false when the item has fewer than
// three pieces.
bool EntryFields(std::string_view item, std::string& videoField, std::string& titleField) {
  static constexpr std::string_view kSep = "',";
  const std::size_t first = item.find(kSep);
  if (first == std::string_view::npos) return false;
  const std::size_t second = item.find(kSep, first + kSep.size());
  if (second == std::string_view::npos) return false;
  const std::size_t third = item.find(kSep, second + kSep.size());
  videoField = std::string(item.substr(first + kSep.size(), second - first - kSep.size()));
  titleField = std::string(item.substr(second + kSep.size(), third == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : third - second - kSep.size()));
  return true;
}

// The album answer from its first brace to its end, or to an earlier "$@$"
// (what the service uses as its own end mark); empty without a brace.
std::string_view AlbumBody(const std::string& answer) {
  const std::size_t open = answer.find('{');
  if (open == std::string::npos) return {};
  std::string_view rest = std::string_view(answer).substr(open + 1);
  if (const std::size_t mark = rest.find("$@$"); mark != std::string_view::npos) return rest.substr(0, mark);
  // A trailing "$@" runs into the end mark the cut appends, as "$@$".
  if (rest.size() >= 2 && rest.substr(rest.size() - 2) == "$@") rest.remove_suffix(2);
  return rest;
}

}  // namespace

std::string GroupForSource(int sourceIndex) {
  if (sourceIndex < 0 || sourceIndex >= int(kMovieSources.size())) sourceIndex = 0;
  return std::string(kMovieSources[std::size_t(sourceIndex)].group);
}

MovieSortOrder SortOrderForIndex(int sortIndex) {
  return sortIndex == 0 ? MovieSortOrder::Name : MovieSortOrder::LatestAdded;
}

std::string MovieAlbumURL(const std::string& videoNetworkURL) { return videoNetworkURL + "/al_video.php"; }

std::vector<std::string> MovieAlbumFields(const std::string& group) {
  return {"act=load_videos_silent", "al=1", "oid=" + group};
}

std::string KeepFirstCharacters(const std::string& text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == maxChars) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

std::string CleanMovieTitle(const std::string& rawTitle) {
  // Deleted, not decoded; "??" is a pair of characters the page's code page lacked.
  static const char* const kRemoved[] = {"??",      "&#39;",   "&#92;",   "&#092;",  "&#33;",  "&#9650;",
                                         "&#9660;", "&#9616;", "&#9728;", "&#4326;", "&quot;", "/ "};
  std::string name = TrimBlanksAndControls(rawTitle);
  for (const char* removed : kRemoved) name = ReplaceAll(name, removed, "");
  // Trimmed again: a deleted entity can leave a blank at either end, and the
  // list line (trimmed) must still contain the entry's name for playback to find it.
  return TrimBlanksAndControls(KeepFirstCharacters(TrimBlanksAndControls(name), kMaxMovieNameLength));
}

std::vector<Tmovie_channel> ParseMovieAlbum(const std::string& answer, const std::string& group,
                                            const std::string& mobileBaseURL,
                                            const std::function<bool()>& afterItem) {
  std::vector<Tmovie_channel> entries;
  const std::string_view body = AlbumBody(answer);
  const std::string separator = "[" + group;
  // Only the first items are ever listed: copy and mark just the text before the
  // item that would come after them, so a huge answer costs one scan, not copies.
  std::size_t end = 0;
  for (std::size_t n = 0; n <= kMaxMovieItems && end != std::string_view::npos; ++n)
    end = body.find(separator, n == 0 ? 0 : end + separator.size());
  // Each entry now begins with "[", the group and "'," so that cutting at "',"
  // puts the video identifier in piece 1 and the quoted title in piece 2.
  const std::string marked = ReplaceAll(std::string(body.substr(0, end)), separator, separator + "'");
  const std::string_view text(marked);

  std::size_t at = text.find(separator);  // item 0 (before the first entry) is skipped
  for (std::size_t item = 1; item <= kMaxMovieItems && at != std::string_view::npos; ++item) {
    const std::size_t begin = at + separator.size();
    at = text.find(separator, begin);
    const std::string_view piece =
        text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin);

    std::string videoField, titleField;
    if (EntryFields(piece, videoField, titleField)) {
      const std::string name = CleanMovieTitle(ExtractBetween(titleField + "@", "'", "@"));
      const std::string video = TrimBlanksAndControls(ExtractBetween("@" + videoField, "@", ","));
      if (!name.empty()) entries.push_back({name, mobileBaseURL + "/video" + group + "_" + video});
    }
    if (afterItem && !afterItem()) break;
  }
  return entries;
}

bool MovieLineLess(const std::string& a, const std::string& b) { return CollatedNameLess(a, b); }

std::vector<Tmovie_channel> SortedMovieEntries(std::vector<Tmovie_channel> entries, MovieSortOrder order) {
  if (order == MovieSortOrder::Name)
    std::stable_sort(entries.begin(), entries.end(), [](const Tmovie_channel& a, const Tmovie_channel& b) {
      return MovieLineLess(TrimBlanksAndControls(a.name), TrimBlanksAndControls(b.name));
    });
  return entries;
}

std::vector<std::string> MovieListLines(const std::vector<Tmovie_channel>& entries, MovieSortOrder order) {
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const auto& e : entries) lines.push_back(TrimBlanksAndControls(e.name));
  if (order == MovieSortOrder::Name) std::stable_sort(lines.begin(), lines.end(), MovieLineLess);
  return lines;
}

}  // namespace flickvane
