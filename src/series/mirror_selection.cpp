/*
 * Resolves a series index link through its gateway to the file host's address, giving up with an
 * empty text when the caller stops wanting the answer.
 */
#include "series/mirror_selection.h"

#include "net/text_helpers.h"

namespace flickvane {

std::string FollowGateway(const std::string& address, const std::string& episodeAddress,
                          const std::string& seriesIndexHost, PageFetcher& fetcher,
                          const std::function<bool()>& stillCurrent) {
  // An empty host would match any address with a slash, so an empty host skips the gateway
  // instead.
  if (seriesIndexHost.empty() || address.find(seriesIndexHost + "/") == std::string::npos) return address;
  const std::string linkPage = address;
  const std::string gateway = fetcher.GetGatewayURL(address, episodeAddress);
  // Checked after each request, so a load that was dropped meanwhile sends no further request.
  if (!stillCurrent()) return "";
  const std::string location = fetcher.GetRedirectLocation(gateway, linkPage);
  if (!stillCurrent()) return "";
  return WebAddressOrEmpty(location);
}

}  // namespace flickvane
