#include "net/sites.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "platform/program_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

class SitesFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "flickvane-sites-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "sites.ini").string();
  }
  void TearDown() override {
    UseSites(SiteConfig());
    fs::remove_all(dir_);
  }
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  fs::path dir_;
  std::string path_;
};

TEST_F(SitesFile, MissingFileKeepsDefaultsAndPlayerScriptBesideProgram) {
  LoadSites(path_);
  SiteConfig defaults;
  EXPECT_EQ(Sites().VideoNetworkURL, defaults.VideoNetworkURL);
  EXPECT_EQ(Sites().PlayerApi3.MatchWord, defaults.PlayerApi3.MatchWord);
  const std::string exeFolder = fs::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(Sites().PlayerScriptURL, "file://" + exeFolder + "/player/jwplayer.js");

  // A program folder with its own copy of the script uses that copy.
  const char* oldHome = std::getenv("FLICKVANE_HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("FLICKVANE_HOME", dir_.c_str(), 1);
  fs::create_directory(dir_ / "player");
  std::ofstream(dir_ / "player" / "jwplayer.js") << "//";
  LoadSites(path_);
  if (oldHome)
    setenv("FLICKVANE_HOME", savedHome.c_str(), 1);
  else
    unsetenv("FLICKVANE_HOME");
  EXPECT_EQ(Sites().PlayerScriptURL, "file://" + (dir_ / "player" / "jwplayer.js").string());
}

TEST_F(SitesFile, ANonRegularFileKeepsDefaultsWithoutBlocking) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"fifo nobody writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"directory", [](const std::string& p) { fs::create_directory(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path_);
    c.make(path_);
    SiteConfig before;
    before.VideoNetworkURL = "http://left.over";
    UseSites(before);
    auto loading = std::async(std::launch::async, [&] { LoadSites(path_); });
    if (loading.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      // Blocked in open(): a writer that closes at once lets it go on.
      std::ofstream(path_).close();
      loading.wait();
      ADD_FAILURE() << "LoadSites blocked on " << c.name;
    }
    EXPECT_EQ(Sites().VideoNetworkURL, SiteConfig().VideoNetworkURL);
  }
}

TEST_F(SitesFile, KeysAreReadWithoutRegardToCaseAndOthersKeepDefaults) {
  Write(
      "[sites]\n"
      "videonetworkurl = http://vn.example:81\n"
      "FreeForm2DomainSuffix=.example:81/\n"
      "MirrorFilterWord12=hostz.example:81\n"
      "PlayerScriptURL=http://cdn.example/jwplayer.js\n"
      "[Other]\n"
      "VideoNetworkMobileURL=http://ignored\n");
  LoadSites(path_);
  EXPECT_EQ(Sites().VideoNetworkURL, "http://vn.example:81");
  EXPECT_EQ(Sites().FreeForm2.DomainSuffix, ".example:81/");
  EXPECT_EQ(Sites().MirrorFilterWords[11], "hostz.example:81");
  EXPECT_EQ(Sites().PlayerScriptURL, "http://cdn.example/jwplayer.js");
  EXPECT_EQ(Sites().VideoNetworkMobileURL, SiteConfig().VideoNetworkMobileURL);
  EXPECT_EQ(Sites().FreeForm2.MatchWord, SiteConfig().FreeForm2.MatchWord);
}

TEST_F(SitesFile, RenderedIniForAPortLoadsBackToTheSameAddresses) {
  const SiteConfig expected = DemoSitesForPort(41234);
  const std::string text = RenderSitesIni(expected);
  EXPECT_EQ(text.find(":8750"), std::string::npos);
  for (const auto& key : SiteKeyNames()) {
    const std::string line = "\n" + key + "=";
    ASSERT_NE(text.find(line), std::string::npos) << key;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << key << " twice";
  }
  Write(text);
  LoadSites(path_);
  SiteConfig loaded = Sites();
  loaded.PlayerScriptURL = expected.PlayerScriptURL;  // empty means the file beside the program
  EXPECT_EQ(RenderSitesIni(loaded), text);
  EXPECT_EQ(Sites().ProductHost, "www.flickvane.localhost:41234");
  EXPECT_EQ(Sites().PackedForm1.PageRoot, "http://packedform1.localhost:41234/");
}

