#pragma once

#include <array>
#include <string>

#include "net/sites.h"

namespace flickvane {

// How a file host hands out the address of its video file.
enum class HostMechanism {
  PlayerInterface,  // page flashvars, then the host's player interface
  FreeForm,         // the free-download form; some hosts then pack the player
  SlowForm,         // the slow-access form
  PackedPage,       // the page itself carries the packed player script
  ConfigChain,      // page, frame, player page, player configuration
};

// Which text cut takes the result out of the last answer (net/text_helpers.h).
enum class ExtractOp { Between, BetweenOverlap };

// One supported file host. The table below is fixed; only the host's own
// texts (match word, page root, domain suffix) come from the configuration.
struct HostProfile {
  const char* name;
  HostMechanism mechanism;
  bool packed;           // FreeForm only: the answer carries a packed script
  bool embedForm;        // an "embed-" address is rebuilt from its file id
  const char* freeMethod;  // value of "method_free"; empty when no form
  bool maintenanceCheck;   // the form answer is tested for the maintenance notice
  bool playerTableCut;     // the form answer is first cut to the player table
  const char* resultStart;
  const char* resultEnd;
  ExtractOp resultOp;
  FileHostSite SiteConfig::*site;  // the host's configured texts
};

// The profiles in the order they are tried: the first whose match word a
// mirror address contains is used.
extern const std::array<HostProfile, 13> kHostProfiles;

// The notice a packing host answers while it is down; its form answer then
// carries no script worth running.
inline constexpr const char* kMaintenanceNotice = "This server is in maintenance mode, please try again later";

// The first profile whose configured match word address contains, or nullptr.
// An empty match word never matches.
const HostProfile* ProfileForAddress(const SiteConfig& sites, const std::string& address);

}  // namespace flickvane
