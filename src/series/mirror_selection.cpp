#include "series/mirror_selection.h"

#include <cctype>

namespace flickvane {

bool IsWebAddress(const std::string& address) {
  std::string scheme;
  for (char c : address.substr(0, 8)) scheme += char(std::tolower(static_cast<unsigned char>(c)));
  return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

std::string FollowGateway(const std::string& address, const std::string& episodeAddress,
                          const std::string& seriesIndexHost, PageFetcher& fetcher,
                          const std::function<bool()>& stillCurrent) {
  if (seriesIndexHost.empty() || address.find(seriesIndexHost + "/") == std::string::npos) return address;
  const std::string linkPage = address;
  const std::string gateway = fetcher.GetGatewayURL(address, episodeAddress);
  if (!stillCurrent()) return "";
  const std::string location = fetcher.GetRedirectLocation(gateway, linkPage);
  if (!stillCurrent()) return "";
  return IsWebAddress(location) ? location : "";
}

}  // namespace flickvane
