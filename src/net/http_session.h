#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/proxy.h"

namespace flickvane {

struct HttpRequest {
  std::string url;
  bool post = false;
  std::string body;                  // POST only
  bool http10 = false;               // request line "HTTP/1.0"
  std::vector<std::string> headers;  // "Name: value", sent in this order after Host
  bool followRedirects = true;       // at most 15 in a row
  unsigned readTimeoutMs = 0;        // 0: wait as long as it takes
  bool keepBody = true;
};

struct HttpResponse {
  bool transferOk = false;  // the exchange completed (any status)
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // of the last answer
  std::string body;                                          // as received, still encoded

  // Value of the first header named name (case-insensitive), or empty.
  std::string Header(const std::string& name) const;
  // Completed with a status below 400.
  bool Succeeded() const { return transferOk && status > 0 && status < 400; }
};

// One HTTP client for the length of one operation: a curl easy handle driven
// by its own multi handle, with window messages processed between short
// polls. With cookies on, every request of the session shares one store.
class HttpSession {
 public:
  HttpSession(bool cookies, const ProxyAddress& proxy);
  // With the system proxy, as every operation prepares its client.
  explicit HttpSession(bool cookies);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  HttpResponse Perform(const HttpRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace flickvane
