#pragma once

#include <string>

#include "net/sites.h"

namespace flickvane {

// The four share services of the wait panel.
enum class ShareService { Facebook, Twitter, Digg, StumbleUpon };

// The address a share button opens: the service's configured address, its
// fixed path and query keys, the product share page and the share text.
// Nothing is URL-encoded here: the services take the text as it is, spaces,
// commas and colons included, and Digg and StumbleUpon get the characters
// "&amp;" before "title=", as their share forms were always sent.
std::string ShareAddress(ShareService service, const SiteConfig& sites, const std::string& shareText);

// The address "Like us on Facebook" opens: the product social page.
std::string SocialPageAddress(const SiteConfig& sites);

}  // namespace flickvane
