/*
 * Runs the hostile mode. SetRules and Release change the rules and the released flag under one
 * mutex, each bumping generation_ and waking every waiter. Misbehave copies the matching rule and
 * the current generation under that lock, then acts without it. Wait retakes the lock only while
 * it blocks. A wait ends early once the generation it started under is replaced or the switch is
 * released, so a hang, a slow answer or a drip stops when its rules change.
 */
#include "demo/hostile_sites.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "demo/site_router.h"

namespace flickvane::demo {
namespace {

// The longest a hang or a wait lasts when nothing ends it sooner: long past
// any client's patience, short of holding a worker for the server's life.
constexpr unsigned kLongestWaitSeconds = 600;

const std::string& GarbageBytes() {
  // Built once on first use from an mt19937 with a fixed seed, so every garbage answer carries the
  // same 5 MB.
  static const std::string bytes = [] {
    std::string b(kGarbageBytes, '\0');
    std::mt19937 engine(20240611u);
    for (char& c : b) c = char(engine() & 0xFF);
    return b;
  }();
  return bytes;
}

// The address a request was sent to, as its own redirect target.
std::string SameAddress(const httplib::Request& req) {
  // target carries the path and the query, so the redirect names exactly the address that was
  // asked for.
  std::string address = "http://" + req.get_header_value("Host") + req.target;
  // The Host header is the client's text; it must not add header lines.
  std::erase_if(address, [](char c) { return c == '\r' || c == '\n'; });
  return address;
}

}  // namespace

void HostileSwitch::SetRules(std::vector<HostileRule> rules) {
  {
    // Clearing released_ arms the switch again after a Release. The generation bump ends every
    // wait started under the old rules.
    std::lock_guard<std::mutex> lock(mutex_);
    rules_ = std::move(rules);
    released_ = false;
    ++generation_;
  }
  changed_.notify_all();
}

std::vector<HostileRule> HostileSwitch::Rules() const {
  // Returns a copy, so the caller never holds rules_ outside the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  return rules_;
}

void HostileSwitch::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    ++generation_;
  }
  changed_.notify_all();
}

// Zero seconds waits up to kLongestWaitSeconds. The result is true only when a nonzero wait ran
// its full time; for example, Wait(2, g) with nothing changing returns true after 2 s. Wait(0,
// ...) and any wait cut short return false. The predicate also absorbs spurious wakeups.
bool HostileSwitch::Wait(unsigned seconds, unsigned generation) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto limit = std::chrono::seconds(seconds ? seconds : kLongestWaitSeconds);
  const bool ended =
      changed_.wait_for(lock, limit, [&] { return released_ || generation_ != generation; });
  return !ended && seconds != 0;
}

bool HostileSwitch::Misbehave(const httplib::Request& req, httplib::Response& res, const Answer& usual) {
  HostileRule rule;
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The rule is copied under the lock because SetRules may replace rules_ while this request is
    // still being answered.
    const HostileRule* match = MatchHostileRule(rules_, req.get_header_value("Host"), req.path);
    if (!match) return false;
    rule = *match;
    generation = generation_;
  }
  switch (rule.what) {
    case Misbehaviour::Slow:
      // The usual answer follows; when the wait is cut short it comes at once.
      Wait(rule.seconds, generation);
      return false;
    case Misbehaviour::Hang:
      // The hang lasts until the rules change, the switch is released or kLongestWaitSeconds pass,
      // and then answers 503.
      Wait(0, generation);
      res.status = 503;
      return true;
    case Misbehaviour::Drip: {
      // The usual answer is built into a separate response. Its headers are copied except
      // Content-Length and Content-Type, which set_content_provider sets itself. The body sits in
      // a shared_ptr the provider owns, so it lives on after Misbehave returns. The provider
      // writes one byte per wait and returns false to end the response once a wait is cut short.
      // Example: a 100-byte body at 2 s a byte takes about 200 s.
      httplib::Response whole;
      usual(req, whole);
      res.status = whole.status;
      for (const auto& [name, value] : whole.headers)
        if (name != "Content-Length" && name != "Content-Type") res.set_header(name.c_str(), value);
      auto body = std::make_shared<std::string>(std::move(whole.body));
      const std::string type = whole.get_header_value("Content-Type");
      res.set_content_provider(body->size(), type.empty() ? "text/html" : type.c_str(),
                               [this, body, rule, generation](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (!Wait(rule.seconds, generation)) return false;
                                 return sink.write(body->data() + offset, 1);
                               });
      return true;
    }
    case Misbehaviour::ServerError:
      res.status = 500;
      res.set_content(HtmlPage("500 Internal Server Error",
                               "<h1>Internal Server Error</h1><p>The server could not answer " +
                                   HtmlEscape(req.path) + ".</p>"),
                      "text/html; charset=utf-8");
      return true;
    case Misbehaviour::Empty:
      res.status = 200;
      res.set_content("", "text/html");
      return true;
    case Misbehaviour::Garbage:
      res.status = 200;
      res.set_content(GarbageBytes(), "text/html");
      return true;
    case Misbehaviour::RedirectLoop:
      // A client that follows redirects lands back here each time.
      res.set_redirect(SameAddress(req), 302);
      return true;
  }
  return false;
}

}  // namespace flickvane::demo
