// Sites the program only lets through in its display: the movie index, the
// live channel site and the Flash Player maker.
#include "demo/demo_context.h"

namespace flickvane::demo {

void AddOtherSites(SiteRouter& router, DemoContext& c) {
  auto simple = [&router](const std::string& host, const std::string& pattern, const std::string& title,
                          const std::string& text) {
    router.Get(host, pattern, [title, text](auto&, auto& res, auto&) {
      res.set_content(HtmlPage(title, "<h1>" + HtmlEscape(title) + "</h1><p>" + HtmlEscape(text) + "</p>",
                               "body{background:#000;color:#ddd;font-family:sans-serif;margin:24px}"),
                      kHtml);
    });
  };
  simple(c.sites.MovieIndexHost, "/.*", "Movie Index", "Films by year and genre.");
  simple(c.sites.LiveChannelURL, "/.*", "Live Channels", "Live channels are not available right now.");
  simple(c.sites.FlashMakerDomain, "/flashplayer/.*", "Flash Player", "The Flash Player download page.");
}

}  // namespace flickvane::demo
