/*
 * Builds the address, the English wait label, the caption and the share text for each of the " TV
 * Series " tab's three listings, and judges a loaded listing page from its summary.
 * SeriesListAddress trims the search text and passes it through SearchPathSegment, so the search
 * listing carries it as one percent-encoded path segment after the series index base. The other
 * functions only assemble strings and keep no state between calls.
 */
#include "series/series_lists.h"

#include <sstream>

namespace flickvane {

std::string SeriesListAddress(SeriesList list, const std::string& topSeriesURL,
                              const std::string& seriesIndexURL, const std::string& searchText) {
  // Only the two list buttons return from inside the switch; Search breaks out so the search
  // address is built after it, from the trimmed text.
  switch (list) {
    case SeriesList::MajorSeries:
      return topSeriesURL + kMajorSeriesPath;
    case SeriesList::LatestShows:
      return seriesIndexURL + kLatestShowsPath;
    case SeriesList::Search:
      break;
  }
  return seriesIndexURL + kShowSearchPath + SearchPathSegment(TrimBlanksAndControls(searchText));
}

std::string SearchPathSegment(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three bytes per input byte covers the worst case, where every byte becomes "%XX".
  out.reserve(text.size() * 3);
  // Each byte is taken as unsigned char so that bytes above 127 give a shift and a mask within 0
  // to 15; for example, byte 0xC3 gives kHex[12] and kHex[3], written as "%C3".
  for (unsigned char c : text) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum || c == '-' || c == '.' || c == '_' || c == '~' || c == ' ') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string SeriesListWaitText(SeriesList list) {
  switch (list) {
    case SeriesList::MajorSeries:
      return "Loading TV Series";
    case SeriesList::LatestShows:
      return "Loading TV Shows";
    case SeriesList::Search:
      break;
  }
  return "Seaching TV Shows";  // the label has always read so; translations key on it
}

namespace {
const char* ListName(SeriesList list) {
  // Any list but MajorSeries gets " TV Shows"; the two callers return early for Search, so only
  // the two list buttons reach it.
  return list == SeriesList::MajorSeries ? " TOP TV Series" : " TV Shows";
}
}  // namespace

std::string SeriesListCaption(SeriesList list, const std::string& watching) {
  if (list == SeriesList::Search) return {};
  return "Flickvane - " + watching + ListName(list);
}

std::string SeriesListShareText(SeriesList list, const std::string& watching, const std::string& homePage) {
  if (list == SeriesList::Search) return {};
  return watching + ListName(list) + " with Flickvane, " + homePage;
}

std::string EpisodeCaption(const std::string& watching, const std::string& title) {
  return "Flickvane - " + watching + " " + title;
}

std::string EpisodeShareText(const std::string& watching, const std::string& title,
                             const std::string& homePage) {
  return watching + " " + title + " with Flickvane, " + homePage;
}

FetchFailure JudgeListingPage(const std::string& summary) {
  std::istringstream in(summary);
  long elements = 0, ownLinks = 0, text = 0;
  // A summary that cannot be read as three numbers, or that has a negative count, falls out as
  // None. For example, "0 0 0" is Empty, "40 0 900" is NotUnderstood, "0 0 5" is NotUnderstood as
  // well (text but no own link), and "40 3 900" is None.
  if (!(in >> elements >> ownLinks >> text) || elements < 0 || ownLinks < 0 || text < 0) return FetchFailure::None;
  if (elements == 0 && text == 0) return FetchFailure::Empty;
  return ownLinks == 0 ? FetchFailure::NotUnderstood : FetchFailure::None;
}

}  // namespace flickvane
