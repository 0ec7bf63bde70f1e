#pragma once

#include <array>
#include <string>
#include <vector>

namespace flickvane {

// The site-specific texts of one file-host profile. Which fields a profile
// uses depends on its mechanism: every profile has a match word, the form
// profiles a domain suffix, the form profiles that accept embed addresses
// also a page root. Unused fields stay empty.
struct FileHostSite {
  // The host's domain name; followed by "/" except for player-interface hosts.
  std::string MatchWord;
  // The host's root address ending in "/"; a page address is root + file id.
  std::string PageRoot;
  // The last label of the host's domain with its leading dot, then "/".
  std::string DomainSuffix;
};

// Fixed paths on the product server.
inline constexpr const char* kBlankPagePath = "/blank.html";
inline constexpr const char* kTroubleshootingPagePath = "/lmvo/trouble_flickvane.html";
inline constexpr const char* kProductIndexPagePath = "/index.html";
inline constexpr const char* kNarrowAdPagePath = "/lmvo_ad10.html";
inline constexpr const char* kWideAdPagePath = "/lmvo_ad11.html";
inline constexpr const char* kSubtitleUploadPath = "/upload.php?";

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
  // player/jwplayer.js in the program folder when it is there, else beside
  // the executable (filled in by LoadSites and UseSites).
  std::string PlayerScriptURL;
  std::string PlayerSwfURL = "http://www.flickvane.localhost:8750/player/player.swf";
  std::string PlayerSkinURL = "http://www.flickvane.localhost:8750/player/bekle.zip";

  // The product server.
  std::string ProductServerURL = "http://www.flickvane.localhost:8750";
  std::string ProductHost = "www.flickvane.localhost:8750";
  std::string ProductDomain = "flickvane.localhost:8750";
  std::string SubtitleServerURL = "http://www.flickvane.localhost:8750";
  std::string SubtitleRefererURL = "http://www.flickvane.localhost:8750";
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

  // The product's own web pages: the home page named at the end of every
  // share text (the start value included), the page the share services link
  // to, the social page ("Like us"), and the web site whose "/index.html" the
  // banner opens.
  std::string ProductHomePage = "http://www.flickvane.localhost:8750/";
  std::string ProductSharePage = "http://www.flickvane.localhost:8750/share.html";
  std::string ProductSocialPage = "http://www.facebook.localhost:8750/flickvane";
  std::string ProductWebSiteURL = "http://www.flickvane.localhost:8750";

  // The four share services (scheme and host; the share paths are fixed).
  std::string FacebookURL = "http://www.facebook.localhost:8750";
  std::string TwitterURL = "http://twitter.localhost:8750";
  std::string DiggURL = "http://digg.localhost:8750";
  std::string StumbleUponURL = "http://www.stumbleupon.localhost:8750";

  // The thirteen file-host profiles, in the order they are tried.
  FileHostSite PlayerApi1{"playerapi1.localhost:8750", "", ""};
  FileHostSite PlayerApi2{"playerapi2.localhost:8750", "", ""};
  FileHostSite PlayerApi3{"playerapi3.localhost:8750", "", ""};
  FileHostSite PlayerApi4{"playerapi4.localhost:8750", "", ""};
  FileHostSite PlayerApi5{"playerapi5.localhost:8750", "", ""};
  FileHostSite PackedForm1{"packedform1.localhost:8750/", "http://packedform1.localhost:8750/",
                           ".localhost:8750/"};
  FileHostSite PackedForm2{"packedform2.localhost:8750/", "http://packedform2.localhost:8750/",
                           ".localhost:8750/"};
  FileHostSite FreeForm1{"freeform1.localhost:8750/", "http://freeform1.localhost:8750/", ".localhost:8750/"};
  FileHostSite FreeForm2{"freeform2.localhost:8750/", "http://freeform2.localhost:8750/", ".localhost:8750/"};
  FileHostSite FreeForm3{"freeform3.localhost:8750/", "http://freeform3.localhost:8750/", ".localhost:8750/"};
  FileHostSite SlowForm{"slowform.localhost:8750/", "", ".localhost:8750/"};
  FileHostSite PackedPage{"packedpage.localhost:8750/", "", ""};
  FileHostSite ConfigChain{"configchain.localhost:8750/", "", ""};

  // Mirror candidates are kept when they contain one of these words: the
  // domain names of every file host except PackedForm2's. An empty word is
  // switched off (it must not match everything).
  std::array<std::string, 12> MirrorFilterWords{
      "playerapi1.localhost:8750", "playerapi2.localhost:8750", "playerapi3.localhost:8750",
      "playerapi4.localhost:8750", "playerapi5.localhost:8750", "packedform1.localhost:8750",
      "freeform1.localhost:8750",  "freeform2.localhost:8750",  "freeform3.localhost:8750",
      "slowform.localhost:8750",   "packedpage.localhost:8750", "configchain.localhost:8750"};
};

// The file-host sites in profile order (PlayerApi1 first, ConfigChain last),
// paired with the profile names used as key prefixes in sites.ini.
struct NamedFileHostSite {
  const char* profile;
  const FileHostSite* site;
};
std::array<NamedFileHostSite, 13> FileHostSites(const SiteConfig& config);

// The non-empty mirror filter words.
std::vector<std::string> ActiveMirrorFilterWords(const SiteConfig& config);

// The configuration of this run (defaults until LoadSites has run).
const SiteConfig& Sites();

// Where the program looks for "sites.ini": the program folder of a portable
// run or a build, the user's configuration folder of an installed copy.
std::string SitesFilePath();

// Reads "sites.ini" at path over the defaults and makes it the configuration
// of this run. A missing file, or one that is not a regular file (a FIFO, a
// directory), keeps every default. True when a file was read.
bool LoadSites(const std::string& iniPath);

// The sites file the last LoadSites looked for and did not find; empty when
// it read one or when the sites were set directly.
const std::string& MissingSitesFile();

// What the movie list says while no sites file is configured: where the
// file goes, with the demo sites' file as an example.
std::string NoSitesMessage(const std::string& missingFile);

// Makes config the configuration of this run (tests and tools).
void UseSites(const SiteConfig& config);

// The built-in defaults with the demo sites' port 8750 replaced by port.
SiteConfig DemoSitesForPort(int port);

// The text of a complete sites.ini holding every key with config's values.
std::string RenderSitesIni(const SiteConfig& config);

// The section and key names of sites.ini.
inline constexpr const char* kSitesSection = "Sites";
std::vector<std::string> SiteKeyNames();

// Tests only: the configuration of this run, to point it at a test server.
SiteConfig& MutableSitesForTest();

}  // namespace flickvane
