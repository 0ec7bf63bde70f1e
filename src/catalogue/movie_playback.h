#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/movie_list.h"
#include "net/page_fetcher.h"

namespace flickvane {

// Receives the diagnostic lines of a resolution in order (WriteLog in the program).
using LogSink = std::function<void(const std::string&)>;

// Page markers of the video network's pages.
inline constexpr const char* kPreviewImageStart = "<div class=\"img\"><img src=\"";
inline constexpr const char* kPreviewImageEnd = "\"";
inline constexpr const char* kSourceFileStart = "source src=\"";
inline constexpr const char* kSourceFileEnd = "\"";
inline constexpr const char* kVideoKeyStart = R"(vkid\":\")";
inline constexpr const char* kVideoTagStart = R"(vtag\":\")";
inline constexpr const char* kDesktopValueEnd = R"(\")";

// The entry a selected movieList line plays: the first entry (answer order) whose
// name, without leading and trailing blanks, equals selected; failing that the
// first whose name occurs in selected; the first entry when none does or
// selected is empty; nullptr when there are no entries.
const Tmovie_channel* FindMovieEntry(const std::vector<Tmovie_channel>& entries, const std::string& selected);

// Where a movie page's video is.
struct MovieFile {
  std::string pageAddress;     // the mobile page fetched first
  std::string imageAddress;    // preview image of the mobile page (may be empty)
  std::string desktopAddress;  // the desktop page, when the mobile page named no file
  std::string fileAddress;     // the video file to play; empty when nothing was found
  // Why nothing was found: the mobile page's fetch failed or was empty, or
  // the desktop page's fetch failed; None with a file, and None when the
  // pages came but name no file (the empty player then says so).
  FetchFailure failure = FetchFailure::None;
};

// Fetches the mobile page (no referer) and takes its preview image and
// "source src=" file; when it names no file, fetches the desktop page (the
// address without "m.", itself as referer) and builds the file from the image
// address and the page's vkid and vtag. Logs the page address, "Inf - Image: "
// and the image, and the desktop address when the fallback runs.
MovieFile ResolveMovieFile(PageFetcher& fetcher, const std::string& pageAddress, const LogSink& log);

// The file address built from the preview image and the desktop page's
// values: ".../videos/<vtag>.360.mp4" for an image under "/video/",
// ".../video/<vtag><vkid>.vk.flv" for one under "/thumbnails/" (which wins);
// empty when the image has neither.
std::string DesktopFileAddress(const std::string& imageAddress, const std::string& vkid,
                               const std::string& vtag);

// "Flickvane - " + watching + " \"" + selected + "\"" (watching is the translated "Watching").
std::string MoviePlaybackCaption(const std::string& watching, const std::string& selected);
// watching + " " + selected + " with Flickvane, " + productHomeURL.
std::string MovieShareText(const std::string& watching, const std::string& selected,
                           const std::string& productHomeURL);

// Everything a double click on a movieList line resolves to.
struct MoviePlayback {
  std::string selected;  // the selected line
  MovieFile file;
  std::string caption;    // the window caption
  std::string shareText;  // ShareText
};

// Finds the entry for selected, resolves its file and builds the caption and
// share text. With no entries the page address is empty (the fetches then fail
// and log themselves).
MoviePlayback ResolveMoviePlayback(PageFetcher& fetcher, const std::vector<Tmovie_channel>& entries,
                                   const std::string& selected, const std::string& watching,
                                   const std::string& productHomeURL, const LogSink& log);

}  // namespace flickvane
