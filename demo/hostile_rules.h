#pragma once

#include <string>
#include <vector>

namespace flickvane::demo {

// How a hostile demo site misbehaves for the requests a rule matches.
enum class Misbehaviour {
  Slow,          // answers as usual after `seconds`
  Hang,          // accepts the request and never answers
  Drip,          // the usual answer, one byte every `seconds` (2 by default)
  ServerError,   // "500 Internal Server Error" with a small page
  Empty,         // "200 OK" with an empty body
  Garbage,       // "200 OK" with 5 MB of random bytes
  RedirectLoop,  // "302 Found" back to the same address, for ever
};

// One rule: requests to host (any port; "*" for every host) whose path
// starts with pathPrefix misbehave so.
struct HostileRule {
  std::string host;
  std::string pathPrefix;
  Misbehaviour what = Misbehaviour::Hang;
  unsigned seconds = 0;  // Slow and Drip only

  bool operator==(const HostileRule&) const = default;
};

// Rules text, one rule a line, the first matching rule wins:
//   HOST PATH-PREFIX MISBEHAVIOUR [SECONDS]
// MISBEHAVIOUR is one of slow (SECONDS required), hang, drip (SECONDS
// optional), 500, empty, garbage, redirect-loop. Blank lines and lines
// starting with "#" are skipped. A malformed line throws
// std::invalid_argument naming the line.
std::vector<HostileRule> ParseHostileRules(const std::string& text);

// The rule for a request to host (a Host header; its port is ignored, case
// is not significant) and path, or nullptr.
const HostileRule* MatchHostileRule(const std::vector<HostileRule>& rules, const std::string& host,
                                    const std::string& path);

// The word a rules file uses for what ("slow", "500" ...).
const char* MisbehaviourName(Misbehaviour what);

// Seconds between two bytes of a drip that names none.
inline constexpr unsigned kDefaultDripSeconds = 2;
// Size of a garbage answer.
inline constexpr size_t kGarbageBytes = 5u << 20;

}  // namespace flickvane::demo
