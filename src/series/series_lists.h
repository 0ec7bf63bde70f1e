#pragma once

#include <string>

#include "net/fetch_failure.h"
#include "net/text_helpers.h"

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
inline std::string TrimSearchText(const std::string& text) { return TrimBlanksAndControls(text); }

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

// Whether a listing page the display loaded without an error is one: summary
// is "<elements> <links to the site's own host> <characters of text>" as the
// page reports it. A page with nothing in it is Empty; one with content but
// not a single link to its own site (every real listing, even a search that
// found nothing, has the site's menu) is NotUnderstood, as 5 MB of random
// bytes would be; anything else, a summary that cannot be read included,
// counts as the listing (None).
FetchFailure JudgeListingPage(const std::string& summary);

// Caption and share text of an episode: "Flickvane - Watching <title>" and
// "Watching <title> with Flickvane, <home page>".
std::string EpisodeCaption(const std::string& watching, const std::string& title);
std::string EpisodeShareText(const std::string& watching, const std::string& title,
                             const std::string& homePage);

}  // namespace flickvane
