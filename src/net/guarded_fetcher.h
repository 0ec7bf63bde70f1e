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
// several fetches ends without reaching the network again. A request under
// way when its load stops being wanted is aborted at once (FetchScope).
class GuardedFetcher : public PageFetcher {
 public:
  GuardedFetcher(PageFetcher& inner, std::function<bool()> wanted)
      : inner_(inner), wanted_(std::move(wanted)) {}

  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    return Call([&] { return inner_.GetFilefromURL(url, referer); });
  }
  std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                              const std::string& referer) override {
    return Call([&] { return inner_.PostWithReferer(url, fields, referer); });
  }
  std::string GetGatewayURL(const std::string& url, const std::string& referer) override {
    return Call([&] { return inner_.GetGatewayURL(url, referer); });
  }
  std::string GetRedirectLocation(const std::string& url, const std::string& referer) override {
    return Call([&] { return inner_.GetRedirectLocation(url, referer); });
  }
  std::string PostURL(const std::string& url, const std::vector<std::string>& fields) override {
    return Call([&] { return inner_.PostURL(url, fields); });
  }
  FetchFailure LastFailure() const override { return failure_; }

 private:
  template <typename Fetch>
  std::string Call(const Fetch& fetch) {
    if (!wanted_()) {
      failure_ = FetchFailure::Cancelled;
      return {};
    }
    const FetchScope scope(wanted_);
    std::string text = fetch();
    failure_ = wanted_() ? inner_.LastFailure() : FetchFailure::Cancelled;
    return text;
  }

  PageFetcher& inner_;
  std::function<bool()> wanted_;
  FetchFailure failure_ = FetchFailure::None;
};

}  // namespace flickvane
