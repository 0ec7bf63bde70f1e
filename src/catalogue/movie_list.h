#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flickvane {

// One source of the " Movies " tab: the public video album of a group on the
// video network. The group identifier is sent exactly as written here.
struct MovieSource {
  std::string_view caption;
  std::string_view group;
};

inline constexpr std::array<MovieSource, 6> kMovieSources{{
    {"Source 1 - High Quality ", "-27153864"},
    {"Source 2 - HD Quality", "-36346468"},
    {"Source 3 - Good Quality", "-17444552"},
    {"Source 4 - High Quality", "-10865353"},
    {"Source 5 - Good Quality", "-35724760"},
    {"Source 6 - Good Quality", "-10320864"},
}};

// The items of movieSortCombo, by index.
enum class MovieSortOrder { Name = 0, LatestAdded = 1 };
inline constexpr std::array<std::string_view, 2> kMovieSortCaptions{{"Name", "Latest Added"}};

// The group of movieSourceCombo's index; an index outside the table gives the first source.
std::string GroupForSource(int sourceIndex);
// "Name" sorts the list, anything else keeps the answer order.
MovieSortOrder SortOrderForIndex(int sortIndex);

// One movie of the current source.
struct Tmovie_channel {
  std::string name;         // title after clean-up, at most kMaxMovieNameLength characters
  std::string pageAddress;  // the movie's page on the video network's mobile site
};

inline constexpr std::size_t kMaxMovieNameLength = 255;
// Items after this one in an album answer are skipped.
inline constexpr std::size_t kMaxMovieItems = 254;

// The album service request: VideoNetworkURL + "/al_video.php" with these
// three fields in this order.
std::string MovieAlbumURL(const std::string& videoNetworkURL);
std::vector<std::string> MovieAlbumFields(const std::string& group);

// Cuts an album answer into the entries of group, in answer order. The page
// addresses are built on mobileBaseURL (VideoNetworkMobileURL). afterItem runs
// once per item examined; when it returns false (a newer load has started)
// parsing stops and the entries so far are returned. An answer that is empty or not in the format gives no entries;
// an item with fewer than three fields adds nothing.
std::vector<Tmovie_channel> ParseMovieAlbum(const std::string& answer, const std::string& group,
                                            const std::string& mobileBaseURL,
                                            const std::function<bool()>& afterItem = {});

// The title clean-up: entities and "??" pairs deleted (not decoded), the result
// without leading and trailing blanks.
std::string CleanMovieTitle(const std::string& rawTitle);

// The lines of movieList for entries: each name without leading and trailing
// blanks; for MovieSortOrder::Name sorted by MovieLineLess (equal names keep
// the answer order), in answer order otherwise.
std::vector<std::string> MovieListLines(const std::vector<Tmovie_channel>& entries, MovieSortOrder order);

// The entries in the order their lines appear in movieList.
std::vector<Tmovie_channel> SortedMovieEntries(std::vector<Tmovie_channel> entries, MovieSortOrder order);

// The "Name" order of list lines: locale-aware, letter case ignored in every
// script (catalogue/name_collation.h).
bool MovieLineLess(const std::string& a, const std::string& b);

// At most maxChars UTF-8 characters of text; a character is never cut in two.
std::string KeepFirstCharacters(const std::string& text, std::size_t maxChars);

}  // namespace flickvane
