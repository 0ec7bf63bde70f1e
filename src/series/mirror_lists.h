#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/fetch_failure.h"
#include "net/page_fetcher.h"

namespace flickvane {

// What the builders show when an episode has no mirror that can be started.
// Shown as it is, never translated.
inline constexpr const char* kNoValidMirrorMessage =
    "There is no valid mirror available for the selected TV Series episode. Try again later.";
inline constexpr const char* kSearchingMirrorsLog = "Inf - Searching mirrors...";

// The top-series episode page: title and the script array of embedded players.
inline constexpr const char* kTitleStart = "<h3>";
inline constexpr const char* kTitleEnd = "</h3>";
inline constexpr const char* kEmbedsStart = "var embeds";
inline constexpr const char* kEmbedsEnd = "</script>";
inline constexpr const char* kEmbedItem = "embeds[";

// The series index site's link list: one POST per episode, pieces separated by
// the word linewrap in double quotes, each with a link relative to the site.
inline constexpr const char* kLinksPath = "/getlinks.php";
inline constexpr const char* kLinkSeparator = "\"linewrap\"";
inline constexpr const char* kLinkStart = "<a href=\"../";
inline constexpr const char* kLinkEnd = "\" target=\"";

// "Mirror " + n, the combo label of the n-th entry (counted from 1).
std::string MirrorLabel(std::size_t number);

// Upper-cases the first character and every character after a space; only
// the 26 ASCII letters change. "mAsH iI" -> "MAsH II".
std::string CapitalizeWords(const std::string& text);

// A candidate stays when it contains one of the words (case-sensitive).
bool PassesMirrorFilter(const std::string& candidate, const std::vector<std::string>& words);

// Asked after the fetch and after every piece; false means a newer action has
// taken over and the build gives up (its result is then marked abandoned).
using KeepGoing = std::function<bool()>;

// The mirrors of one episode, in page or answer order, duplicates kept.
struct EpisodeMirrors {
  std::string title;
  std::vector<std::string> addresses;
  bool abandoned = false;
  // Why the page or link list brought nothing to read (Fetch... only): the
  // fetch failed, the answer was empty, or it was neither an episode page
  // ("var embeds") nor a link list (a "{...}" object). None when it was read,
  // mirrors or not.
  FetchFailure failure = FetchFailure::None;
};

// The mirror address in one "embeds[" piece: after src=" up to '" ', then
// after SRC=", then after window.open(" up to '")'; a later match replaces an
// earlier one. found is false when the piece holds none of the three.
struct EmbedAddress {
  bool found = false;
  std::string address;
};
EmbedAddress TopSeriesEmbedAddress(const std::string& piece);

// Title and mirrors of a top-series episode page.
EpisodeMirrors ParseTopSeriesEpisode(const std::string& page, const std::vector<std::string>& filterWords,
                                     const KeepGoing& keepGoing = {});

// The code and the title a series index episode address carries:
// ".../episode/some_show_s2_e5-123456.html" -> "123456" and "Some Show S2 E5".
std::string ShowEpisodeCode(const std::string& episodeAddress);
std::string ShowEpisodeName(const std::string& episodeAddress);

// The link list request of an episode.
std::string ShowLinksURL(const std::string& seriesIndexURL);
std::vector<std::string> ShowLinksFields(const std::string& code);

// Mirror addresses of a link list answer: the site's base + "/" + each link
// (an empty link still gives an entry, the base + "/").
std::vector<std::string> ParseShowLinks(const std::string& answer, const std::string& seriesIndexURL,
                                        const std::vector<std::string>& filterWords,
                                        const KeepGoing& keepGoing = {});

// Fetch and parse, as the two builders do. The page is fetched without
// referer; the link list is posted with the episode as referer.
EpisodeMirrors FetchTopSeriesMirrors(PageFetcher& fetcher, const std::string& episodeAddress,
                                     const std::vector<std::string>& filterWords,
                                     const KeepGoing& keepGoing = {});
EpisodeMirrors FetchShowMirrors(PageFetcher& fetcher, const std::string& episodeAddress,
                                const std::string& seriesIndexURL,
                                const std::vector<std::string>& filterWords, const KeepGoing& keepGoing = {});

}  // namespace flickvane
