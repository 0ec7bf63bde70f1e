/*
 * Builds each share button's address by joining the configured service address, a fixed path and
 * query keys, the product share page and the unencoded share text; the social page address is
 * returned as configured.
 */
#include "ads/share_links.h"

namespace flickvane {

std::string ShareAddress(ShareService service, const SiteConfig& sites, const std::string& shareText) {
  switch (service) {
    case ShareService::Facebook:
      return sites.FacebookURL + "/share.php?u=" + sites.ProductSharePage + "&t=" + shareText;
    case ShareService::Twitter:
      return sites.TwitterURL + "/home?status=" + shareText;
    case ShareService::Digg:
      return sites.DiggURL + "/submit?url=" + sites.ProductSharePage + "&amp;title=" + shareText;
    case ShareService::StumbleUpon:
      return sites.StumbleUponURL + "/submit?url=" + sites.ProductSharePage + "&amp;title=" + shareText;
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

std::string SocialPageAddress(const SiteConfig& sites) { return sites.ProductSocialPage; }

}  // namespace flickvane
