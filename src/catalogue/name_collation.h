#pragma once

#include <string>

namespace flickvane {

// Orders two UTF-8 titles as a reader of the user's language expects: ICU
// collation for the locale of the environment (the root order when ICU does
// not know it), letter case ignored, accents still telling two otherwise equal
// titles apart. True when a sorts before b.
bool CollatedNameLess(const std::string& a, const std::string& b);

}  // namespace flickvane
