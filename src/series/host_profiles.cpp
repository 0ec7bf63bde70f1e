/*
 * A fixed table of thirteen supported file hosts. Each entry pairs a mechanism and its form and
 * packing switches with its result markers, plus a member pointer into SiteConfig for the host's
 * configured texts. ProfileForAddress scans the table in order and returns the first entry whose
 * configured match word occurs in the address, so table order decides between hosts whose words
 * both match.
 */
#include "series/host_profiles.h"

namespace flickvane {

namespace {
using M = HostMechanism;
using O = ExtractOp;
constexpr const char* kNone = "";
// The player-interface answer is "url=<file>&...".
constexpr const char* kApiStart = "url=";
constexpr const char* kApiEnd = "&";
// Packed players call addVariable('file','<file>'); a second layout writes file:'<file>',.
constexpr const char* kVariableStart = "file','";
// The value ends with the quote and the call's closing ");".
constexpr const char* kVariableEnd = "');";
// Form answers of the free hosts hold the player set-up: file: "<file>",
constexpr const char* kSetupStart = "file: \"";
constexpr const char* kSetupEnd = "\",";
}  // namespace

// Entries follow HostProfile's field order: name, mechanism, packed, embedForm, freeMethod,
// maintenanceCheck, playerTableCut, resultStart, resultEnd, resultOp, site. Only the two
// PackedForm entries set packed, and only PackedForm2 cuts to the player table.
const std::array<HostProfile, 13> kHostProfiles = {{
    {"PlayerApi1", M::PlayerInterface, false, false, kNone, false, false, kApiStart, kApiEnd, O::BetweenOverlap,
     &SiteConfig::PlayerApi1},
    {"PlayerApi2", M::PlayerInterface, false, false, kNone, false, false, kApiStart, kApiEnd, O::BetweenOverlap,
     &SiteConfig::PlayerApi2},
    {"PlayerApi3", M::PlayerInterface, false, false, kNone, false, false, kApiStart, kApiEnd, O::BetweenOverlap,
     &SiteConfig::PlayerApi3},
    {"PlayerApi4", M::PlayerInterface, false, false, kNone, false, false, kApiStart, kApiEnd, O::BetweenOverlap,
     &SiteConfig::PlayerApi4},
    {"PlayerApi5", M::PlayerInterface, false, false, kNone, false, false, kApiStart, kApiEnd, O::BetweenOverlap,
     &SiteConfig::PlayerApi5},
    {"PackedForm1", M::FreeForm, true, true, "Continue+to+Video", true, false, kVariableStart, kVariableEnd,
     O::Between, &SiteConfig::PackedForm1},
    {"PackedForm2", M::FreeForm, true, true, "Free+Download", true, true, "file:'", "',", O::Between,
     &SiteConfig::PackedForm2},
    {"FreeForm1", M::FreeForm, false, true, "Free+Download", false, false, kSetupStart, kSetupEnd,
     O::BetweenOverlap, &SiteConfig::FreeForm1},
    {"FreeForm2", M::FreeForm, false, true, "Free+Download", false, false, kSetupStart, kSetupEnd,
     O::BetweenOverlap, &SiteConfig::FreeForm2},
    {"FreeForm3", M::FreeForm, false, true, "Free+Download", false, false, kSetupStart, kSetupEnd,
     O::BetweenOverlap, &SiteConfig::FreeForm3},
    {"SlowForm", M::SlowForm, false, false, "Slow+access", false, false, kVariableStart, "')", O::BetweenOverlap,
     &SiteConfig::SlowForm},
    {"PackedPage", M::PackedPage, false, false, kNone, false, false, kVariableStart, kVariableEnd, O::Between,
     &SiteConfig::PackedPage},
    {"ConfigChain", M::ConfigChain, false, false, kNone, false, false, "<file>", "</file>", O::Between,
     &SiteConfig::ConfigChain},
}};

const HostProfile* ProfileForAddress(const SiteConfig& sites, const std::string& address) {
  for (const HostProfile& profile : kHostProfiles) {
    const std::string& word = (sites.*profile.site).MatchWord;
    // An empty word is skipped because find("") succeeds at position 0 and would match every
    // address.
    if (!word.empty() && address.find(word) != std::string::npos) return &profile;
  }
  return nullptr;
}

}  // namespace flickvane
