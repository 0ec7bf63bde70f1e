#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/proxy.h"

namespace flickvane {

// The five fetch operations. Each builds its own HTTP client (and cookie store
// where cookies are on) for the call, keeps window messages flowing while it
// waits, never throws, logs one "Err - " line on failure and then returns an
// empty text (GetGatewayURL: the gateway address without a query). All text
// is UTF-8.

// GET url (cookies off, redirects followed, compressed answers inflated) and
// decode the page: byte-order marks honoured, lines joined with CR LF, blanks
// and control characters trimmed from both ends.
std::string GetFilefromURL(const std::string& url, const std::string& referer);

// GET referer to collect its cookies, then POST the fields (URL-encoded,
// HTTP/1.0) to url with those cookies.
std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                            const std::string& referer);

// GET referer for its cookies, then GET url and build the series index site's
// gateway address from the "gateway.php?" link on that page.
std::string GetGatewayURL(const std::string& url, const std::string& referer);

// GET url without following a redirect; the answer's "Location" header, or
// empty. Failures are not logged.
std::string GetRedirectLocation(const std::string& url, const std::string& referer);

// POST the fields joined with "&" exactly as given (HTTP/1.1, 10 s read time-out).
std::string PostURL(const std::string& url, const std::vector<std::string>& fields);

// Pieces of the fetch engine, public for the subtitle upload and for tests.

// Decodes a downloaded page as GetFilefromURL does; false if it cannot.
bool DecodePageBody(const std::string& bytes, std::string& text);

// Body bytes as UTF-8 by the charset of a "Content-Type" value (UTF-8 when
// none is named); invalid sequences become "?".
std::string DecodeByDeclaredCharset(const std::string& bytes, const std::string& contentType);

// application/x-www-form-urlencoded of one name or value.
std::string FormUrlEncode(const std::string& text);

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
