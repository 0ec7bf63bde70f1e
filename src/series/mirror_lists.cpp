/*
 * Turns a top-series episode page or a series index link-list answer into an episode's title and
 * mirror addresses. The Fetch functions fetch through the PageFetcher, check KeepGoing, parse, and
 * then set failure from JudgeAnswer using the fetcher's last failure and whether the text had the
 * expected shape. The parsers split the text at a separator, skip the first piece, keep pieces
 * that pass the word filter, and ask KeepGoing after each piece.
 */
#include "series/mirror_lists.h"

#include "net/text_helpers.h"

namespace flickvane {
namespace {

// Only 'a' to 'z' change, so other bytes, including each byte of a multi-byte UTF-8 character,
// pass through untouched.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// An empty KeepGoing counts as "go on", so callers that cannot be cancelled pass {}.
bool Going(const KeepGoing& keepGoing) { return !keepGoing || keepGoing(); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string MirrorLabel(std::size_t number) { return "Mirror " + std::to_string(number); }

std::string CapitalizeWords(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (i == 0 || text[i - 1] == ' ') out[i] = AsciiUpper(text[i]);
  return out;
}

bool PassesMirrorFilter(const std::string& candidate, const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (!word.empty() && candidate.find(word) != std::string::npos) return true;
  return false;
}

EmbedAddress TopSeriesEmbedAddress(const std::string& piece) {
  EmbedAddress result;
  // The three checks run in order, each overwriting the last, so window.open beats SRC= and SRC=
  // beats src= when a piece holds several.
  if (Contains(piece, "src=")) {
    result = {true, ExtractBetweenOverlap(piece, "src=\"", "\" ")};
  }
  if (Contains(piece, "SRC=")) {
    result = {true, ExtractBetweenOverlap(piece, "SRC=\"", "\" ")};
  }
  if (Contains(piece, "window.open(\"")) {
    result = {true, ExtractBetweenOverlap(piece, "window.open(\"", "\")")};
  }
  // Trimming happens after the choice, so an address that is only blanks stays found but empty.
  result.address = TrimBlanksAndControls(result.address);
  return result;
}

EpisodeMirrors ParseTopSeriesEpisode(const std::string& page, const std::vector<std::string>& filterWords,
                                     const KeepGoing& keepGoing) {
  EpisodeMirrors result;
  result.title = TrimBlanksAndControls(ExtractBetweenOverlap(page, kTitleStart, kTitleEnd));
  const std::string block = ExtractBetweenOverlap(page, kEmbedsStart, kEmbedsEnd);
  TExplodeArray pieces;
  Explode(kEmbedItem, block, pieces);
  // The text before the first item is the array's declaration.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    // Rejected pieces still reach the KeepGoing check below.
    if (PassesMirrorFilter(pieces[i], filterWords)) {
      const EmbedAddress embed = TopSeriesEmbedAddress(pieces[i]);
      if (embed.found) result.addresses.push_back(embed.address);
    }
    if (!Going(keepGoing)) {
      // An abandoned result keeps the addresses and title gathered so far.
      result.abandoned = true;
      return result;
    }
  }
  return result;
}

std::string ShowEpisodeCode(const std::string& episodeAddress) {
  return ExtractBetweenOverlap(episodeAddress, "-", ".html");
}

std::string ShowEpisodeName(const std::string& episodeAddress) {
  std::string name = ExtractBetween(episodeAddress, "episode/", "-");
  for (char& c : name)
    if (c == '_') c = ' ';
  return CapitalizeWords(name);
}

std::string ShowLinksURL(const std::string& seriesIndexURL) { return seriesIndexURL + kLinksPath; }

std::vector<std::string> ShowLinksFields(const std::string& code) { return {"q=" + code, "domain=all"}; }

std::vector<std::string> ParseShowLinks(const std::string& answer, const std::string& seriesIndexURL,
                                        const std::vector<std::string>& filterWords,
                                        const KeepGoing& keepGoing) {
  std::vector<std::string> addresses;
  TExplodeArray pieces;
  Explode(kLinkSeparator, answer, pieces);
  // Piece 0 is the text before the first separator and holds no link.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (PassesMirrorFilter(pieces[i], filterWords))
      addresses.push_back(seriesIndexURL + "/" + ExtractBetweenOverlap(pieces[i], kLinkStart, kLinkEnd));
    // Unlike the top-series parser, stopping drops every address already gathered.
    if (!Going(keepGoing)) return {};
  }
  return addresses;
}

EpisodeMirrors FetchTopSeriesMirrors(PageFetcher& fetcher, const std::string& episodeAddress,
                                     const std::vector<std::string>& filterWords,
                                     const KeepGoing& keepGoing) {
  const std::string page = fetcher.GetFilefromURL(episodeAddress, "");
  // Aggregate order is title, addresses, abandoned: an empty result marked abandoned.
  if (!Going(keepGoing)) return {{}, {}, true};
  EpisodeMirrors result = ParseTopSeriesEpisode(page, filterWords, keepGoing);
  result.failure = JudgeAnswer(fetcher.LastFailure(), page, page.find(kEmbedsStart) != std::string::npos);
  return result;
}

EpisodeMirrors FetchShowMirrors(PageFetcher& fetcher, const std::string& episodeAddress,
                                const std::string& seriesIndexURL,
                                const std::vector<std::string>& filterWords, const KeepGoing& keepGoing) {
  EpisodeMirrors result;
  result.title = ShowEpisodeName(episodeAddress);
  const std::string answer = fetcher.PostWithReferer(
      ShowLinksURL(seriesIndexURL), ShowLinksFields(ShowEpisodeCode(episodeAddress)), episodeAddress);
  if (!Going(keepGoing)) {
    result.abandoned = true;
    return result;
  }
  bool stopped = false;
  // The wrapper records a stop, because ParseShowLinks returns an empty list both for "no links"
  // and for "stopped".
  result.addresses = ParseShowLinks(answer, seriesIndexURL, filterWords, [&] {
    if (Going(keepGoing)) return true;
    stopped = true;
    return false;
  });
  result.abandoned = stopped;
  // An episode without links is answered with an object that has none.
  const size_t first = answer.find_first_not_of(" \t\r\n");
  const size_t last = answer.find_last_not_of(" \t\r\n");
  // The answer counts as a link list if it holds a separator or its trimmed text is an object; "
  // {}\n" qualifies. The index last is valid whenever first is, since both find the same non-blank
  // character at least.
  const bool linkList = answer.find(kLinkSeparator) != std::string::npos ||
                        (first != std::string::npos && answer[first] == '{' && answer[last] == '}');
  result.failure = JudgeAnswer(fetcher.LastFailure(), answer, linkList);
  return result;
}

}  // namespace flickvane
