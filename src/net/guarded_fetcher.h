#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/page_fetcher.h"

namespace flickvane {

// A fetcher that makes no request once its load is no longer wanted (a newer
// user action or closing came while an earlier request waited): each call
// then returns an empty text at once, as a failed fetch would, so a road of
// several fetches ends without reaching the network again.
class GuardedFetcher : public PageFetcher {
 public:
  GuardedFetcher(PageFetcher& inner, std::function<bool()> wanted)
      : inner_(inner), wanted_(std::move(wanted)) {}

  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    return wanted_() ? inner_.GetFilefromURL(url, referer) : std::string();
  }
  std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                              const std::string& referer) override {
    return wanted_() ? inner_.PostWithReferer(url, fields, referer) : std::string();
  }
  std::string GetGatewayURL(const std::string& url, const std::string& referer) override {
    return wanted_() ? inner_.GetGatewayURL(url, referer) : std::string();
  }
  std::string GetRedirectLocation(const std::string& url, const std::string& referer) override {
    return wanted_() ? inner_.GetRedirectLocation(url, referer) : std::string();
  }
  std::string PostURL(const std::string& url, const std::vector<std::string>& fields) override {
    return wanted_() ? inner_.PostURL(url, fields) : std::string();
  }

 private:
  PageFetcher& inner_;
  std::function<bool()> wanted_;
};

}  // namespace flickvane
