// flickvane-cli mirrors: the mirror list of an episode, as the " TV Series "
// tab fills its combo.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/log.h"
#include "cli/commands.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "series/mirror_lists.h"

namespace flickvane::cli {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int RunMirrors(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "mirrors: one episode address is needed\n");
    return 2;
  }
  const std::string& episode = args[0];
  const SiteConfig& sites = Sites();
  // The filter words come from the site configuration and go to whichever fetcher matches.
  const std::vector<std::string> words = ActiveMirrorFilterWords(sites);
  // The same order as the display browser's rules: the series index site first.
  EpisodeMirrors mirrors;
  // An address counts as a series index episode only when it holds the index host followed by "/"
  // and also "/episode/"; this test runs first, so it wins over the top series one.
  if (Contains(episode, sites.SeriesIndexHost + "/") && Contains(episode, "/episode/")) {
    // Only this branch writes the search log line before fetching.
    WriteLog(kSearchingMirrorsLog);
    mirrors = FetchShowMirrors(HttpFetcher(), episode, sites.SeriesIndexURL, words);
  } else if (Contains(episode, sites.TopSeriesURL + "/") && Contains(episode, "/episode/")) {
    mirrors = FetchTopSeriesMirrors(HttpFetcher(), episode, words);
  } else {
    std::fprintf(stderr, "mirrors: not an episode page of the configured series sites: %s\n",
                 episode.c_str());
    return 2;
  }
  // The title goes to stderr so that stdout holds nothing but the mirror lines, numbered from 1 by
  // MirrorLabel.
  std::fprintf(stderr, "%s\n", mirrors.title.c_str());
  for (std::size_t i = 0; i < mirrors.addresses.size(); ++i)
    std::printf("%s\t%s\n", MirrorLabel(i + 1).c_str(), mirrors.addresses[i].c_str());
  // A matching episode page that yields no mirror addresses still exits 1.
  return mirrors.addresses.empty() ? 1 : 0;
}

const CommandRegistration mirrorsCommand({"mirrors", "EPISODE_ADDRESS",
                                          "list an episode's mirrors: Mirror N TAB address (title on stderr)",
                                          RunMirrors});

}  // namespace
}  // namespace flickvane::cli
