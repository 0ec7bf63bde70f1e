#pragma once

#include <string>
#include <string_view>

namespace flickvane {

// The web engine's command-line switches as its environment variable holds
// them (space-separated), with sw appended unless the user already gave it
// (bare or with a value). The user's own switches stay as they were, in order.
std::string WithChromiumSwitch(std::string_view flags, std::string_view sw);

// The flags the program runs the engine with: the user's, plus one render
// process per site, so that pages of one site (the loading ad and the ad
// strip) may share a process instead of paying for one each. A user who
// chose another process model keeps it.
std::string ProgramChromiumFlags(std::string_view userFlags);

}  // namespace flickvane
