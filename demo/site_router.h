#pragma once

#include <httplib.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace flickvane::demo {

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&, const std::smatch&)>;

// Routes a request by the host name it was sent to (any port), then by method
// and path, so one server can answer for every demo site.
class SiteRouter {
 public:
  // host: a host name without port, e.g. "videonet.localhost". pattern: a
  // regular expression the whole path must match.
  void Get(const std::string& host, const std::string& pattern, RouteHandler handler);
  void Post(const std::string& host, const std::string& pattern, RouteHandler handler);

  // False when no route answers the request's host, method and path.
  bool Dispatch(const httplib::Request& req, httplib::Response& res) const;

 private:
  struct Route {
    std::string host;
    bool post;
    std::regex pattern;
    RouteHandler handler;
  };
  std::vector<Route> routes_;
};

// "http://www.site.localhost:8750/path" -> "www.site.localhost"; a bare
// "host:port" or "host:port/" works too. Lower case.
std::string HostNameOf(const std::string& addressOrHost);

// The path part of an address ("http://h:1/a/b" -> "/a/b"), "/" when none.
std::string PathOf(const std::string& address);

// text with every regular-expression special character escaped.
std::string RegexEscape(const std::string& text);

// Text made safe for HTML element content and attribute values.
std::string HtmlEscape(const std::string& text);

// A small UTF-8 HTML page.
std::string HtmlPage(const std::string& title, const std::string& body, const std::string& style = "");

// A 404 answer with a short page saying what was not found.
void NotFound(const httplib::Request& req, httplib::Response& res);

}  // namespace flickvane::demo
