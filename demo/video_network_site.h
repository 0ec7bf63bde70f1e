#pragma once

#include <array>
#include <string>
#include <vector>

#include "net/sites.h"

namespace flickvane::demo {

// Where a demo video's file address comes from.
enum class VideoFileSource {
  kMobilePage,         // the mobile page names it after "source src="
  kDesktopVideoPath,   // no source; the preview image has "/video/", the desktop page the tag
  kDesktopThumbnails,  // no source; the preview image has "/thumbnails/", the desktop page key and tag
  kNone,               // no source, and the preview image has neither form
};

struct DemoVideo {
  std::string group;
  int id = 0;
  std::string title;   // as the album writes it (entities and "??" included)
  std::string sample;  // the sample file it plays, e.g. "river.webm"
  VideoFileSource source = VideoFileSource::kMobilePage;
  std::string vtag;  // desktop page values, empty when the page has none
  std::string vkid;
};

// The group identifiers of the six movie sources, in source order.
inline constexpr std::array<const char*, 6> kDemoGroups = {"-27153864", "-36346468", "-17444552",
                                                           "-10865353", "-35724760", "-10320864"};

// Every album entry of every group, in album order.
const std::vector<DemoVideo>& DemoVideos();
// The first video of group with id, or nullptr.
const DemoVideo* FindDemoVideo(const std::string& group, int id);

// The album service's answer for group (an empty list for an unknown group).
std::string AlbumAnswer(const SiteConfig& sites, const std::string& group);

std::string MobilePageAddress(const SiteConfig& sites, const DemoVideo& video);
std::string DesktopPageAddress(const SiteConfig& sites, const DemoVideo& video);
std::string PreviewImageAddress(const SiteConfig& sites, const DemoVideo& video);
// The file address playback ends with (empty for kNone).
std::string VideoFileAddress(const SiteConfig& sites, const DemoVideo& video);

}  // namespace flickvane::demo
