#include "net/http_session.h"

#include <curl/curl.h>

#include <chrono>
#include <stdexcept>

#include "net/inflate.h"
#include "net/wait.h"

namespace flickvane {
namespace {

using Clock = std::chrono::steady_clock;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
  const std::string wanted = Lower(name);
  for (const auto& [key, value] : headers)
    if (Lower(key) == wanted) return value;
  return {};
}

struct HttpSession::Impl {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  ProxyAddress proxy;
  // Per request:
  HttpResponse* response = nullptr;
  bool keepBody = true;
  bool bodyTooBig = false;
  Clock::time_point lastActivity;
  curl_off_t lastUploaded = 0;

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
      return n;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string value = line.substr(colon + 1);
    const size_t first = value.find_first_not_of(" \t");
    value = first == std::string::npos ? std::string() : value.substr(first);
    self->response->headers.emplace_back(line.substr(0, colon), value);
    return n;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t n = size * count;
    self->lastActivity = Clock::now();
    if (!self->keepBody) return n;
    if (n > kInflateCap - self->response->body.size()) {
      self->bodyTooBig = true;
      return 0;  // aborts the transfer
    }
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
};

HttpSession::HttpSession(bool cookies, const ProxyAddress& proxy) : impl_(std::make_unique<Impl>()) {
  static CurlGlobal global;
  impl_->easy = curl_easy_init();
  impl_->multi = curl_multi_init();
  impl_->proxy = proxy;
  if (!impl_->easy || !impl_->multi) throw std::runtime_error("curl could not start");
  // An empty cookie file name switches on an in-memory store for this handle only.
  if (cookies) curl_easy_setopt(impl_->easy, CURLOPT_COOKIEFILE, "");
}

HttpSession::HttpSession(bool cookies)
    : HttpSession(cookies, [] {
        ProxyAddress proxy;
        SetupProxy(proxy);
        return proxy;
      }()) {}

HttpSession::~HttpSession() {
  if (impl_->easy) curl_easy_cleanup(impl_->easy);
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpResponse HttpSession::Perform(const HttpRequest& request) {
  HttpResponse response;
  Impl& s = *impl_;
  CURL* easy = s.easy;
  s.response = &response;
  s.keepBody = request.keepBody;
  s.bodyTooBig = false;
  s.lastUploaded = 0;

  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  // curl would add "Expect: 100-continue" to a larger POST; the empty header
  // removes it so the body goes out with the headers.
  if (request.post) headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                   request.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 15L);
  // Compressed answers are inflated by our own code, under a size cap.
  curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (request.post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (!s.proxy.host.empty() && s.proxy.port != 0) {
    const std::string proxy = s.proxy.host + ":" + std::to_string(s.proxy.port);
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    // The proxy serves every host, whatever no_proxy says.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    // curl drops an empty query ("upload.php?") from the absolute address it
    // sends a proxy; a single request keeps the address exactly as given.
    curl_easy_setopt(easy, CURLOPT_REQUEST_TARGET, request.followRedirects ? nullptr : request.url.c_str());
  } else {
    // An empty proxy also keeps curl from reading the proxy variables itself.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_REQUEST_TARGET, nullptr);
  }
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &s);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &s);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  CURLcode result = CURLE_FAILED_INIT;
  bool timedOut = false;
  s.lastActivity = Clock::now();
  if (curl_multi_add_handle(s.multi, easy) == CURLM_OK) {
    bool done = false;
    while (!done) {
      int running = 0;
      if (curl_multi_perform(s.multi, &running) != CURLM_OK) break;
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
          result = msg->data.result;
          done = true;
        }
      }
      if (done || running == 0) break;
      // Short polls keep the window answering while the request waits.
      curl_multi_poll(s.multi, nullptr, 0, 10, nullptr);
      ProcessMessages();
      if (request.readTimeoutMs &&
          Clock::now() - s.lastActivity > std::chrono::milliseconds(request.readTimeoutMs)) {
        timedOut = true;
        break;
      }
    }
    curl_multi_remove_handle(s.multi, easy);
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  s.response = nullptr;

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  response.transferOk = result == CURLE_OK && !timedOut && !s.bodyTooBig;
  if (!response.transferOk) response.body.clear();
  return response;
}

}  // namespace flickvane
