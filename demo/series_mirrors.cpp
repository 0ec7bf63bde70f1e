/*
 * Builds the mirror links the series sites embed. Each function pairs a file-host site's domain,
 * taken from its match word by DomainOf, with the page address DemoMirrorAddress gives for a
 * profile name and file id. The helper On does this pairing for every mirror except two:
 * BriefMirror spells the pairing out so it can add a clip number, and UnknownHostMirror makes up a
 * host name.
 */
#include "demo/series_mirrors.h"

#include "demo/file_host_sites.h"
#include "demo/site_router.h"

namespace flickvane::demo {

std::string DomainOf(const std::string& matchWord) {
  // Only one trailing slash is removed, so "site.localhost:8750/" becomes "site.localhost:8750".
  // An empty word, or one not ending in "/", comes back unchanged.
  return !matchWord.empty() && matchWord.back() == '/' ? matchWord.substr(0, matchWord.size() - 1)
                                                       : matchWord;
}

namespace {
// The file-host sites build their own page addresses.
DemoMirror On(const SiteConfig& s, const FileHostSite& site, const char* profile, const char* id,
              bool embed = false) {
  return {DomainOf(site.MatchWord), DemoMirrorAddress(s, profile, id, embed)};
}
}  // namespace

DemoMirror FreeForm1Mirror(const SiteConfig& s) { return On(s, s.FreeForm1, "FreeForm1", "demo01"); }
DemoMirror FreeForm2EmbedMirror(const SiteConfig& s) { return On(s, s.FreeForm2, "FreeForm2", "demo02", true); }
DemoMirror PlayerApi1Mirror(const SiteConfig& s) { return On(s, s.PlayerApi1, "PlayerApi1", "demo03"); }
DemoMirror PackedPageMirror(const SiteConfig& s) { return On(s, s.PackedPage, "PackedPage", "demo04"); }
DemoMirror SlowFormMirror(const SiteConfig& s) { return On(s, s.SlowForm, "SlowForm", "demo05"); }
DemoMirror ConfigChainMirror(const SiteConfig& s) { return On(s, s.ConfigChain, "ConfigChain", "demo06"); }
DemoMirror FreeForm3Mirror(const SiteConfig& s) { return On(s, s.FreeForm3, "FreeForm3", "demo07"); }
DemoMirror PackedForm2Mirror(const SiteConfig& s) { return On(s, s.PackedForm2, "PackedForm2", "demo08"); }
DemoMirror PackedForm1Mirror(const SiteConfig& s) { return On(s, s.PackedForm1, "PackedForm1", "demo09"); }
DemoMirror PlayerApi2Mirror(const SiteConfig& s) { return On(s, s.PlayerApi2, "PlayerApi2", "demo10"); }
// Same host and profile as FreeForm3Mirror; only the file id, kStreamId, differs.
DemoMirror StreamMirror(const SiteConfig& s) { return On(s, s.FreeForm3, "FreeForm3", kStreamId); }
DemoMirror BriefMirror(const SiteConfig& s, int n) {
  // The clip number is appended with std::to_string and no padding, so n = 2 puts the text "2"
  // right after kBriefIdPrefix.
  return {DomainOf(s.FreeForm1.MatchWord),
          DemoMirrorAddress(s, "FreeForm1", kBriefIdPrefix + std::to_string(n))};
}
// Reuses PlayerApi1's host and profile with the file id "demo00".
DemoMirror DeletedFileMirror(const SiteConfig& s) { return On(s, s.PlayerApi1, "PlayerApi1", "demo00"); }
DemoMirror MissingFileMirror(const SiteConfig& s) { return On(s, s.FreeForm1, "FreeForm1", kGoneId); }
DemoMirror UnknownHostMirror(const SiteConfig& s) {
  // Same port as the other demo hosts, a name no profile knows.
  const std::string domain = DomainOf(s.FreeForm1.MatchWord);
  return {"vidstash", "http://vidstash" + domain.substr(domain.find('.')) + "/v/demo99"};
}

}  // namespace flickvane::demo
