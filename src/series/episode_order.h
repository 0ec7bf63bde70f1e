#pragma once

#include <optional>
#include <string>
#include <vector>

#include "series/series_tab.h"

namespace flickvane {

struct NavigationFragments;

// The group whose mirror list builder the display hands address to when it
// is clicked (an episode of the top-series site or of the series index site);
// none for every other address.
std::optional<SeriesGroup> EpisodeGroupOf(const std::string& address, const NavigationFragments& fragments);

// The episodes a listing page offers, in the order their links stand in its
// document: only links a click would turn into a mirror list, each once. A
// listing links an episode from its picture and its title alike, and a
// "#..." part names a place on the same page, so the first link of an
// episode sets its place.
std::vector<std::string> ListingEpisodes(const std::vector<std::string>& links, const NavigationFragments& fragments);

// The episode after episode among the listing's links (see ListingEpisodes);
// none when it is the listing's last or the listing does not link it.
std::optional<std::string> EpisodeAfter(const std::vector<std::string>& links, const std::string& episode,
                                        const NavigationFragments& fragments);

// The link addresses the page script hands over, one a line.
std::vector<std::string> SplitLinkLines(const std::string& text);

}  // namespace flickvane
