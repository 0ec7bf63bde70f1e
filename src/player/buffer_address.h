#pragma once

#include <string>

namespace flickvane {

// True when address is exactly the file address of one of the display
// browser's buffer files: "file://" + ProgramPath("bufferm") or
// ProgramPath("buffertv"), compared after percent-decoding (the web engine
// reports file addresses encoded). Any other local address is not ours.
bool IsOurBufferFileAddress(const std::string& address);

}  // namespace flickvane
