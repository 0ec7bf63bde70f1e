/*
 * Turns a rules text into HostileRule records and finds the rule for a request. ParseHostileRules
 * splits each line into words, checks them against kNames and the seconds each misbehaviour needs,
 * and throws std::invalid_argument naming the line at the first bad one, so a text is either
 * accepted whole or not at all. MatchHostileRule passes the request host through HostNameOf, as
 * the parser does for rule hosts, and compares paths by prefix. kNames serves both directions:
 * words to values in the parser, and values to words in MisbehaviourName.
 */
#include "demo/hostile_rules.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "demo/site_router.h"

namespace flickvane::demo {
namespace {

constexpr std::array<std::pair<const char*, Misbehaviour>, 7> kNames{{
    {"slow", Misbehaviour::Slow},
    {"hang", Misbehaviour::Hang},
    {"drip", Misbehaviour::Drip},
    {"500", Misbehaviour::ServerError},
    {"empty", Misbehaviour::Empty},
    {"garbage", Misbehaviour::Garbage},
    {"redirect-loop", Misbehaviour::RedirectLoop},
}};

// Being noreturn lets callers go on as if the check had passed.
[[noreturn]] void Refuse(int lineNumber, const std::string& why) {
  throw std::invalid_argument("hostile rules, line " + std::to_string(lineNumber) + ": " + why);
}

// Allows at most five decimal digits, so stoul cannot throw and the largest value is 99999. "0"
// passes here; drip refuses it later.
unsigned Seconds(const std::string& word, int lineNumber) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 5)
    Refuse(lineNumber, "\"" + word + "\" is not a number of seconds");
  return unsigned(std::stoul(word));
}

}  // namespace

const char* MisbehaviourName(Misbehaviour what) {
  for (const auto& [name, value] : kNames)
    if (value == what) return name;
  // The answer for a value not listed in kNames.
  return "?";
}

std::vector<HostileRule> ParseHostileRules(const std::string& text) {
  std::vector<HostileRule> rules;
  std::istringstream lines(text);
  std::string line;
  // number counts every line, blank and comment lines too, so an error names the line's real
  // position in the text.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Only the first word is tested for '#', so an indented comment is skipped as well. Words read
    // with >> are never empty, so w[0][0] always exists.
    if (w.empty() || w[0][0] == '#') continue;
    if (w.size() < 3) Refuse(number, "expected HOST PATH-PREFIX MISBEHAVIOUR [SECONDS]");
    HostileRule rule;
    rule.host = w[0] == "*" ? "*" : HostNameOf(w[0]);
    rule.pathPrefix = w[1];
    if (rule.pathPrefix[0] != '/') Refuse(number, "the path prefix must start with \"/\"");
    bool known = false;
    for (const auto& [name, value] : kNames)
      if (w[2] == name) {
        rule.what = value;
        known = true;
      }
    if (!known) Refuse(number, "unknown misbehaviour \"" + w[2] + "\"");
    const bool takesSeconds = rule.what == Misbehaviour::Slow || rule.what == Misbehaviour::Drip;
    // Example: "h /x hang 5" has four words, but hang takes no seconds, so it is refused. "h /x
    // drip" gets the default of 2 seconds, and "h /x drip 0" is refused below.
    if (w.size() > (takesSeconds ? 4u : 3u)) Refuse(number, "too many words");
    if (rule.what == Misbehaviour::Slow && w.size() < 4) Refuse(number, "slow needs its seconds");
    if (rule.what == Misbehaviour::Drip) rule.seconds = kDefaultDripSeconds;
    if (w.size() == 4) rule.seconds = Seconds(w[3], number);
    if (rule.what == Misbehaviour::Drip && rule.seconds == 0) Refuse(number, "a drip needs at least 1 s");
    rules.push_back(std::move(rule));
  }
  return rules;
}

const HostileRule* MatchHostileRule(const std::vector<HostileRule>& rules, const std::string& host,
                                    const std::string& path) {
  const std::string name = HostNameOf(host);
  // The first matching rule in file order wins, and a "/" prefix matches every path. The pointer
  // points into rules, so it stays valid only while that vector is unchanged.
  for (const HostileRule& rule : rules)
    if ((rule.host == "*" || rule.host == name) && path.compare(0, rule.pathPrefix.size(), rule.pathPrefix) == 0)
      return &rule;
  return nullptr;
}

}  // namespace flickvane::demo
