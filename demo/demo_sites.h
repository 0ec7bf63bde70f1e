#pragma once

#include <memory>
#include <string>
#include <vector>

#include "demo/hostile_rules.h"
#include "net/sites.h"

namespace flickvane::demo {

struct DemoSitesOptions {
  // Sample videos and images; empty: "demo-media" beside the executable,
  // else the source tree's demo/media.
  std::string mediaFolder;
  // The player script served at /player/jwplayer.js; empty:
  // "player/jwplayer.js" beside the executable.
  std::string playerScriptFile;
  // Hostile mode from the start (demo/hostile_rules.h); none by default.
  std::vector<HostileRule> hostileRules;
};

// The demo sites: one HTTP server on 127.0.0.1 that answers for every
// configured site by the host name a request was sent to (any port).
// Start it on port 0 for an ephemeral port, then point the program at it
// with DemoSitesForPort(Port()) or RenderSitesIni.
class DemoSites {
 public:
  explicit DemoSites(DemoSitesOptions options = {});
  ~DemoSites();
  DemoSites(const DemoSites&) = delete;
  DemoSites& operator=(const DemoSites&) = delete;

  // Binds and starts serving on a background thread. Returns the bound port,
  // or -1 when the port cannot be bound. Requests are accepted as soon as it
  // returns.
  int Start(int port = 0);
  // Stops serving and joins the thread; safe to call twice.
  void Stop();

  int Port() const;
  // Replaces the hostile rules while serving; requests held by the old
  // rules (hangs, slow answers, drips) end at once.
  void SetHostileRules(std::vector<HostileRule> rules);

  // Every request the server has seen since it started or was last cleared,
  // as "host path" (the Host header without its port), in arrival order:
  // tests count what a road asked for, also requests still held.
  std::vector<std::string> Requests() const;
  void ClearRequests();

  // The site addresses for the bound port.
  const SiteConfig& Sites() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace flickvane::demo
