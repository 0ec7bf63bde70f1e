#include "net/fetch.h"

#include <cctype>

#include "net/charset.h"
#include "net/http_session.h"
#include "net/inflate.h"
#include "net/sites.h"
#include "net/text_helpers.h"
#include "platform/log.h"

namespace flickvane {
namespace {

constexpr const char* kAcceptPage = "Accept: text/html, */*";
constexpr const char* kOfferCompression = "Accept-Encoding: deflate, gzip, identity";
constexpr const char* kNoCompression = "Accept-Encoding: identity";
constexpr const char* kFormType = "Content-Type: application/x-www-form-urlencoded";
// Idle read time-out of PostURL and GetRedirectLocation; their overall
// deadline comes on top of it.
constexpr unsigned kReadTimeoutMs = 10000;

std::string FieldsUnencoded(const std::vector<std::string>& fields) {
  std::string body;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) body += '&';
    body += fields[i];
  }
  return body;
}

std::string FieldsUrlEncoded(const std::vector<std::string>& fields) {
  std::string body;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) body += '&';
    const size_t eq = fields[i].find('=');
    if (eq == std::string::npos) {
      body += FormUrlEncode(fields[i]);
    } else {
      body += FormUrlEncode(fields[i].substr(0, eq));
      body += '=';
      body += FormUrlEncode(fields[i].substr(eq + 1));
    }
  }
  return body;
}

std::vector<std::string> CommonHeaders(const std::string& referer, const char* accept,
                                       bool offerCompression) {
  std::vector<std::string> h = {"Cache-control: no-cache", "Pragma: no-cache",
                                std::string("User-Agent: ") + kFetchUserAgent};
  if (!referer.empty()) h.push_back("Referer: " + referer);
  h.push_back(accept);
  h.push_back(offerCompression ? kOfferCompression : kNoCompression);
  return h;
}

// The body of a successful answer, inflated as its "Content-Encoding" says;
// false when it cannot be inflated (corrupt, or over the size cap).
bool InflatedBody(HttpResponse& response, std::string& body) {
  const ContentCoding coding = ContentCodingFromHeader(response.Header("Content-Encoding"));
  if (coding == ContentCoding::Gzip || coding == ContentCoding::Deflate)
    return InflateBody(coding, response.body, body);
  // Received bodies are already capped; a plain one is handed over as it is.
  body = std::move(response.body);
  return true;
}

// Text of a successful answer, decoded as a browser decodes it (its declared
// charset first); false on a failure, whose reason is left for the caller's
// road (LastFetchFailure).
bool AnswerText(HttpResponse response, std::string& text) {
  SetLastFetchFailure(response.failure);
  if (!response.Succeeded()) return false;
  std::string body;
  if (!InflatedBody(response, body)) {
    SetLastFetchFailure(FetchFailure::NotUnderstood);
    return false;
  }
  text = DecodeAnswerBody(body, response.Header("Content-Type"));
  return true;
}

// The two requests of PostWithReferer and GetGatewayURL: the referer for its
// cookies, then the main request in the same cookie store. False (with the
// log line) when the main request fails.
bool RequestAfterReferer(const std::string& url, const std::string& referer, HttpRequest main,
                         std::string& text) {
  SetLastFetchFailure(FetchFailure::NoAnswer);
  try {
    HttpSession session(true);
    const std::vector<std::string> headers = CommonHeaders(referer, kAcceptPage, true);

    HttpRequest first;
    first.url = referer;
    first.headers = headers;
    first.keepBody = false;
    const HttpResponse refererAnswer = session.Perform(first);
    if (!refererAnswer.Succeeded()) WriteLog("Err - Getting referer details failed for: " + url);
    // A load given up during the referer asks nothing more.
    if (refererAnswer.failure == FetchFailure::Cancelled) {
      SetLastFetchFailure(FetchFailure::Cancelled);
      text.clear();
      return false;
    }

    main.url = url;
    main.headers = headers;
    if (main.post) main.headers.push_back(kFormType);
    if (AnswerText(session.Perform(main), text)) return true;
  } catch (...) {
  }
  WriteLog("Err - Getting url details failed for: " + url);
  text.clear();
  return false;
}

}  // namespace

std::string FormUrlEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string GetFilefromURL(const std::string& url, const std::string& referer) {
  std::string bytes;
  std::string contentType;
  SetLastFetchFailure(FetchFailure::NoAnswer);
  try {
    HttpSession session(false);
    HttpRequest request;
    request.url = url;
    request.headers = CommonHeaders(referer, kAcceptPage, true);
    HttpResponse response = session.Perform(request);
    SetLastFetchFailure(response.failure);
    if (!response.Succeeded() || !InflatedBody(response, bytes)) {
      if (response.Succeeded()) SetLastFetchFailure(FetchFailure::NotUnderstood);
      WriteLog("Err - Getting movie details failed for: " + url);
      return {};
    }
    contentType = response.Header("Content-Type");
  } catch (...) {
    WriteLog("Err - Getting movie details failed for: " + url);
    return {};
  }
  std::string text;
  if (!DecodePageBody(bytes, contentType, text)) {
    SetLastFetchFailure(FetchFailure::NotUnderstood);
    WriteLog("Err - GetFilefromURL failed memory stream");
    return {};
  }
  return text;
}

std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                            const std::string& referer) {
  HttpRequest post;
  post.post = true;
  post.http10 = true;
  std::string text;
  try {
    post.body = FieldsUrlEncoded(fields);
  } catch (...) {
    WriteLog("Err - Getting url details failed for: " + url);
    return {};
  }
  RequestAfterReferer(url, referer, post, text);
  return text;
}

std::string GetGatewayURL(const std::string& url, const std::string& referer) {
  std::string page;
  RequestAfterReferer(url, referer, HttpRequest{}, page);
  try {
    return Sites().SeriesIndexURL + "/gateway.php?" + ExtractBetween(page, "gateway.php?", "\"");
  } catch (...) {
    return {};
  }
}

std::string GetRedirectLocation(const std::string& url, const std::string& referer) {
  SetLastFetchFailure(FetchFailure::NoAnswer);
  try {
    HttpSession session(false);
    HttpRequest request;
    request.url = url;
    request.headers = CommonHeaders(referer, kAcceptPage, false);
    request.followRedirects = false;
    request.readTimeoutMs = kReadTimeoutMs;
    request.keepBody = false;
    // Only the Location header is wanted; a body is never read.
    request.headersOnly = true;
    // Whatever went wrong, the Location of an answer that did arrive counts.
    const HttpResponse response = session.Perform(request);
    SetLastFetchFailure(response.failure);
    return response.Header("Location");
  } catch (...) {
    return {};
  }
}

std::string PostURL(const std::string& url, const std::vector<std::string>& fields) {
  SetLastFetchFailure(FetchFailure::NoAnswer);
  try {
    HttpSession session(true);
    HttpRequest request;
    request.url = url;
    request.post = true;
    request.body = FieldsUnencoded(fields);
    request.headers = CommonHeaders("", "Accept: */*", true);
    request.headers.push_back(kFormType);
    request.readTimeoutMs = kReadTimeoutMs;
    std::string text;
    if (AnswerText(session.Perform(request), text)) return text;
  } catch (...) {
  }
  WriteLog("Err - Getting video details failed for: " + url);
  return {};
}

}  // namespace flickvane
