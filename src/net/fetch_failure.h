#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace flickvane {

// Why a road got nothing it could use, in the words the user reads. The
// fetch operations record the network's part (net/fetch.h); a road adds what
// only it can tell (an empty or unreadable answer).
enum class FetchFailure {
  None,
  Cancelled,      // a newer action or closing took over; the user is not told
  NoAnswer,       // time-out or deadline: the server stayed silent or too slow
  Unreachable,    // no connection could be made
  ServerError,    // an answer with an error status
  FileTooLarge,   // the server refused an upload as too large (413)
  TooLarge,       // the answer passed the size cap
  RedirectLoop,   // too many redirects
  Empty,          // the answer was empty
  NotUnderstood,  // the answer is not what the road reads
};

// The failure of the last fetch operation this thread made (None after one
// that succeeded).
FetchFailure LastFetchFailure();
void SetLastFetchFailure(FetchFailure failure);

// Takes the fetch's own failure, else judges the text it brought: empty, or
// without what the road looks for (understood false).
FetchFailure JudgeAnswer(FetchFailure fetchFailure, const std::string& text, bool understood);

// Why a page the web engine loaded failed: its HTTP error status (>= 400),
// else its network error number (Chromium's, negative); None when it did not.
FetchFailure FailureOfPageLoad(bool failed, int httpStatus, int networkError);

// The English reason, lower case and without a full stop ("the server did
// not answer"); empty for None and Cancelled.
const char* FailureReasonText(FetchFailure failure);

// "<head>: <reason>. <advice>", each part put through translate (English
// texts are the keys of the language files).
std::string FailureMessage(const std::string& head, FetchFailure failure, const std::string& advice,
                           const std::function<std::string(const std::string&)>& translate);

// While one lives, the HTTP requests of this thread belong to a load that is
// wanted as long as wanted() says so: a request whose load is no longer
// wanted is aborted at once, its connection closed, also when it waits under
// a newer request's message processing. A load the user sits waiting for
// also ends its requests by its own deadline (before the generous one of
// every request); it is then a failure (NoAnswer). Scopes nest; the
// innermost decides.
class FetchScope {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FetchScope(std::function<bool()> wanted, Clock::time_point deadline = Clock::time_point::max());
  ~FetchScope();
  FetchScope(const FetchScope&) = delete;
  FetchScope& operator=(const FetchScope&) = delete;

  // The innermost scope's question, or empty outside every scope.
  static std::function<bool()> Current();
  // The innermost scope's deadline, or time_point::max() outside every scope.
  static Clock::time_point CurrentDeadline();

 private:
  std::function<bool()> wanted_;
  Clock::time_point deadline_;
  FetchScope* outer_;
};

}  // namespace flickvane
