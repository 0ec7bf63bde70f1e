#pragma once

#include <string>

namespace flickvane::demo {

// Packs JavaScript source the way many file hosts serve their player set-up:
// eval(function(p,a,c,k,e,d){...}('payload',62,count,'w0|w1|...'.split('|'),0,{}))
// Every word of the source is replaced by its base-62 index into a word
// dictionary sorted by frequency; the function rebuilds the source when run.
std::string PackScript(const std::string& source);

// The base-62 code of index n as the unpacking function writes it
// (0-9, a-z, then A-Z; longer codes for n >= 62).
std::string Base62Code(unsigned n);

}  // namespace flickvane::demo
