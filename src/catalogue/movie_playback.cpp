#include "catalogue/movie_playback.h"

#include <exception>

#include "net/text_helpers.h"

namespace flickvane {
namespace {

std::string RemoveAll(const std::string& text, const std::string& what) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    from = at + what.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

void Log(const LogSink& log, const std::string& line) {
  if (log) log(line);
}

// Why no file came: the mobile page's fetch failed or brought nothing, or the
// desktop page's fetch failed. Pages that arrived but name no file are no
// failure: the empty player says there is no video.
FetchFailure FailureOfPages(FetchFailure pageFailure, const std::string& page, FetchFailure desktopFailure) {
  if (pageFailure != FetchFailure::None) return pageFailure;
  if (page.empty()) return FetchFailure::Empty;
  return desktopFailure == FetchFailure::Cancelled ? FetchFailure::None : desktopFailure;
}

}  // namespace

const Tmovie_channel* FindMovieEntry(const std::vector<Tmovie_channel>& entries,
                                     const std::string& selected) {
  if (entries.empty()) return nullptr;
  if (selected.empty()) return &entries.front();
  // The line is the entry's name: "Rivers" must not play "River" because
  // "River" comes first and occurs in it.
  for (const auto& entry : entries)
    if (TrimBlanksAndControls(entry.name) == selected) return &entry;
  for (const auto& entry : entries)
    if (selected.find(entry.name) != std::string::npos) return &entry;
  return &entries.front();
}

std::string DesktopFileAddress(const std::string& imageAddress, const std::string& vkid,
                               const std::string& vtag) {
  std::string file;
  if (const auto at = imageAddress.find("/video/"); at != std::string::npos)
    file = imageAddress.substr(0, at) + "/videos/" + vtag + ".360.mp4";
  if (const auto at = imageAddress.find("/thumbnails/"); at != std::string::npos)
    file = imageAddress.substr(0, at) + "/video/" + vtag + vkid + ".vk.flv";
  return file;
}

MovieFile ResolveMovieFile(PageFetcher& fetcher, const std::string& pageAddress, const LogSink& log) {
  MovieFile result;
  result.pageAddress = pageAddress;
  Log(log, pageAddress);
  const std::string page = fetcher.GetFilefromURL(pageAddress, "");
  const FetchFailure pageFailure = fetcher.LastFailure();
  result.imageAddress = ExtractBetween(page, kPreviewImageStart, kPreviewImageEnd);
  Log(log, "Inf - Image: " + result.imageAddress);
  // Only a web address is a file to play; anything else counts as no file.
  result.fileAddress = WebAddressOrEmpty(ExtractBetween(page, kSourceFileStart, kSourceFileEnd));
  if (!result.fileAddress.empty()) return result;

  // The mobile page names no file: the desktop page holds the parts of its address.
  try {
    result.desktopAddress = RemoveAll(pageAddress, "m.");
    Log(log, result.desktopAddress);
    const std::string desktop = fetcher.GetFilefromURL(result.desktopAddress, result.desktopAddress);
    const std::string vkid = ExtractBetween(desktop, kVideoKeyStart, kDesktopValueEnd);
    const std::string vtag = ExtractBetween(desktop, kVideoTagStart, kDesktopValueEnd);
    result.fileAddress = WebAddressOrEmpty(DesktopFileAddress(result.imageAddress, vkid, vtag));
    if (result.fileAddress.empty()) result.failure = FailureOfPages(pageFailure, page, fetcher.LastFailure());
  } catch (const std::exception&) {
    // A failing fallback plays nothing rather than ending the double click.
    result.failure = FailureOfPages(pageFailure, page, FetchFailure::None);
  }
  return result;
}

std::string MoviePlaybackCaption(const std::string& watching, const std::string& selected) {
  return "Flickvane - " + watching + " \"" + selected + "\"";
}

std::string MovieShareText(const std::string& watching, const std::string& selected,
                           const std::string& productHomeURL) {
  return watching + " " + selected + " with Flickvane, " + productHomeURL;
}

MoviePlayback ResolveMoviePlayback(PageFetcher& fetcher, const std::vector<Tmovie_channel>& entries,
                                   const std::string& selected, const std::string& watching,
                                   const std::string& productHomeURL, const LogSink& log) {
  MoviePlayback playback;
  playback.selected = selected;
  const Tmovie_channel* entry = FindMovieEntry(entries, selected);
  playback.file = ResolveMovieFile(fetcher, entry ? entry->pageAddress : std::string(), log);
  playback.caption = MoviePlaybackCaption(watching, selected);
  playback.shareText = MovieShareText(watching, selected, productHomeURL);
  return playback;
}

}  // namespace flickvane
