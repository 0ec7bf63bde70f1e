#include "net/http_session.h"

#include "net/curl_library.h"
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>


namespace flickvane {
namespace {

// How often a waiting request looks whether it is still wanted.
constexpr int kPollMs = 20;

using Clock = std::chrono::steady_clock;

FetchLimits g_limits;
// Set while the program closes: no request starts and every one under way ends.
std::atomic<bool> g_fetchesClosed{false};

// The transfers under way on this thread, innermost last. A click handled
// while one request waits may start another request; the older one then
// waits under it, unserved, and is only looked at again when the newer one
// ends. Every loop therefore also drops the transfers of loads no longer
// wanted below it, so their connections close at once.
thread_local std::vector<HttpSession::Impl*> t_transfers;

// curl counts sizes in a signed 64-bit number and quietly ignores a
// Content-Length past it, reading until the server closes; such an answer is
// refused instead. Anything that is not a plain decimal is left to curl.
bool ContentLengthOverflows(const std::string& value) {
  const size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t last = value.find_last_not_of(" \t");
  uint64_t n = 0;
  for (size_t i = first; i <= last; ++i) {
    const char c = value[i];
    if (c < '0' || c > '9') return false;
    const unsigned digit = unsigned(c - '0');
    if (n > (uint64_t(INT64_MAX) - digit) / 10) return true;
    n = n * 10 + digit;
  }
  return false;
}

FetchFailure FailureOfResult(CURLcode result) {
  switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return FetchFailure::Unreachable;
    case CURLE_TOO_MANY_REDIRECTS:
      return FetchFailure::RedirectLoop;
    case CURLE_OPERATION_TIMEDOUT:
      return FetchFailure::NoAnswer;
    default:
      // Cut off, refused mid-way or garbled: the answer never came whole.
      return FetchFailure::NoAnswer;
  }
}

}  // namespace

const FetchLimits& DefaultFetchLimits() { return g_limits; }
void SetFetchesClosed(bool closed) { g_fetchesClosed = closed; }

void SetDefaultFetchLimitsForTest(const FetchLimits& limits) { g_limits = limits; }

FetchScope::Clock::time_point WaitedLoadDeadline() {
  return FetchScope::Clock::now() + std::chrono::milliseconds(g_limits.waitedLoadDeadlineMs);
}

std::string HttpResponse::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return {};
}

struct HttpSession::Impl {
  const CurlApi& curl = Curl();
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  ProxyAddress proxy;
  // Per request:
  HttpResponse* response = nullptr;
  bool keepBody = true;
  bool headersOnly = false;
  size_t bodyCap = kInflateCap;
  size_t bodyBytes = 0;  // of the current answer, kept or not
  long answerStatus = 0;
  bool bodyTooBig = false;
  bool badLength = false;
  bool headersDone = false;
  Clock::time_point lastActivity;
  curl_off_t lastUploaded = 0;
  // The load the request belongs to, asked between polls; empty: always wanted.
  std::function<bool()> wanted;
  // The deadline of the load the request belongs to (FetchScope).
  Clock::time_point loadDeadline = Clock::time_point::max();
  // Set when the request was given up because its load is no longer wanted.
  bool cancelled = false;
  // Set when another session's loop took the transfer out of the multi
  // handle (closing its connection) while this one waited under it.
  bool detached = false;

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t n = size * count;
    self->lastActivity = Clock::now();
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
      // A new answer begins (after a redirect or a "100 Continue").
      self->response->headers.clear();
      self->response->body.clear();
      self->bodyBytes = 0;
      const size_t sp = line.find(' ');
      self->answerStatus = sp == std::string::npos ? 0 : std::strtol(line.c_str() + sp + 1, nullptr, 10);
      return n;
    }
    if (line.empty()) {
      // End of one answer's headers. Interim answers (1xx) are followed by the real one.
      if (self->headersOnly && self->answerStatus >= 200) {
        self->headersDone = true;
        return 0;  // stops the transfer before any of the body is read
      }
      return n;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return n;
    // Blanks around a field value are not part of it (a gateway's
    // "Location: .../d1   " names .../d1).
    std::string value = line.substr(colon + 1);
    const size_t first = value.find_first_not_of(" \t");
    const size_t last = value.find_last_not_of(" \t");
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    std::string key = line.substr(0, colon);
    if (strcasecmp(key.c_str(), "Content-Length") == 0 && ContentLengthOverflows(value)) {
      self->badLength = true;
      return 0;
    }
    self->response->headers.emplace_back(std::move(key), std::move(value));
    return n;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t n = size * count;
    self->lastActivity = Clock::now();
    if (n > self->bodyCap - self->bodyBytes) {
      self->bodyTooBig = true;
      return 0;  // aborts the transfer
    }
    self->bodyBytes += n;
    if (!self->keepBody) return n;
    try {
      self->response->body.append(data, n);
    } catch (...) {
      return 0;
    }
    return n;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
    auto* self = static_cast<Impl*>(user);
    if (ulnow != self->lastUploaded) {
      self->lastUploaded = ulnow;
      self->lastActivity = Clock::now();
    }
    return 0;
  }

  bool Unwanted() const { return wanted && !wanted(); }
  void SetOptions(const HttpRequest& request, curl_slist* headers);
  // Drives the transfer; false when it was given up (deadline, idle, closing).
  bool Drive(const HttpRequest& request, CURLcode& result);
};

