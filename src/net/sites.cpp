#include "net/sites.h"

#include "platform/program_folder.h"

namespace flickvane {
namespace {
SiteConfig& Current() {
  static SiteConfig config = [] {
    SiteConfig c;
    c.PlayerScriptURL = "file://" + ProgramPath("player/jwplayer.js");
    return c;
  }();
  return config;
}
}  // namespace

const SiteConfig& Sites() { return Current(); }

SiteConfig& MutableSitesForTest() { return Current(); }

void LoadSites(const std::string& /*iniPath*/) {
  // The ini reader fills this in; until then every value keeps its default.
}

}  // namespace flickvane
