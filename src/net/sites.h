#pragma once

#include <string>

namespace flickvane {

// Every outside address the program uses. Read once at start from
// "sites.ini" (section "Sites") in the program folder; a missing key keeps
// the built-in default, which points at the demo sites on port 8750.
// Host names, domain names and match words carry the port, so substring tests
// on real addresses ("www.topseries.localhost:8750/") keep working.
struct SiteConfig {
  // The video network's album service and its mobile video pages. Removing
  // "m." from a mobile address gives the desktop address.
  std::string VideoNetworkURL = "http://videonet.localhost:8750";
  std::string VideoNetworkMobileURL = "http://m.videonet.localhost:8750";

  // Player page resources. An empty PlayerScriptURL means the file URL of
  // player/jwplayer.js beside the executable (filled in by LoadSites).
  std::string PlayerScriptURL;
  std::string PlayerSwfURL = "http://www.flickvane.localhost:8750/player/player.swf";
  std::string PlayerSkinURL = "http://www.flickvane.localhost:8750/player/skin.zip";

  // The product server.
  std::string ProductServerURL = "http://www.flickvane.localhost:8750";
  std::string ProductHost = "www.flickvane.localhost:8750";
  std::string ProductDomain = "flickvane.localhost:8750";
  std::string SubtitleServerURL = "http://www.flickvane.localhost:8750";
  std::string SubtitleRefererURL = "http://www.flickvane.localhost:8750/";
  std::string SubtitleBaseURL = "http://www.flickvane.localhost:8750/subtitles/";

  // The ad network.
  std::string AdNetworkURL = "http://ads.localhost:8750";

  // Series and movie sites shown in the display browser.
  std::string TopSeriesURL = "http://www.topseries.localhost:8750";
  std::string TopSeriesHost = "www.topseries.localhost:8750";
  std::string SeriesIndexURL = "http://www.seriesindex.localhost:8750";
  std::string SeriesIndexHost = "www.seriesindex.localhost:8750";
  std::string SeriesIndexFeedDomain = "feeds.seriesindex.localhost:8750";
  std::string MovieIndexHost = "www.movieindex.localhost:8750";
  std::string LiveChannelURL = "http://www.livechannels.localhost:8750";
  std::string LiveChannelDomain = "livechannels.localhost:8750";
  // The Flash Player maker's domain; the download fragment adds "/flashplayer/".
  std::string FlashMakerDomain = "flashmaker.localhost:8750";
};

// The configuration of this run (defaults until LoadSites has run).
const SiteConfig& Sites();

// Reads "sites.ini" at path over the defaults and makes it the configuration
// of this run. A missing file keeps every default.
void LoadSites(const std::string& iniPath);

// Tests only: the configuration of this run, to point it at a test server.
SiteConfig& MutableSitesForTest();

}  // namespace flickvane
