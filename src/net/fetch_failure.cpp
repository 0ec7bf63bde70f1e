/*
 * Keeps, per thread, the last fetch failure and a chain of FetchScope objects linked through
 * outer_, so each worker thread's requests see only their own load's question and deadline. The
 * other functions turn raw outcomes (a fetch's recorded failure, a page load's status and network
 * error) into a FetchFailure, and a FetchFailure into the message the user reads.
 */
#include "net/fetch_failure.h"

namespace flickvane {
namespace {
// Thread-local, so a failure recorded on one worker thread never overwrites another's; it must be
// read on the thread that fetched.
thread_local FetchFailure t_lastFailure = FetchFailure::None;
thread_local FetchScope* t_innermost = nullptr;
}  // namespace

FetchFailure LastFetchFailure() { return t_lastFailure; }
void SetLastFetchFailure(FetchFailure failure) { t_lastFailure = failure; }

FetchFailure JudgeAnswer(FetchFailure fetchFailure, const std::string& text, bool understood) {
  // A fetch's own failure wins over any check of its text; e.g. (None, "", true) gives Empty and
  // (None, "x", false) gives NotUnderstood.
  if (fetchFailure != FetchFailure::None) return fetchFailure;
  if (text.empty()) return FetchFailure::Empty;
  return understood ? FetchFailure::None : FetchFailure::NotUnderstood;
}

FetchFailure FailureOfPageLoad(bool failed, int httpStatus, int networkError) {
  // An error status wins even when the load did not fail; e.g. (false, 404, 0) gives ServerError.
  if (httpStatus >= 400) return FetchFailure::ServerError;
  if (!failed) return FetchFailure::None;
  switch (networkError) {
    case -310:  // too many redirects
      return FetchFailure::RedirectLoop;
    case -324:  // empty response
      return FetchFailure::Empty;
    case -102:  // connection refused
    case -105:  // name not resolved
    case -106:  // internet disconnected
    case -109:  // address unreachable
      return FetchFailure::Unreachable;
    default:
      return FetchFailure::NoAnswer;
  }
}

const char* FailureReasonText(FetchFailure failure) {
  switch (failure) {
    case FetchFailure::None:
    case FetchFailure::Cancelled:
      // An empty reason makes FailureMessage leave out the ": reason" part.
      return "";
    case FetchFailure::NoAnswer:
      return "the server did not answer";
    case FetchFailure::Unreachable:
      return "the server could not be reached";
    case FetchFailure::ServerError:
      return "the server reported an error";
    case FetchFailure::FileTooLarge:
      return "the file is too large for the server";
    case FetchFailure::TooLarge:
      return "the answer was too large";
    case FetchFailure::RedirectLoop:
      return "the server kept redirecting";
    case FetchFailure::Empty:
      return "the server sent an empty answer";
    case FetchFailure::NotUnderstood:
      return "the answer could not be read";
  }
  return "";
}

std::string FailureMessage(const std::string& head, FetchFailure failure, const std::string& advice,
                           const std::function<std::string(const std::string&)>& translate) {
  std::string message = translate(head);
  // E.g. head "Search failed", NoAnswer and no advice give "Search failed: the server did not
  // answer." with head and reason translated.
  if (const std::string reason = FailureReasonText(failure); !reason.empty())
    message += ": " + translate(reason);
  message += ".";
  if (!advice.empty()) message += " " + translate(advice);
  return message;
}

FetchScope::FetchScope(std::function<bool()> wanted, Clock::time_point deadline)
    : wanted_(std::move(wanted)), deadline_(deadline), outer_(t_innermost) {
  // Scopes must end in reverse order of creation on their thread, since the destructor just
  // restores outer_.
  t_innermost = this;
}

FetchScope::~FetchScope() { t_innermost = outer_; }

// Returns a copy, so a request keeps its question after the scope ends.
std::function<bool()> FetchScope::Current() { return t_innermost ? t_innermost->wanted_ : nullptr; }

FetchScope::Clock::time_point FetchScope::CurrentDeadline() {
  return t_innermost ? t_innermost->deadline_ : Clock::time_point::max();
}

}  // namespace flickvane
