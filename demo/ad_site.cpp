// The ad network: the pages an ad banner leads to.
#include "demo/demo_context.h"

namespace flickvane::demo {

// Adds the ad network's two pages: a home page linking to the offer "narrow", and an offer page
// for any slug made of lowercase letters, digits and hyphens.
void AddAdNetworkSite(SiteRouter& router, DemoContext& c) {
  const std::string host = c.sites.AdNetworkURL;
  // One style string shared by both pages, so they look alike.
  constexpr const char* style = "body{background:#fff;color:#222;font-family:sans-serif;margin:24px}";
  router.Get(host, "/", [](auto&, auto& res, auto&) {
    res.set_content(HtmlPage("Lumavex Ads",
                             "<h1>Lumavex Ads</h1><p>Advertising for small programs.</p>"
                             "<p><a href=\"/offer/narrow\">Cloud Player</a></p>",
                             style),
                    kHtml);
  });
  router.Get(host, "/offer/([a-z0-9-]+)", [](auto&, auto& res, const std::smatch& m) {
    // The slug is HTML-escaped before it goes into the page; /offer/narrow shows "Offer narrow:
    // watch your videos anywhere."
    res.set_content(HtmlPage("Lumavex Cloud Player",
                             "<h1>Lumavex Cloud Player</h1><p id=\"offer\">Offer " + HtmlEscape(m[1].str()) +
                                 ": watch your videos anywhere.</p><p><a href=\"/\">More</a></p>",
                             style),
                    kHtml);
  });
}

}  // namespace flickvane::demo
