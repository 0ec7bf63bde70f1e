#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/demo_sites.h"
#include "net/sites.h"

namespace flickvane::bench {

// One benchmark run against the demo sites in this process: a fresh program
// folder (FLICKVANE_HOME), the demo sites on a free port, and their
// addresses with the player script as the build installs it. The folder is
// removed and the sites stopped when the run ends.
class DemoRun {
 public:
  explicit DemoRun(const std::string& name)
      : home_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(home_);
    setenv("FLICKVANE_HOME", (home_.string() + "/").c_str(), 1);
    const int port = demo_.Start(0);
    if (port <= 0) return;
    SiteConfig sites = DemoSitesForPort(port);
    sites.PlayerScriptURL = "file://" +
                            std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
                            "/../bin/player/jwplayer.js";
    UseSites(sites);
    started_ = true;
  }
  ~DemoRun() {
    demo_.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  DemoRun(const DemoRun&) = delete;
  DemoRun& operator=(const DemoRun&) = delete;

  bool Started() const { return started_; }

 private:
  std::filesystem::path home_;
  demo::DemoSites demo_;
  bool started_ = false;
};

}  // namespace flickvane::bench
