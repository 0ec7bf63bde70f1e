/*
 * Adapts the free fetch functions of net/fetch.h to the PageFetcher interface, one forwarding call
 * each. LastFailure reads the thread-local failure those functions record, so it only answers for
 * a call made on the same thread.
 */
#include "net/fetch.h"
#include "net/page_fetcher.h"

namespace flickvane {
namespace {

class CurlPageFetcher final : public PageFetcher {
 public:
  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    return flickvane::GetFilefromURL(url, referer);
  }
  std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                              const std::string& referer) override {
    return flickvane::PostWithReferer(url, fields, referer);
  }
  std::string GetGatewayURL(const std::string& url, const std::string& referer) override {
    return flickvane::GetGatewayURL(url, referer);
  }
  std::string GetRedirectLocation(const std::string& url, const std::string& referer) override {
    return flickvane::GetRedirectLocation(url, referer);
  }
  std::string PostURL(const std::string& url, const std::vector<std::string>& fields) override {
    return flickvane::PostURL(url, fields);
  }
  FetchFailure LastFailure() const override { return LastFetchFailure(); }
};

}  // namespace

// A function-local static, built on the first call and shared by every caller; it holds no state
// of its own.
PageFetcher& HttpFetcher() {
  static CurlPageFetcher fetcher;
  return fetcher;
}

}  // namespace flickvane
