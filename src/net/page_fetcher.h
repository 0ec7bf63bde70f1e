#pragma once

#include <string>
#include <vector>

#include "net/fetch_failure.h"

namespace flickvane {

// The fetch operations as an interface, so page parsers and resolvers can be
// driven by the real HTTP client or by a test's own pages. All text is UTF-8.
class PageFetcher {
 public:
  virtual ~PageFetcher() = default;
  virtual std::string GetFilefromURL(const std::string& url, const std::string& referer) = 0;
  virtual std::string PostWithReferer(const std::string& url, const std::vector<std::string>& fields,
                                      const std::string& referer) = 0;
  virtual std::string GetGatewayURL(const std::string& url, const std::string& referer) = 0;
  virtual std::string GetRedirectLocation(const std::string& url, const std::string& referer) = 0;
  virtual std::string PostURL(const std::string& url, const std::vector<std::string>& fields) = 0;
  // Why the last call came back empty (None when it did not fail).
  virtual FetchFailure LastFailure() const { return FetchFailure::None; }
};

// The fetcher over the real HTTP client (net/fetch.h).
PageFetcher& HttpFetcher();

}  // namespace flickvane
