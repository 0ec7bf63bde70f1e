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
// With a deadline, every request ends by it (net/fetch_failure.h, FetchScope)
// and none starts after it.
class GuardedFetcher : public PageFetcher {
 public:
  GuardedFetcher(PageFetcher& inner, std::function<bool()> wanted,
                 FetchScope::Clock::time_point deadline = FetchScope::Clock::time_point::max())
      : inner_(inner), wanted_(std::move(wanted)), deadline_(deadline) {}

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
    if (FetchScope::Clock::now() >= deadline_) {
      failure_ = FetchFailure::NoAnswer;
      return {};
    }
    const FetchScope scope(wanted_, deadline_);
    std::string text = fetch();
    failure_ = wanted_() ? inner_.LastFailure() : FetchFailure::Cancelled;
    return text;
  }

  PageFetcher& inner_;
  std::function<bool()> wanted_;
  FetchScope::Clock::time_point deadline_;
  FetchFailure failure_ = FetchFailure::None;
};

}  // namespace flickvane
