#pragma once

#include <string>

#include "demo/media_library.h"
#include "demo/site_router.h"
#include "demo/subtitle_store.h"
#include "net/sites.h"

namespace flickvane::demo {

// What every demo site shares: the addresses of the bound port (pages link
// to each other with them), the sample media and the stored subtitles.
struct DemoContext {
  SiteConfig sites;
  MediaLibrary media;
  SubtitleStore subtitles;
  std::string playerScriptFile;
};

// One function per site adds its routes.
void AddProductSite(SiteRouter& router, DemoContext& context);
void AddAdNetworkSite(SiteRouter& router, DemoContext& context);
void AddVideoNetworkSite(SiteRouter& router, DemoContext& context);
void AddShareSites(SiteRouter& router, DemoContext& context);
void AddOtherSites(SiteRouter& router, DemoContext& context);
void AddTopSeriesSite(SiteRouter& router, DemoContext& context);
void AddSeriesIndexSite(SiteRouter& router, DemoContext& context);

inline constexpr const char* kHtml = "text/html; charset=utf-8";

}  // namespace flickvane::demo
