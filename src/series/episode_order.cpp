/*
 * Orders the episode links of a listing page. SplitLinkLines turns the page script's text into
 * addresses, and ListingEpisodes keeps the links the display would hand to a mirror list builder,
 * once per place. EpisodeAfter finds the one that follows a given episode. Places are compared
 * without their "#" part.
 */
#include "series/episode_order.h"

#include <algorithm>

#include "player/navigation_rules.h"

namespace flickvane {
namespace {

// Without '#', find gives npos and the whole address stays; "s/ep1#top" becomes "s/ep1".
std::string WithoutFragment(const std::string& address) { return address.substr(0, address.find('#')); }

}  // namespace

std::optional<SeriesGroup> EpisodeGroupOf(const std::string& address, const NavigationFragments& fragments) {
  // The width only chooses a loading ad; it decides no hand-over.
  switch (DecideDisplayNavigation(address, fragments, 0).handOver) {
    case MirrorHandOver::TopSeriesMirrors:
      return SeriesGroup::TopSeries;
    case MirrorHandOver::ShowMirrors:
      return SeriesGroup::Shows;
    case MirrorHandOver::None:
      break;
  }
  return std::nullopt;
}

std::vector<std::string> ListingEpisodes(const std::vector<std::string>& links, const NavigationFragments& fragments) {
  std::vector<std::string> episodes;
  std::vector<std::string> seen;
  for (const std::string& link : links) {
    if (!EpisodeGroupOf(link, fragments)) continue;
    const std::string place = WithoutFragment(link);
    // The first link of a place is kept with its fragment: "s/ep1#img" followed by "s/ep1" keeps
    // only "s/ep1#img".
    if (std::find(seen.begin(), seen.end(), place) != seen.end()) continue;
    seen.push_back(place);
    episodes.push_back(link);
  }
  return episodes;
}

std::optional<std::string> EpisodeAfter(const std::vector<std::string>& links, const std::string& episode,
                                        const NavigationFragments& fragments) {
  const std::vector<std::string> episodes = ListingEpisodes(links, fragments);
  const std::string place = WithoutFragment(episode);
  const auto at = std::find_if(episodes.begin(), episodes.end(),
                               [&](const std::string& e) { return WithoutFragment(e) == place; });
  // An episode given with another fragment still matches its place.
  if (at == episodes.end() || std::next(at) == episodes.end()) return std::nullopt;
  return *std::next(at);
}

std::vector<std::string> SplitLinkLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Looping while from is at most text.size() keeps a last line that has no '\n'. "a\r\nb\n\n"
  // gives "a" and "b", and empty text gives no lines.
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

}  // namespace flickvane
