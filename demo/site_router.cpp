/*
 * Lets one server answer for many demo sites. Routes are registered per host, method and path
 * pattern, and Dispatch picks the first route whose host name, method and whole path match,
 * handing the regex match to its handler. HostNameOf normalizes both registered hosts and incoming
 * Host headers the same way, so port and letter case never affect matching. The other helpers
 * build escaped patterns and HTML pages for route handlers.
 */
#include "demo/site_router.h"

#include <algorithm>

namespace flickvane::demo {

void SiteRouter::Get(const std::string& host, const std::string& pattern, RouteHandler handler) {
  // The host is stored normalized, so a full address with scheme, port or path may be passed.
  routes_.push_back({HostNameOf(host), false, std::regex(pattern), std::move(handler)});
}

void SiteRouter::Post(const std::string& host, const std::string& pattern, RouteHandler handler) {
  routes_.push_back({HostNameOf(host), true, std::regex(pattern), std::move(handler)});
}

bool SiteRouter::Dispatch(const httplib::Request& req, httplib::Response& res) const {
  const std::string host = HostNameOf(req.get_header_value("Host"));
  const bool post = req.method == "POST";
  // HEAD is routed like GET, since post is false for it. Any method other than GET, HEAD and POST
  // is never dispatched.
  if (!post && req.method != "GET" && req.method != "HEAD") return false;
  // Routes are tried in registration order, so when two patterns match the same path the earlier
  // route wins.
  for (const auto& route : routes_) {
    if (route.post != post || route.host != host) continue;
    std::smatch match;
    // regex_match needs the whole path to match. httplib keeps the query string out of req.path.
    if (!std::regex_match(req.path, match, route.pattern)) continue;
    route.handler(req, res, match);
    return true;
  }
  return false;
}

std::string HostNameOf(const std::string& addressOrHost) {
  std::string s = addressOrHost;
  // Order matters. The scheme goes first so its colon is not taken for a port, and the path goes
  // before the port so a colon inside the path is not taken for one either.
  if (auto scheme = s.find("://"); scheme != std::string::npos) s.erase(0, scheme + 3);
  if (auto slash = s.find('/'); slash != std::string::npos) s.erase(slash);
  // rfind takes the last colon, so "Site.Localhost:8750" becomes "Site.Localhost" before
  // lower-casing.
  if (auto colon = s.rfind(':'); colon != std::string::npos) s.erase(colon);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string PathOf(const std::string& address) {
  std::string s = address;
  if (auto scheme = s.find("://"); scheme != std::string::npos) s.erase(0, scheme + 3);
  auto slash = s.find('/');
  return slash == std::string::npos ? "/" : s.substr(slash);
}

std::string RegexEscape(const std::string& text) {
  // Matches any single ECMAScript special character. "$&" re-inserts the match after a backslash,
  // so "a.b" becomes "a\.b".
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, "\\$&");
}

std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string HtmlPage(const std::string& title, const std::string& body, const std::string& style) {
  // Only the title is escaped. Body and style go in as given, so callers must escape any text they
  // put there.
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) + "</title>" +
         (style.empty() ? "" : "<style>" + style + "</style>") + "</head><body>" + body + "</body></html>";
}

void NotFound(const httplib::Request& req, httplib::Response& res) {
  res.status = 404;
  // Both the Host header and the path come from the request, so they are escaped before going into
  // the page.
  res.set_content(HtmlPage("Not found", "<h1>Not found</h1><p>No demo site answers " +
                                            HtmlEscape(req.get_header_value("Host") + req.path) + ".</p>"),
                  "text/html; charset=utf-8");
}

}  // namespace flickvane::demo