HttpSession::HttpSession(bool cookies, const ProxyAddress& proxy) : impl_(std::make_unique<Impl>()) {
  impl_->easy = impl_->curl.easyInit();
  impl_->multi = impl_->curl.multiInit();
  impl_->proxy = proxy;
  if (!impl_->easy || !impl_->multi) throw std::runtime_error("curl could not start");
  // An empty cookie file name switches on an in-memory store for this handle only.
  if (cookies) impl_->curl.easySetopt(impl_->easy, CURLOPT_COOKIEFILE, "");
}

HttpSession::HttpSession(bool cookies)
    : HttpSession(cookies, [] {
        ProxyAddress proxy;
        SetupProxy(proxy);
        return proxy;
      }()) {}

HttpSession::~HttpSession() {
  if (impl_->easy) impl_->curl.easyCleanup(impl_->easy);
  if (impl_->multi) impl_->curl.multiCleanup(impl_->multi);
}

void HttpSession::Impl::SetOptions(const HttpRequest& request, curl_slist* headers) {
  curl.easySetopt(easy, CURLOPT_URL, request.url.c_str());
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(easy, CURLOPT_HTTP_VERSION,
                   request.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl.easySetopt(easy, CURLOPT_MAXREDIRS, 15L);
  // Compressed answers are inflated by our own code, under a size cap.
  curl.easySetopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl.easySetopt(easy, CURLOPT_HTTPHEADER, headers);
  if (request.post) {
    curl.easySetopt(easy, CURLOPT_POST, 1L);
    curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl.easySetopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (!proxy.host.empty() && proxy.port != 0) {
    const std::string address = proxy.host + ":" + std::to_string(proxy.port);
    curl.easySetopt(easy, CURLOPT_PROXY, address.c_str());
    curl.easySetopt(easy, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    // The proxy serves every host, whatever no_proxy says.
    curl.easySetopt(easy, CURLOPT_NOPROXY, "");
    // curl drops an empty query ("upload.php?") from the absolute address it
    // sends a proxy; a single request keeps the address exactly as given.
    curl.easySetopt(easy, CURLOPT_REQUEST_TARGET, request.followRedirects ? nullptr : request.url.c_str());
  } else {
    // An empty proxy also keeps curl from reading the proxy variables itself.
    curl.easySetopt(easy, CURLOPT_PROXY, "");
    curl.easySetopt(easy, CURLOPT_REQUEST_TARGET, nullptr);
  }
  curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
  curl.easySetopt(easy, CURLOPT_HEADERDATA, this);
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
  curl.easySetopt(easy, CURLOPT_WRITEDATA, this);
  curl.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
  curl.easySetopt(easy, CURLOPT_XFERINFODATA, this);
  curl.easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
}

// Removing an unfinished transfer from its multi handle closes its
// connection; the server sees the client go at once.
void DetachUnwantedTransfers() {
  for (HttpSession::Impl* t : t_transfers) {
    if (t->detached || !t->Unwanted()) continue;
    t->curl.multiRemoveHandle(t->multi, t->easy);
    t->detached = true;
    t->cancelled = true;
  }
}

bool HttpSession::Impl::Drive(const HttpRequest& request, CURLcode& result) {
  const Clock::time_point deadline =
      std::min(Clock::now() + std::chrono::milliseconds(g_limits.deadlineMs), loadDeadline);
  lastActivity = Clock::now();
  // A closing application, or a load already given up, starts nothing new.
  if (g_fetchesClosed || Clock::now() >= deadline) return false;
  if (Unwanted()) {
    cancelled = true;
    return false;
  }
  if (curl.multiAddHandle(multi, easy) != CURLM_OK) return true;
  detached = false;
  t_transfers.push_back(this);
  bool givenUp = false;
  for (;;) {
    int running = 0;
    if (curl.multiPerform(multi, &running) != CURLM_OK) break;
    bool done = false;
    int queued = 0;
    while (CURLMsg* msg = curl.multiInfoRead(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
        result = msg->data.result;
        done = true;
      }
    }
    if (done || running == 0) break;
    // Requests run on worker threads; a short poll is how soon a Stop, a
    // newer choice or closing is seen.
    curl.multiPoll(multi, nullptr, 0, kPollMs, nullptr);
    DetachUnwantedTransfers();
    if (detached) {
      givenUp = true;
      break;
    }
    const Clock::time_point now = Clock::now();
    if (g_fetchesClosed || now >= deadline ||
        (request.readTimeoutMs && now - lastActivity > std::chrono::milliseconds(request.readTimeoutMs))) {
      givenUp = true;
      break;
    }
  }
  t_transfers.erase(std::find(t_transfers.begin(), t_transfers.end(), this));
  if (!detached) curl.multiRemoveHandle(multi, easy);
  return !givenUp;
}

HttpResponse HttpSession::Perform(const HttpRequest& request) {
  HttpResponse response;
  Impl& s = *impl_;
  s.response = &response;
  s.keepBody = request.keepBody;
  s.headersOnly = request.headersOnly;
  s.bodyCap = g_limits.bodyCap;
  s.bodyBytes = 0;
  s.answerStatus = 0;
  s.bodyTooBig = false;
  s.badLength = false;
  s.headersDone = false;
  s.lastUploaded = 0;
  s.wanted = FetchScope::Current();
  s.loadDeadline = FetchScope::CurrentDeadline();
  s.cancelled = false;

  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = s.curl.slistAppend(headers, h.c_str());
  // curl would add "Expect: 100-continue" to a larger POST; the empty header
  // removes it so the body goes out with the headers.
  if (request.post) headers = s.curl.slistAppend(headers, "Expect:");
  s.SetOptions(request, headers);

  CURLcode result = CURLE_FAILED_INIT;
  const bool finished = s.Drive(request, result);
  s.curl.easySetopt(s.easy, CURLOPT_HTTPHEADER, nullptr);
  s.curl.slistFreeAll(headers);
  s.response = nullptr;

  long status = 0;
  s.curl.easyGetinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status ? status : s.answerStatus;
  // Stopping after the headers is the goal of a headers-only request, not a failure.
  response.transferOk = finished && (result == CURLE_OK || s.headersDone) && !s.bodyTooBig && !s.badLength;
  if (!response.transferOk) response.body.clear();
  response.failure = s.cancelled          ? FetchFailure::Cancelled
                     : !finished          ? FetchFailure::NoAnswer
                     : s.bodyTooBig       ? FetchFailure::TooLarge
                     : s.badLength        ? FetchFailure::NotUnderstood
                     : !response.transferOk ? FailureOfResult(result)
                     : response.status == 413 ? FetchFailure::FileTooLarge
                     : response.status >= 400 ? FetchFailure::ServerError
                                              : FetchFailure::None;
  // An answer that lied about its length is not an answer at all.
  if (s.badLength) response.headers.clear();
  return response;
}

}  // namespace flickvane
