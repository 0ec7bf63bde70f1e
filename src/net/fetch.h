#pragma once

#include <string>
#include <vector>

namespace flickvane {

// The user agent every fetch operation sends. Hosts may tie the video
// addresses they hand out to it, so whoever fetches such an address later
// sends it too.
inline constexpr const char* kFetchUserAgent = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)";

// The five fetch operations. Each builds its own HTTP client (and cookie store
// where cookies are on) for the call and blocks its thread until the answer is
// in (the window runs them on worker threads), never throws, logs one "Err - " line on failure and then returns an
// empty text (GetGatewayURL: the gateway address without a query). Every
// request ends by its deadline (net/http_session.h) and at once when the
// program is closing; either is a failure. Answers are decoded as a browser
// decodes them: their declared charset, else a <meta>, else a guess from
// their bytes (net/charset.h). All text is UTF-8. Each records why
// it failed (LastFetchFailure, net/fetch_failure.h); a request of a load no
// longer wanted (FetchScope) ends at once as Cancelled.

// GET url (cookies off, redirects followed, compressed answers inflated) and
// decode the page: byte-order marks first, lines joined with CR LF, blanks
// and control characters trimmed from both ends.
std::string GetFilefromURL(const std::string& url, const std::string& referer);

// GET referer to collect its cookies (its body read and dropped), then POST
// the fields (URL-encoded, HTTP/1.0) to url with those cookies.
std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                            const std::string& referer);

// GET referer for its cookies, then GET url and build the series index site's
// gateway address from the "gateway.php?" link on that page.
std::string GetGatewayURL(const std::string& url, const std::string& referer);

// GET url without following a redirect and without reading the answer's body;
// the answer's "Location" header, or empty. Failures are not logged.
std::string GetRedirectLocation(const std::string& url, const std::string& referer);

// POST the fields joined with "&" exactly as given (HTTP/1.1, 10 s read time-out).
std::string PostURL(const std::string& url, const std::vector<std::string>& fields);

// application/x-www-form-urlencoded of one name or value.
std::string FormUrlEncode(const std::string& text);

}  // namespace flickvane
