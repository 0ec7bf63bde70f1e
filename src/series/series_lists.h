#pragma once

#include <string>

namespace flickvane {

// The three listings the " TV Series " tab opens in the display browser.
enum class SeriesList { MajorSeries, LatestShows, Search };

// Fixed paths of the two sites; their base addresses are configured.
inline constexpr const char* kMajorSeriesPath = "/tv-shows";
inline constexpr const char* kLatestShowsPath = "/latest";
inline constexpr const char* kShowSearchPath = "/search/";

// The single item a mirror combo holds while it has no mirrors to offer.
inline constexpr const char* kNoMirrors = "No mirrors";

// How long the display browser rests on about:blank before the listing.
inline constexpr unsigned kBlankPageWaitMs = 80;

// The search text as the box keeps it: leading and trailing spaces and
// control characters removed. Nothing else changes.
std::string TrimSearchText(const std::string& text);

// The listing page: the top-series base + "/tv-shows", the series index base
// + "/latest", or the series index base + "/search/" + the trimmed search text
// as one path segment (SearchPathSegment).
// The search text as one path segment: letters, digits, "-._~" and spaces
// (the site reads them as typed) stay; every other byte, non-ASCII text
// included, is percent-encoded, so "/", "?", "#" and "%" stay part of the
// search instead of ending it or escaping the next characters.
std::string SearchPathSegment(const std::string& text);

std::string SeriesListAddress(SeriesList list, const std::string& topSeriesURL,
                              const std::string& seriesIndexURL, const std::string& searchText);

// The English wait label text, to be translated by the caller.
std::string SeriesListWaitText(SeriesList list);

// The window caption and share text the two list buttons set; the search
// sets neither. watching is the translation of "Watching".
std::string SeriesListCaption(SeriesList list, const std::string& watching);
std::string SeriesListShareText(SeriesList list, const std::string& watching, const std::string& homePage);

// Caption and share text of an episode: "Flickvane - Watching <title>" and
// "Watching <title> with Flickvane, <home page>".
std::string EpisodeCaption(const std::string& watching, const std::string& title);
std::string EpisodeShareText(const std::string& watching, const std::string& title,
                             const std::string& homePage);

}  // namespace flickvane
