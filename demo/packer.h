#pragma once

#include <string>

namespace flickvane::demo {

// How PackScriptWith writes its script.
struct PackOptions {
  // 10, 36, 62, or 95 for the high-ASCII form (codes made of the characters
  // U+00A1..U+00FF). The base the script states is the smaller of this and
  // the number of words, as the packer does; its decoding function follows
  // that base: plain indices up to 10, c.toString up to 36, then the
  // base-62 function.
  unsigned base = 62;
  char quote = '\'';             // around the payload and the word list
  bool escapeHighAscii = false;  // high-ASCII codes as \xNN escapes, not as characters
  bool spaced = false;           // blanks and line breaks between the parts, as a beautifier leaves them
};

// Packs JavaScript source the way many file hosts serve their player set-up:
// eval(function(p,a,c,k,e,d){...}('payload',a,count,'w0|w1|...'.split('|'),0,{}))
// Every word of the source is replaced by the code of its index into a word
// list sorted by frequency; a word that looks like a code of the list keeps
// its own code's place and stands empty in the list. The function rebuilds
// the source when run. In the high-ASCII form, one-character words stay as
// they are and the source's own characters U+00A1..U+00FF become \xNN.
std::string PackScriptWith(const std::string& source, const PackOptions& options);

// PackScriptWith base 62 that always states base 62, as the demo hosts have
// served their pages from the start.
std::string PackScript(const std::string& source);

// The base-62 code of index n as the unpacking function writes it
// (0-9, a-z, then A-Z; longer codes for n >= 62).
std::string Base62Code(unsigned n);

}  // namespace flickvane::demo
