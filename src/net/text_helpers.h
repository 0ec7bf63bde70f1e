#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flickvane {

// The pieces of a text cut at a separator, in order.
using TExplodeArray = std::vector<std::string>;

// Cuts text at every occurrence of separator (several characters allowed,
// never empty) into pieces; returns the number of pieces minus one. An empty
// text gives one empty piece; a text ending in the separator gives a last
// empty piece. Runs in time linear in the text.
int Explode(const std::string& separator, const std::string& text, TExplodeArray& pieces);

// The text between the first occurrence of start and the first occurrence of
// end after it. Only the first start marker counts; a missing or empty marker
// gives an empty text. Searches are case-sensitive.
std::string ExtractBetween(const std::string& text, const std::string& start, const std::string& end);

// As ExtractBetween, but the end marker is searched from the second character
// of the start marker on, so an end marker inside the start marker yields an
// empty text.
std::string ExtractBetweenOverlap(const std::string& text, const std::string& start, const std::string& end);

// True for an http or https address (scheme in any case) with something
// after "//" and no control character: the only kind of address a page or a
// file host may hand us to play or to go on to.
bool IsWebAddress(const std::string& address);

// text without the characters up to 32 at either end: blanks, tabs, line
// breaks and the other control characters. Everything between stays, and so
// do DEL (127) and every byte of a multi-byte character.
std::string TrimBlanksAndControls(std::string_view text);

// The value of a hexadecimal digit (either case); -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// address without the characters up to 32 at either end when that is a web
// address as above; empty otherwise ("javascript:...", "file:...", a bare
// name), which the roads read as "nothing found".
std::string WebAddressOrEmpty(const std::string& address);

// A number as the history file and the player memory write it: rounded to
// three decimals, without trailing zeros or a bare point ("0.55", "12",
// "5400"), so the files stay short and read like what a person would type.
// Callers pass finite numbers only.
std::string ShortDecimal(double v);

}  // namespace flickvane
