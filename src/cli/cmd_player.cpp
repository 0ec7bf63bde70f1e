/*
 * Registers the player-page command, which checks the arguments against the two shapes in its
 * usage text, builds the movie or TV player page through the player module and writes the page
 * unchanged to standard output.
 */
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "player/player_page.h"

namespace flickvane::cli {
namespace {

int RunPlayerPage(const std::vector<std::string>& args) {
  const auto usage = [] {
    std::fprintf(stderr,
                 "usage: flickvane-cli player-page movie FILE IMAGE [SUBTITLE]\n"
                 "       flickvane-cli player-page tv FILE [SUBTITLE]\n");
    return 2;
  };
  if (args.empty()) return usage();
  std::string page;
  if (args[0] == "movie" && (args.size() == 3 || args.size() == 4)) {
    // A missing SUBTITLE is passed as an empty string. For example, "movie a.mp4 b.jpg" has three
    // arguments, so the subtitle is "".
    page = MoviePlayerPageText(args[1], args[2], args.size() == 4 ? args[3] : "");
  } else if (args[0] == "tv" && (args.size() == 2 || args.size() == 3)) {
    page = TVPlayerPageText(args[1], args.size() == 3 ? args[2] : "");
  } else {
    return usage();
  }
  std::fwrite(page.data(), 1, page.size(), stdout);
  // The page itself is one line without a break; a terminal gets one after it.
  if (::isatty(STDOUT_FILENO)) std::fputc('\n', stdout);
  return 0;
}

// This static object registers the command at program load, before main() searches the registry.
const CommandRegistration kPlayerPage({"player-page", "movie FILE IMAGE [SUBTITLE] | tv FILE [SUBTITLE]",
                                       "print the player page that plays FILE (with SUBTITLE.srt captions)",
                                       RunPlayerPage});

}  // namespace
}  // namespace flickvane::cli