// The default addresses must agree with the substring tests the program
// makes on them; a wrong default shows up only as a refused page later.
TEST(SiteDefaults, AgreeWithTheAddressTests) {
  const SiteConfig c;
  const std::string text = RenderSitesIni(c);
  for (const auto& key : SiteKeyNames()) {
    std::string value = text.substr(text.find("\n" + key + "=") + key.size() + 2);
    value = value.substr(0, value.find('\n'));
    if (key == "PlayerScriptURL" || value.empty()) continue;
    EXPECT_NE(value.find(":8750"), std::string::npos) << key << " has no port";
  }
  std::string desktop = c.VideoNetworkMobileURL;
  for (size_t p; (p = desktop.find("m.")) != std::string::npos;) desktop.erase(p, 2);
  EXPECT_EQ(desktop, c.VideoNetworkURL);
  EXPECT_NE(c.ProductServerURL.find(c.ProductDomain), std::string::npos);
  EXPECT_EQ(c.ProductServerURL, "http://" + c.ProductHost);
  EXPECT_EQ(c.TopSeriesURL, "http://" + c.TopSeriesHost);
  EXPECT_EQ(c.SeriesIndexURL, "http://" + c.SeriesIndexHost);
  EXPECT_NE(c.LiveChannelURL.find(c.LiveChannelDomain), std::string::npos);
  EXPECT_EQ(c.SubtitleBaseURL.rfind(c.SubtitleServerURL, 0), 0u);
  EXPECT_EQ(c.SubtitleBaseURL.back(), '/');
  EXPECT_EQ(c.ProductHomePage, c.ProductServerURL + "/");
  EXPECT_TRUE(c.PlayerSkinURL.ends_with("/player/bekle.zip"));
}

TEST(SiteDefaults, EveryFileHostIsFoundByItsOwnProfile) {
  const SiteConfig c;
  const auto hosts = FileHostSites(c);
  std::vector<std::string> filter;
  for (size_t i = 0; i < hosts.size(); ++i) {
    const auto& site = *hosts[i].site;
    const bool playerApi = std::string(hosts[i].profile).starts_with("PlayerApi");
    EXPECT_EQ(site.MatchWord.back() == '/', !playerApi) << hosts[i].profile;
    std::string domain = site.MatchWord;
    if (domain.back() == '/') domain.pop_back();
    if (std::string(hosts[i].profile) != "PackedForm2") filter.push_back(domain);
    // The first profile whose word a real address of this host holds must be this one.
    const std::string address = "http://" + domain + "/embed-abc-123-640x360.html";
    size_t chosen = hosts.size();
    for (size_t j = 0; j < hosts.size() && chosen == hosts.size(); ++j)
      if (address.find(hosts[j].site->MatchWord) != std::string::npos) chosen = j;
    EXPECT_EQ(chosen, i) << hosts[i].profile;
    if (!site.PageRoot.empty()) {
      EXPECT_EQ(site.PageRoot, "http://" + domain + "/");
    }
    if (!site.DomainSuffix.empty()) {
      EXPECT_EQ(site.DomainSuffix.front(), '.');
      EXPECT_TRUE(site.MatchWord.ends_with(site.DomainSuffix)) << hosts[i].profile;
    }
  }
  EXPECT_EQ(ActiveMirrorFilterWords(c), filter);
}

TEST(SiteDefaults, EmptyFilterWordsAreSwitchedOff) {
  SiteConfig c;
  c.MirrorFilterWords[3] = "";
  EXPECT_EQ(ActiveMirrorFilterWords(c).size(), 11u);
}

}  // namespace
}  // namespace flickvane
