/*
 * Command-line subcommands that call the program's network helpers directly and print what they
 * return. Each Run function first checks its argument count and returns 2 through Usage when it is
 * wrong. It then calls one helper and prints the answer to stdout with exit 0, or prints a reason
 * to stderr with exit 1. The registrations array pairs each command name, usage pattern and help
 * line with its Run function.
 */
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "net/text_helpers.h"
#include "net/fetch.h"
#include "net/sites.h"
#include "net/subtitle_upload.h"

namespace flickvane::cli {
namespace {

// Writes exactly text.size() bytes, embedded NUL bytes included, then one newline. It returns 0 so
// that callers can return its result as the exit code.
int Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

// An operation that failed gives an empty result; the tool then says so and
// exits 1, so a script can tell a failure from an answer.
int PrintOrFail(const char* command, const std::string& result, const std::string& url) {
  // Any non-empty result counts as an answer; the URL in the message is where the request went,
  // even for upload, where it is the subtitle server and not the file.
  if (!result.empty()) return Print(result);
  std::fprintf(stderr, "%s: no answer from %s (--log shows why)\n", command, url.c_str());
  return 1;
}

// 2 marks a wrong call, kept apart from 1, which marks an operation that ran and failed.
int Usage(const char* usage) {
  std::fprintf(stderr, "usage: flickvane-cli %s\n", usage);
  return 2;
}

int RunGet(const std::vector<std::string>& a) {
  // The referer is optional: with one argument, GetFilefromURL gets an empty referer.
  if (a.empty() || a.size() > 2) return Usage("get URL [REFERER]");
  return PrintOrFail("get", GetFilefromURL(a[0], a.size() > 1 ? a[1] : std::string()), a[0]);
}

int RunPost(const std::vector<std::string>& a) {
  if (a.empty()) return Usage("post URL FIELD...");
  // Every argument after the URL is one field, passed as given; "post URL" alone posts no fields.
  return PrintOrFail("post", PostURL(a[0], {a.begin() + 1, a.end()}), a[0]);
}

int RunPostReferer(const std::vector<std::string>& a) {
  if (a.size() < 2) return Usage("post-referer URL REFERER FIELD...");
  // a[1] is the referer and the fields start at a[2], so exactly two arguments post no fields.
  return PrintOrFail("post-referer", PostWithReferer(a[0], {a.begin() + 2, a.end()}, a[1]), a[0]);
}

int RunGateway(const std::vector<std::string>& a) {
  if (a.size() != 2) return Usage("gateway URL REFERER");
  const std::string gateway = GetGatewayURL(a[0], a[1]);
  // Without a link on the page the address ends at its empty query.
  if (gateway.empty() || gateway.back() == '?') {
    std::fprintf(stderr, "gateway: no gateway link found on %s\n", a[0].c_str());
    return 1;
  }
  return Print(gateway);
}

int RunRedirect(const std::vector<std::string>& a) {
  if (a.size() != 2) return Usage("redirect URL REFERER");
  const std::string location = GetRedirectLocation(a[0], a[1]);
  if (location.empty()) {
    std::fprintf(stderr, "redirect: no Location from %s\n", a[0].c_str());
    return 1;
  }
  // A Location that is not an http or https address also fails, so only a web address ever reaches
  // stdout.
  if (!IsWebAddress(location)) {
    std::fprintf(stderr, "redirect: the Location from %s is not an http or https address\n", a[0].c_str());
    return 1;
  }
  return Print(location);
}

int RunUpload(const std::vector<std::string>& a) {
  if (a.size() != 1) return Usage("upload FILE");
  std::ifstream in(a[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "flickvane-cli: cannot read %s\n", a[0].c_str());
    return 1;
  }
  // The file is read whole in binary mode, so its bytes reach the upload unchanged; an empty file
  // is still uploaded.
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return PrintOrFail("upload", UploadSubtitle(a[0], content), Sites().SubtitleServerURL);
}

const CommandRegistration registrations[] = {
    CommandRegistration({"get", "URL [REFERER]", "GET a page (GetFilefromURL) and print its text", RunGet}),
    CommandRegistration({"post", "URL FIELD...", "POST name=value fields unencoded (PostURL)", RunPost}),
    CommandRegistration({"post-referer", "URL REFERER FIELD...",
                         "GET REFERER for cookies, then POST URL-encoded fields (PostWithReferer)",
                         RunPostReferer}),
    CommandRegistration(
        {"gateway", "URL REFERER", "print the gateway address found on URL (GetGatewayURL)", RunGateway}),
    CommandRegistration({"redirect", "URL REFERER",
                         "print the http(s) Location of URL's answer (GetRedirectLocation)", RunRedirect}),
    CommandRegistration(
        {"upload", "FILE", "upload a subtitle file and print the Location (UploadSubtitle)", RunUpload}),
};

}  // namespace
}  // namespace flickvane::cli
