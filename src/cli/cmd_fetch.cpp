#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "net/fetch.h"
#include "net/subtitle_upload.h"

namespace flickvane::cli {
namespace {

int Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

int Usage(const char* usage) {
  std::fprintf(stderr, "usage: flickvane-cli %s\n", usage);
  return 2;
}

int RunGet(const std::vector<std::string>& a) {
  if (a.empty() || a.size() > 2) return Usage("get URL [REFERER]");
  return Print(GetFilefromURL(a[0], a.size() > 1 ? a[1] : std::string()));
}

int RunPost(const std::vector<std::string>& a) {
  if (a.empty()) return Usage("post URL FIELD...");
  return Print(PostURL(a[0], {a.begin() + 1, a.end()}));
}

int RunPostReferer(const std::vector<std::string>& a) {
  if (a.size() < 2) return Usage("post-referer URL REFERER FIELD...");
  return Print(PostWithReferer(a[0], {a.begin() + 2, a.end()}, a[1]));
}

int RunGateway(const std::vector<std::string>& a) {
  if (a.size() != 2) return Usage("gateway URL REFERER");
  return Print(GetGatewayURL(a[0], a[1]));
}

int RunRedirect(const std::vector<std::string>& a) {
  if (a.size() != 2) return Usage("redirect URL REFERER");
  return Print(GetRedirectLocation(a[0], a[1]));
}

int RunUpload(const std::vector<std::string>& a) {
  if (a.size() != 1) return Usage("upload FILE");
  std::ifstream in(a[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "flickvane-cli: cannot read %s\n", a[0].c_str());
    return 1;
  }
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Print(UploadSubtitle(a[0], content));
}

const CommandRegistration registrations[] = {
    CommandRegistration({"get", "URL [REFERER]", "GET a page (GetFilefromURL) and print its text", RunGet}),
    CommandRegistration({"post", "URL FIELD...", "POST name=value fields unencoded (PostURL)", RunPost}),
    CommandRegistration({"post-referer", "URL REFERER FIELD...",
                         "GET REFERER for cookies, then POST URL-encoded fields (PostWithReferer)",
                         RunPostReferer}),
    CommandRegistration(
        {"gateway", "URL REFERER", "print the gateway address found on URL (GetGatewayURL)", RunGateway}),
    CommandRegistration(
        {"redirect", "URL REFERER", "print the Location of URL's answer (GetRedirectLocation)", RunRedirect}),
    CommandRegistration(
        {"upload", "FILE", "upload a subtitle file and print the Location (UploadSubtitle)", RunUpload}),
};

}  // namespace
}  // namespace flickvane::cli
