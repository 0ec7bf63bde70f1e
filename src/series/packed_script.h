#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flickvane {

// The common packer that file hosts wrap their player set-up in:
//
//   eval(function(p,a,c,k,e,d){...}('payload',a,count,'w0|w1|...'.split('|'),0,{}))
//
// Every word of the source became a code: its index into the word list,
// written in base a (digits 0-9a-zA-Z; plain decimal for a <= 10), or in the
// high-ASCII form where the digits are the characters U+00A1..U+00FF. The
// function turns every code of the payload back into its word (a word left
// empty in the list is its own code). Reading that format here needs neither
// a script engine nor running anything the host sent.

// Where the packed script of a page starts: the first "eval(" that opens the
// packer's function (eval(function(p,a,c,k,e,<name>) with any blanks between
// the parts), else the first "eval(" at all; npos when the page has none.
// A page's form handlers and analytics snippets also call eval, often before
// the player.
size_t PackedScriptStart(std::string_view page);

// The source a packed script builds: script is the packer's call from its
// "eval(" on (anything after the call's closing parentheses is ignored).
// nullopt for anything else: another function, a body that is not the
// packer's decoder, an argument list that does not parse, a word list whose
// length is not the count, a code that names no word, or an output beyond a
// sane size; those scripts are for the isolated script engine. Work is
// linear in the script's size.
std::optional<std::string> UnpackPackedScript(std::string_view script);

}  // namespace flickvane
