// flickvane-cli movies / movie-file: the movie list of a source and the video
// file a movie page plays, as the window would get them.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/movie_list.h"
#include "catalogue/movie_playback.h"
#include "cli/commands.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "net/text_helpers.h"
#include "platform/log.h"

namespace flickvane::cli {
namespace {

// A source index 0-5 names a source of the list; anything else is a group identifier.
std::string GroupOf(const std::string& source) {
  // Only a single digit below the source count is an index: when kMovieSources holds six sources,
  // "5" maps to GroupForSource(5), while "6" or "05" is passed on as a group identifier unchanged.
  if (source.size() == 1 && source[0] >= '0' && source[0] < char('0' + kMovieSources.size()))
    return GroupForSource(source[0] - '0');
  return source;
}

int RunMovies(const std::vector<std::string>& args) {
  std::string source;
  // Latest added is the default, so "--sort latest" changes nothing and only "--sort name"
  // switches the order.
  MovieSortOrder order = MovieSortOrder::LatestAdded;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A "--sort" with no value after it falls through and is taken as the source, or as an
    // unexpected argument when a source is already set.
    if (args[i] == "--sort" && i + 1 < args.size()) {
      const std::string& how = args[++i];
      if (how == "name") {
        order = MovieSortOrder::Name;
      } else if (how != "latest") {
        std::fprintf(stderr, "movies: unknown sort order '%s' (name or latest)\n", how.c_str());
        return 2;
      }
    } else if (source.empty()) {
      source = args[i];
    } else {
      std::fprintf(stderr, "movies: unexpected argument '%s'\n", args[i].c_str());
      return 2;
    }
  }
  if (source.empty()) {
    std::fprintf(stderr, "movies: a source (0-5 or a group identifier) is needed\n");
    return 2;
  }
  const std::string group = GroupOf(source);
  const std::string url = MovieAlbumURL(Sites().VideoNetworkURL);
  const std::string answer = HttpFetcher().PostURL(url, MovieAlbumFields(group));
  // An empty answer is treated as a failed request and exits 1 before any parse.
  if (answer.empty()) {
    std::fprintf(stderr, "movies: no answer from %s\n", url.c_str());
    return 1;
  }
  // The answer is parsed with the mobile base address, then sorted in the chosen order.
  const auto entries =
      SortedMovieEntries(ParseMovieAlbum(answer, group, Sites().VideoNetworkMobileURL), order);
  for (const auto& e : entries)
    std::printf("%s\t%s\n", TrimBlanksAndControls(e.name).c_str(), e.pageAddress.c_str());
  return 0;
}

int RunMovieFile(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "movie-file: one movie page address is needed\n");
    return 2;
  }
  // WriteLog receives the page address, the image line and, when the desktop fallback runs, the
  // desktop address.
  const MovieFile file = ResolveMovieFile(HttpFetcher(), args[0], WriteLog);
  // Only an empty file address counts as failure; the reason kept in file.failure is not printed.
  if (file.fileAddress.empty()) {
    std::fprintf(stderr, "movie-file: no video file found for %s\n", args[0].c_str());
    return 1;
  }
  std::printf("%s\n", file.fileAddress.c_str());
  return 0;
}

const CommandRegistration moviesCommand(
    {"movies", "SOURCE [--sort name|latest]",
     "list a movie source (index 0-5 or a group identifier): name TAB page", RunMovies});
const CommandRegistration movieFileCommand({"movie-file", "PAGE_ADDRESS",
                                            "print the video file address a movie page plays", RunMovieFile});

}  // namespace
}  // namespace flickvane::cli
