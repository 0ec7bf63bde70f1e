#include "net/fetch.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "net/inflate.h"
#include "net/sites.h"
#include "net/text_helpers.h"
#include "net/wait.h"
#include "platform/log.h"

namespace flickvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)";
constexpr const char* kAcceptPage = "Accept: text/html, */*";
constexpr const char* kOfferCompression = "Accept-Encoding: deflate, gzip, identity";
constexpr const char* kNoCompression = "Accept-Encoding: identity";
constexpr const char* kFormType = "Content-Type: application/x-www-form-urlencoded";
constexpr unsigned kReadTimeoutMs = 10000;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Valid UTF-8 is copied; every byte that does not start a well-formed
// sequence becomes "?", as a character outside the code page would.
std::string SanitizeUtf8(const char* p, size_t n) {
  std::string out;
  out.reserve(n);
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII go through in one append.
    size_t run = i;
    while (run < n && s[run] < 0x80) ++run;
    if (run > i) {
      out.append(p + i, run - i);
      i = run;
      if (i >= n) break;
    }
    const unsigned char c = s[i];
    size_t len = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, cp = c & 0x07;
    }
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (ok) {
      out.append(p + i, len);
      i += len;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string DecodeUtf16(const char* p, size_t n, bool bigEndian) {
  std::string out;
  out.reserve(n);
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  auto unit = [&](size_t i) -> char32_t {
    return bigEndian ? char32_t(s[i] << 8 | s[i + 1]) : char32_t(s[i + 1] << 8 | s[i]);
  };
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF)
      out += '?';
    else
      AppendUtf8(out, u);
  }
  return out;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string DecodeSingleByte(const std::string& bytes, bool cp1252) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += char(c);
    else if (cp1252 && c < 0xA0)
      AppendUtf8(out, kCp1252High[c - 0x80]);
    else
      AppendUtf8(out, c);
  }
  return out;
}

// Lines end at CR, LF or CR LF; each is followed by CR LF, then characters up
// to 32 are trimmed from both ends.
std::string JoinLinesAndTrim(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  const char* p = text.data();
  const size_t n = text.size();
  size_t lineStart = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = p[i];
    if (c != '\r' && c != '\n') continue;
    out.append(p + lineStart, i - lineStart);
    out += "\r\n";
    if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  if (lineStart < n) {
    out.append(p + lineStart, n - lineStart);
    out += "\r\n";
  }
  size_t first = 0, last = out.size();
  while (first < last && static_cast<unsigned char>(out[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(out[last - 1]) <= 32) --last;
  out.erase(last);
  out.erase(0, first);
  return out;
}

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
  std::vector<std::string> h = {"Cache-control: no-cache", "Pragma: no-cache", kUserAgent};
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

// Text of a successful answer by its declared charset; false on a failure.
bool AnswerText(HttpResponse response, std::string& text) {
  if (!response.Succeeded()) return false;
  std::string body;
  if (!InflatedBody(response, body)) return false;
  text = DecodeByDeclaredCharset(body, response.Header("Content-Type"));
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Text decoding

bool DecodePageBody(const std::string& bytes, std::string& text) {
  try {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    std::string decoded;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
      decoded = DecodeUtf16(bytes.data() + 2, n - 2, false);
    else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
      decoded = DecodeUtf16(bytes.data() + 2, n - 2, true);
    else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
      decoded = SanitizeUtf8(bytes.data() + 3, n - 3);
    else
      decoded = SanitizeUtf8(bytes.data(), n);
    text = JoinLinesAndTrim(decoded);
    return true;
  } catch (...) {
    text.clear();
    return false;
  }
}

std::string DecodeByDeclaredCharset(const std::string& bytes, const std::string& contentType) {
  std::string charset;
  const std::string lower = Lower(contentType);
  if (size_t at = lower.find("charset="); at != std::string::npos) {
    charset = lower.substr(at + 8);
    if (size_t end = charset.find(';'); end != std::string::npos) charset.erase(end);
    while (!charset.empty() && (charset.back() == ' ' || charset.back() == '"' || charset.back() == '\''))
      charset.pop_back();
    while (!charset.empty() && (charset.front() == ' ' || charset.front() == '"' || charset.front() == '\''))
      charset.erase(0, 1);
  }
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1" || charset == "us-ascii")
    return DecodeSingleByte(bytes, false);
  if (charset == "windows-1252" || charset == "cp1252") return DecodeSingleByte(bytes, true);
  if (charset == "utf-16le") return DecodeUtf16(bytes.data(), bytes.size(), false);
  if (charset == "utf-16be") return DecodeUtf16(bytes.data(), bytes.size(), true);
  if (charset == "utf-16") {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
      return DecodeUtf16(bytes.data() + 2, bytes.size() - 2, false);
    if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
      return DecodeUtf16(bytes.data() + 2, bytes.size() - 2, true);
    return DecodeUtf16(bytes.data(), bytes.size(), true);
  }
  return SanitizeUtf8(bytes.data(), bytes.size());
}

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

// ---------------------------------------------------------------------------
// The HTTP client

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

// ---------------------------------------------------------------------------
// The operations

std::string GetFilefromURL(const std::string& url, const std::string& referer) {
  std::string bytes;
  try {
    HttpSession session(false);
    HttpRequest request;
    request.url = url;
    request.headers = CommonHeaders(referer, kAcceptPage, true);
    HttpResponse response = session.Perform(request);
    if (!response.Succeeded() || !InflatedBody(response, bytes)) {
      WriteLog("Err - Getting movie details failed for: " + url);
      return {};
    }
  } catch (...) {
    WriteLog("Err - Getting movie details failed for: " + url);
    return {};
  }
  std::string text;
  if (!DecodePageBody(bytes, text)) {
    WriteLog("Err - GetFilefromURL failed memory stream");
    return {};
  }
  return text;
}

namespace {

// The two requests of PostWithReferer and GetGatewayURL: the referer for its
// cookies, then the main request in the same cookie store. False (with the
// log line) when the main request fails.
bool RequestAfterReferer(const std::string& url, const std::string& referer, HttpRequest main,
                         std::string& text) {
  try {
    HttpSession session(true);
    const std::vector<std::string> headers = CommonHeaders(referer, kAcceptPage, true);

    HttpRequest first;
    first.url = referer;
    first.headers = headers;
    first.keepBody = false;
    if (!session.Perform(first).Succeeded()) WriteLog("Err - Getting referer details failed for: " + url);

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
  try {
    HttpSession session(false);
    HttpRequest request;
    request.url = url;
    request.headers = CommonHeaders(referer, kAcceptPage, false);
    request.followRedirects = false;
    request.readTimeoutMs = kReadTimeoutMs;
    request.keepBody = false;
    // Whatever went wrong, the Location of an answer that did arrive counts.
    return session.Perform(request).Header("Location");
  } catch (...) {
    return {};
  }
}

std::string PostURL(const std::string& url, const std::vector<std::string>& fields) {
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
