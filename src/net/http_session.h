#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/fetch_failure.h"
#include "net/inflate.h"
#include "net/proxy.h"

namespace flickvane {

// Overall time one request may take, from connecting to its last byte, where
// an operation names no time of its own. The idle read time-out of some
// operations only ends a silent server; this ends one that trickles a byte
// now and then. Generous, so a large page on a slow line still arrives.
inline constexpr unsigned kFetchDeadlineMs = 60000;

// Limits every request obeys.
struct FetchLimits {
  unsigned deadlineMs = kFetchDeadlineMs;
  // Most body bytes taken from one answer, kept or discarded alike.
  size_t bodyCap = kInflateCap;
  // How long a site's listing page may take to load in the display before
  // the user is told it could not be loaded (the engine itself waits far
  // longer). A listing on a slow line usually needs a few seconds.
  unsigned pageDeadlineMs = 30000;
  // How long the fetches of one load the user watches the wait panel for may
  // take together: a movie's pages, an episode's page and link list, a
  // mirror's gateway and file host. Past it the road says the server did not
  // answer; the idle time-outs of the single requests still apply within it.
  unsigned waitedLoadDeadlineMs = 20000;
};

// The limits of this run; tests shorten them (a 60 s wait is no test), a
// default-constructed value puts the built-in ones back.
const FetchLimits& DefaultFetchLimits();
void SetDefaultFetchLimitsForTest(const FetchLimits& limits);

// The deadline of a load the user waits for (waitedLoadDeadlineMs), from now.
FetchScope::Clock::time_point WaitedLoadDeadline();

struct HttpRequest {
  std::string url;
  bool post = false;
  std::string body;                  // POST only
  bool http10 = false;               // request line "HTTP/1.0"
  std::vector<std::string> headers;  // "Name: value", sent in this order after Host
  bool followRedirects = true;       // at most 15 in a row
  unsigned readTimeoutMs = 0;        // idle time-out; 0: none, the deadline still holds
  bool keepBody = true;              // false: read and drop it (under the same cap)
  bool headersOnly = false;          // stop once the final answer's headers are in
};

struct HttpResponse {
  bool transferOk = false;  // the exchange completed (any status)
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // of the last answer
  std::string body;                                          // as received, still encoded
  // Why it did not succeed; None when it did (Succeeded()).
  FetchFailure failure = FetchFailure::None;

  // Value of the first header named name (case-insensitive), or empty.
  std::string Header(const std::string& name) const;
  // Completed with a status below 400.
  bool Succeeded() const { return transferOk && status > 0 && status < 400; }
};

// Closing: no request starts and every one under way ends at once.
void SetFetchesClosed(bool closed);

// One HTTP client for the length of one operation: a curl easy handle driven
// by its own multi handle. It blocks its thread, so the window's roads run
// it on a worker thread (platform/qt/road_waits.h, OffThread). A request
// gives up at its deadline, after its idle time-out, when
// its body passes the cap, at once when the program is closing and
// at once when its load is no longer wanted (net/fetch_failure.h,
// FetchScope); it is then a failed request. With cookies on, every request of the session
// shares one store.
class HttpSession {
 public:
  HttpSession(bool cookies, const ProxyAddress& proxy);
  // With the system proxy, as every operation prepares its client.
  explicit HttpSession(bool cookies);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  HttpResponse Perform(const HttpRequest& request);

  // The curl side, defined where curl is included.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace flickvane
