#pragma once

#include <string>

namespace flickvane::demo {

// The query the real-world packed page puts on its clip's address; the page
// writes its "&" as "&amp;", as hosts that escape their templates do.
inline constexpr const char* kRealWorldClipQuery = "?st=k7f3Qx&e=1718000000";

// The body of a watch page shaped like the real packing hosts': a report form
// whose handler calls eval, an analytics snippet that calls eval, then the
// player set-up packed by the common packer in base (10, 36, 62, or 95 for
// the high-ASCII form): a preview image, a subtitle track, and the clip with
// kRealWorldClipQuery in a sources list. root: the host's root address.
std::string RealWorldPackedBody(const std::string& root, const std::string& id, const std::string& clip,
                                unsigned base);

// The body of a page whose player script is hidden by another obfuscator
// (the characters' codes), which only a script engine turns back.
std::string EngineOnlyPackedBody(const std::string& script);

}  // namespace flickvane::demo
