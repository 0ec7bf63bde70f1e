// Stand-ins for the four share services and the product's social page. They
// show what was shared, so a person can see the share text arrive.
#include "demo/demo_context.h"

namespace flickvane::demo {
namespace {

// Lists every parameter httplib parsed from the request in the table with id "shared", escaping
// both key and value. With no parameters the table is empty.
void SharePage(const std::string& service, const httplib::Request& req, httplib::Response& res) {
  std::string rows;
  for (const auto& [key, value] : req.params)
    rows += "<tr><th>" + HtmlEscape(key) + "</th><td>" + HtmlEscape(value) + "</td></tr>";
  res.set_content(
      HtmlPage(service + " - Share",
               "<h1>Shared on " + HtmlEscape(service) + "</h1><table id=\"shared\">" + rows + "</table>",
               "body{font-family:sans-serif;margin:24px}th{text-align:left;padding-right:12px}"),
      kHtml);
}

}  // namespace

// Registers one GET route per share service on that service's own host. The "\\." in "share\\.php"
// makes the dot match only a literal dot.
void AddShareSites(SiteRouter& router, DemoContext& c) {
  router.Get(c.sites.FacebookURL, "/share\\.php",
             [](auto& req, auto& res, auto&) { SharePage("Facebook", req, res); });
  router.Get(c.sites.TwitterURL, "/home",
             [](auto& req, auto& res, auto&) { SharePage("Twitter", req, res); });
  router.Get(c.sites.DiggURL, "/submit", [](auto& req, auto& res, auto&) { SharePage("Digg", req, res); });
  router.Get(c.sites.StumbleUponURL, "/submit",
             [](auto& req, auto& res, auto&) { SharePage("StumbleUpon", req, res); });
  // The social page's path is escaped so the route matches it literally; for example, a "." in it
  // matches only a dot.
  const std::string socialPath = PathOf(c.sites.ProductSocialPage);
  router.Get(c.sites.ProductSocialPage, RegexEscape(socialPath), [](auto&, auto& res, auto&) {
    res.set_content(HtmlPage("Flickvane - Social", "<h1>Flickvane</h1><p>1,024 people like this.</p>"),
                    kHtml);
  });
}

}  // namespace flickvane::demo
