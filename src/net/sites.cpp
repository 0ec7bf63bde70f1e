/*
 * Holds the single site configuration of a run and moves it between sites.ini, the built-in
 * defaults and callers. Current() creates it from the defaults on first use. LoadSites and
 * UseSites replace it, and Sites() hands it out read-only. Keys() pairs each ini key name with an
 * accessor into a SiteConfig, so reading, rendering, port rewriting and key listing all walk the
 * same keys in the same order. Both the profile keys and FileHostSites follow kProfiles.
 */
#include "net/sites.h"

#include <filesystem>
#include <functional>

#include "platform/data_folders.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"

namespace flickvane {
namespace {

// The player script ships beside the executable. A program folder moved by
// FLICKVANE_HOME (tests, portable runs) may hold its own copy, which wins.
void FillPlayerScript(SiteConfig& c) {
  // A value already set, from sites.ini or a caller, is kept; only an empty one becomes the
  // shipped file's URL.
  if (!c.PlayerScriptURL.empty()) return;
  c.PlayerScriptURL = "file://" + ShippedFilePath("player/jwplayer.js");
}

SiteConfig& Current() {
  // Built on first use, so Sites() returns the defaults, with the player script filled in, even
  // before LoadSites has run.
  static SiteConfig config = [] {
    SiteConfig c;
    FillPlayerScript(c);
    return c;
  }();
  return config;
}

// An ini key name and the accessor to the SiteConfig string it reads and writes.
struct SiteKey {
  std::string name;
  std::function<std::string&(SiteConfig&)> field;
};

// Which fields of a file-host profile its mechanism uses.
struct ProfileFields {
  const char* profile;
  FileHostSite SiteConfig::*site;
  // Whether the profile also gets a <profile>PageRoot key and a <profile>DomainSuffix key.
  bool pageRoot;
  bool domainSuffix;
};

// FileHostSites pairs entry i of this table with slot i of its 13-slot array, so this table must
// hold exactly those 13 profiles in that order.
constexpr ProfileFields kProfiles[] = {
    {"PlayerApi1", &SiteConfig::PlayerApi1, false, false},
    {"PlayerApi2", &SiteConfig::PlayerApi2, false, false},
    {"PlayerApi3", &SiteConfig::PlayerApi3, false, false},
    {"PlayerApi4", &SiteConfig::PlayerApi4, false, false},
    {"PlayerApi5", &SiteConfig::PlayerApi5, false, false},
    {"PackedForm1", &SiteConfig::PackedForm1, true, true},
    {"PackedForm2", &SiteConfig::PackedForm2, true, true},
    {"FreeForm1", &SiteConfig::FreeForm1, true, true},
    {"FreeForm2", &SiteConfig::FreeForm2, true, true},
    {"FreeForm3", &SiteConfig::FreeForm3, true, true},
    {"SlowForm", &SiteConfig::SlowForm, false, true},
    {"PackedPage", &SiteConfig::PackedPage, false, false},
    {"ConfigChain", &SiteConfig::ConfigChain, false, false},
};

const std::vector<SiteKey>& Keys() {
  static const std::vector<SiteKey> keys = [] {
    std::vector<SiteKey> k;
    // Wraps a pointer to a member in an accessor, so plain fields and the nested file-host fields
    // share one SiteKey type.
    auto add = [&k](const char* name, std::string SiteConfig::*member) {
      k.push_back({name, [member](SiteConfig& c) -> std::string& { return c.*member; }});
    };
// The macro uses the member's own name as its key, so a field and its key cannot drift apart.
#define FLICKVANE_SITE_KEY(member) add(#member, &SiteConfig::member)
    FLICKVANE_SITE_KEY(VideoNetworkURL);
    FLICKVANE_SITE_KEY(VideoNetworkMobileURL);
    FLICKVANE_SITE_KEY(PlayerScriptURL);
    FLICKVANE_SITE_KEY(PlayerSwfURL);
    FLICKVANE_SITE_KEY(PlayerSkinURL);
    FLICKVANE_SITE_KEY(ProductServerURL);
    FLICKVANE_SITE_KEY(ProductHost);
    FLICKVANE_SITE_KEY(ProductDomain);
    FLICKVANE_SITE_KEY(SubtitleServerURL);
    FLICKVANE_SITE_KEY(SubtitleRefererURL);
    FLICKVANE_SITE_KEY(SubtitleBaseURL);
    FLICKVANE_SITE_KEY(AdNetworkURL);
    FLICKVANE_SITE_KEY(TopSeriesURL);
    FLICKVANE_SITE_KEY(TopSeriesHost);
    FLICKVANE_SITE_KEY(SeriesIndexURL);
    FLICKVANE_SITE_KEY(SeriesIndexHost);
    FLICKVANE_SITE_KEY(SeriesIndexFeedDomain);
    FLICKVANE_SITE_KEY(MovieIndexHost);
    FLICKVANE_SITE_KEY(LiveChannelURL);
    FLICKVANE_SITE_KEY(LiveChannelDomain);
    FLICKVANE_SITE_KEY(FlashMakerDomain);
    FLICKVANE_SITE_KEY(ProductHomePage);
    FLICKVANE_SITE_KEY(ProductSharePage);
    FLICKVANE_SITE_KEY(ProductSocialPage);
    FLICKVANE_SITE_KEY(ProductWebSiteURL);
    FLICKVANE_SITE_KEY(FacebookURL);
    FLICKVANE_SITE_KEY(TwitterURL);
    FLICKVANE_SITE_KEY(DiggURL);
    FLICKVANE_SITE_KEY(StumbleUponURL);
#undef FLICKVANE_SITE_KEY
    // Each profile always gets a MatchWord key, then PageRoot and DomainSuffix keys as its flags
    // say. PackedForm1 gets PackedForm1MatchWord, PackedForm1PageRoot and PackedForm1DomainSuffix;
    // SlowForm gets only SlowFormMatchWord and SlowFormDomainSuffix.
    for (const auto& p : kProfiles) {
      auto site = p.site;
      k.push_back({std::string(p.profile) + "MatchWord",
                   [site](SiteConfig& c) -> std::string& { return (c.*site).MatchWord; }});
      if (p.pageRoot)
        k.push_back({std::string(p.profile) + "PageRoot",
                     [site](SiteConfig& c) -> std::string& { return (c.*site).PageRoot; }});
      if (p.domainSuffix)
        k.push_back({std::string(p.profile) + "DomainSuffix",
                     [site](SiteConfig& c) -> std::string& { return (c.*site).DomainSuffix; }});
    }
    // Keys MirrorFilterWord1 to MirrorFilterWord12 map to array slots 0 to 11.
    for (size_t i = 0; i < 12; ++i)
      k.push_back({"MirrorFilterWord" + std::to_string(i + 1),
                   [i](SiteConfig& c) -> std::string& { return c.MirrorFilterWords[i]; }});
    return k;
  }();
  return keys;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // scanned again and the loop ends. Replacing ":8750" with ":87500" in "a:8750b" makes one
  // change.
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

}  // namespace

std::array<NamedFileHostSite, 13> FileHostSites(const SiteConfig& config) {
  std::array<NamedFileHostSite, 13> sites{};
  // Each entry points into config, so the array is usable only while config lives.
  for (size_t i = 0; i < sites.size(); ++i) sites[i] = {kProfiles[i].profile, &(config.*kProfiles[i].site)};
  return sites;
}

std::vector<std::string> ActiveMirrorFilterWords(const SiteConfig& config) {
  std::vector<std::string> words;
  // Empty words are dropped because an empty text is found in every address.
  for (const auto& w : config.MirrorFilterWords)
    if (!w.empty()) words.push_back(w);
  return words;
}

const SiteConfig& Sites() { return Current(); }

std::string& MissingFile() {
  static std::string missing;
  return missing;
}

std::string SitesFilePath() {
  return WritesBesideProgram() ? ProgramPath("sites.ini") : DataPath(DataKind::Config, "sites.ini");
}

const std::string& MissingSitesFile() { return MissingFile(); }

std::string NoSitesMessage(const std::string& missingFile) {
  return "No sites are configured. Put a sites file at " + missingFile +
         " (for example the demo sites': flickvane-demo-sites --print-sites > " + missingFile + "), then Try again.";
}

bool LoadSites(const std::string& iniPath) {
  // Only a regular file is read: opening a FIFO would block the start until
  // someone writes to it, and a directory holds no settings.
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be checked counts as not a regular
  // file.
  const bool readable = std::filesystem::is_regular_file(iniPath, ec);
  // Remembers the path looked for so MissingSitesFile can name it; a file that is read clears it.
  MissingFile() = readable ? std::string() : iniPath;
  // Without a file an empty IniFile is used, so the loop below runs unchanged and every key keeps
  // its default.
  IniFile ini = readable ? IniFile::Load(iniPath) : IniFile();
  SiteConfig config;
  for (const auto& key : Keys()) {
    std::string& value = key.field(config);
    // Each key's current default is passed as the fallback, so a key absent from the file keeps
    // its built-in value.
    value = ini.ReadString(kSitesSection, key.name, value);
  }
  // Run after reading, so an empty PlayerScriptURL in the file also means the shipped script.
  FillPlayerScript(config);
  // The run's configuration is replaced as a whole, only after every key has been read.
  Current() = config;
  return readable;
}

void UseSites(const SiteConfig& config) {
  MissingFile().clear();
  // Filled on the stored copy, so a caller's config with an empty PlayerScriptURL still gets the
  // shipped script.
  Current() = config;
  FillPlayerScript(Current());
}

SiteConfig DemoSitesForPort(int port) {
  SiteConfig config;
  const std::string to = ":" + std::to_string(port);
  for (const auto& key : Keys()) {
    std::string& value = key.field(config);
    value = ReplaceAll(value, ":8750", to);
  }
  return config;
}

std::string RenderSitesIni(const SiteConfig& config) {
  // A copy, because the key accessors need a non-const SiteConfig.
  SiteConfig copy = config;
  std::string text =
      "; Addresses of the outside sites (docs/sites.md describes every key).\n"
      "; An empty PlayerScriptURL means player/jwplayer.js beside the program.\n"
      "[Sites]\n";
  // Keys come out in Keys() order with their own names, so LoadSites reads this text back into the
  // same fields.
  for (const auto& key : Keys()) text += key.name + "=" + key.field(copy) + "\n";
  return text;
}

std::vector<std::string> SiteKeyNames() {
  std::vector<std::string> names;
  for (const auto& key : Keys()) names.push_back(key.name);
  return names;
}

SiteConfig& MutableSitesForTest() { return Current(); }

}  // namespace flickvane
