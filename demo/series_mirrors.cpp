#include "demo/series_mirrors.h"

#include "demo/site_router.h"

namespace flickvane::demo {

std::string DomainOf(const std::string& matchWord) {
  return !matchWord.empty() && matchWord.back() == '/' ? matchWord.substr(0, matchWord.size() - 1)
                                                       : matchWord;
}

namespace {
DemoMirror On(const FileHostSite& site, const std::string& path) {
  const std::string domain = DomainOf(site.MatchWord);
  return {domain, "http://" + domain + "/" + path};
}
}  // namespace

DemoMirror FreeForm1Mirror(const SiteConfig& s) { return On(s.FreeForm1, "demo01"); }
DemoMirror FreeForm2EmbedMirror(const SiteConfig& s) {
  return {DomainOf(s.FreeForm2.MatchWord), s.FreeForm2.PageRoot + "embed-demo02-640x360.html"};
}
DemoMirror PlayerApi1Mirror(const SiteConfig& s) { return On(s.PlayerApi1, "video/demo03"); }
DemoMirror PackedPageMirror(const SiteConfig& s) { return On(s.PackedPage, "demo04"); }
DemoMirror SlowFormMirror(const SiteConfig& s) { return On(s.SlowForm, "demo05/clip.html"); }
DemoMirror ConfigChainMirror(const SiteConfig& s) { return On(s.ConfigChain, "demo06"); }
DemoMirror FreeForm3Mirror(const SiteConfig& s) { return On(s.FreeForm3, "demo07"); }
DemoMirror PackedForm2Mirror(const SiteConfig& s) { return On(s.PackedForm2, "demo08"); }
DemoMirror PackedForm1Mirror(const SiteConfig& s) { return On(s.PackedForm1, "demo09"); }
DemoMirror PlayerApi2Mirror(const SiteConfig& s) { return On(s.PlayerApi2, "video/demo10"); }
DemoMirror UnknownHostMirror(const SiteConfig& s) {
  // Same port as the other demo hosts, a name no profile knows.
  const std::string domain = DomainOf(s.FreeForm1.MatchWord);
  return {"vidstash", "http://vidstash" + domain.substr(domain.find('.')) + "/v/demo99"};
}

}  // namespace flickvane::demo
