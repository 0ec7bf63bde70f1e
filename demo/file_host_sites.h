#pragma once

#include <string>

#include "demo/site_router.h"
#include "net/sites.h"

namespace flickvane::demo {

struct DemoContext;

// File ids the demo file hosts know. "demo01".."demo99" play a sample clip
// (demo01 river, demo02 meadow, demo03 harbour, demo04 lighthouse, then
// round again); kStreamId plays the sample HLS stream (tide.m3u8 and its
// segments), as real hosts hand out; kMaintenanceId gets the maintenance
// notice from every form host; any other id is a deleted file (a page
// without the player).
inline constexpr const char* kStreamId = "stream01";
inline constexpr const char* kMaintenanceId = "maint01";
// "brief01".."brief03" play the short clips (dawn, noon, dusk): a video's
// end comes within seconds.
inline constexpr const char* kBriefIdPrefix = "brief0";
// A file the host still hands out an address for, though the address itself
// answers 404 (the file was removed from its storage).
inline constexpr const char* kGoneId = "removed01";

// The sample clip a file id plays ("river.webm", "tide.m3u8"), empty when it plays none.
std::string DemoClipOf(const std::string& fileId);

// A mirror address on the demo host of profile (a name of the profile table,
// e.g. "FreeForm2") for fileId; embed: the "embed-<id>-640x360.html" form of
// the hosts that take one. Empty for an unknown profile.
std::string DemoMirrorAddress(const SiteConfig& sites, const std::string& profile, const std::string& fileId,
                              bool embed = false);

// The address the demo host of profile finally hands out for fileId.
std::string DemoClipAddress(const SiteConfig& sites, const std::string& profile, const std::string& fileId);

// The thirteen file hosts, one per profile.
void AddFileHostSites(SiteRouter& router, DemoContext& context);

}  // namespace flickvane::demo
