/*
 * Builds a multipart form upload for one subtitle file, sends it to the product server and returns
 * the Location header of the answer. A random boundary is drawn and the file name is cut to its
 * last part and escaped. The body is then assembled around the content. UploadSubtitleTo sends it
 * without following redirects and records the outcome with SetLastFetchFailure.
 */
#include "net/subtitle_upload.h"

#include <cstdio>
#include <random>

#include "net/fetch_failure.h"
#include "net/http_session.h"
#include "net/sites.h"

namespace flickvane {

std::string MultipartBoundaryText(uint32_t value) {
  char text[32];
  // Zero-padded to 15 upper-case hexadecimal digits: 255 gives "0000000000000FF".
  std::snprintf(text, sizeof text, "%015X", unsigned(value));
  return text;
}

std::string NewMultipartBoundary() {
  // Seeded once from random_device, then shared by every later call.
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<uint32_t> draw(0, 2147483646u);
  return MultipartBoundaryText(draw(engine));
}

std::string MultipartFileName(const std::string& fileName) {
  // Either separator counts: "C:\subs\my"film.srt" gives "my"film.srt", which the loop turns into
  // "my%22film.srt".
  const size_t slash = fileName.find_last_of("\\/");
  const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  std::string safe;
  for (char c : base) {
    if (c == '\r' || c == '\n') continue;
    if (c == '"')
      safe += "%22";
    else
      safe += c;
  }
  return safe;
}

std::string SubtitleMultipartBody(const std::string& boundary, const std::string& fileName,
                                  const std::string& content) {
  std::string body;
  body.reserve(content.size() + 256);
  body += "--" + boundary + "\r\n";
  body +=
      "Content-Disposition: form-data; name=\"srt\"; filename=\"" + MultipartFileName(fileName) + "\"\r\n";
  body += "Content-Type: text/xml;charset=utf-8\r\n\r\n";
  body += content;
  // The CRLF before the closing delimiter belongs to the delimiter, so the content arrives
  // unchanged; the trailing "--" ends the form.
  body += "\r\n--" + boundary + "--\r\n";
  return body;
}

std::string UploadSubtitle(const std::string& fileName, const std::string& content) {
  return UploadSubtitleTo(Sites().SubtitleServerURL, Sites().SubtitleRefererURL, fileName, content);
}

std::string UploadSubtitleTo(const std::string& serverURL, const std::string& refererURL,
                             const std::string& fileName, const std::string& content) {
  try {
    const std::string boundary = NewMultipartBoundary();
    HttpSession session(false);
    HttpRequest request;
    request.url = serverURL + "/upload.php?";
    request.post = true;
    request.body = SubtitleMultipartBody(boundary, fileName, content);
    request.headers = {"Content-Type: multipart/form-data; boundary=" + boundary,
                       "Referer: " + refererURL + "/?",
                       "Accept: */*",
                       "Connection: Keep-Alive",
                       "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Trident/4.0)",
                       "Accept-Encoding: identity"};
    // Redirects are not followed, so the Location header of the server's own answer is what is
    // returned.
    request.followRedirects = false;
    request.keepBody = false;
    const HttpResponse response = session.Perform(request);
    SetLastFetchFailure(response.failure);
    return response.Header("Location");
  } catch (...) {
    SetLastFetchFailure(FetchFailure::NoAnswer);
    return {};
  }
}

}  // namespace flickvane
