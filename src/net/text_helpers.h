#pragma once

#include <string>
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

}  // namespace flickvane
