#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "demo/hostile_rules.h"

namespace flickvane::demo {

// The demo sites' hostile mode: requests that match a rule misbehave instead
// of (or, for a slow answer, before) getting their usual answer. A hang, a
// slow wait and a drip each end when the rules change or the server stops,
// so a hung request never holds a worker thread past its test or the
// server's end.
class HostileSwitch {
 public:
  // The usual answer of a request.
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

  // Also arms a released switch again (a server started anew).
  void SetRules(std::vector<HostileRule> rules);
  std::vector<HostileRule> Rules() const;
  // Ends every wait at once and for good (the server is stopping).
  void Release();

  // Answers req as its rule says and returns true; false when no rule
  // matches or the rule only delays the usual answer.
  bool Misbehave(const httplib::Request& req, httplib::Response& res, const Answer& usual);

 private:
  // Waits seconds (for ever when 0) unless the rules of generation are
  // replaced or the switch is released first; false then.
  bool Wait(unsigned seconds, unsigned generation);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<HostileRule> rules_;
  unsigned generation_ = 0;
  bool released_ = false;
};

}  // namespace flickvane::demo
