// The series index site: the latest TV show episodes, a search, episode pages
// that set a session cookie, the link service that answers only a visitor
// with that cookie coming from the episode page, link pages naming their
// gateway, and the gateway that redirects to the file host. Its pages carry
// the menus, headers and ad blocks the program hides.
#include <algorithm>
#include <functional>

#include "demo/demo_context.h"
#include "demo/series_mirrors.h"

namespace flickvane::demo {
namespace {

// One listed episode. LinkList and the gateway each call mirrors with the same SiteConfig, so link
// number n on the list and mirror n at the gateway are the same entry.
struct ShowEpisode {
  // Search also splits its words on '_', so words of the name and of the title are written the
  // same way.
  std::string name;  // words joined by "_", as in the address
  // Digits only, as the link and gateway routes require. It serves as getlinks' q parameter, the
  // cookie value, the link paths and the first part of the gateway id.
  std::string code;
  std::string title;
  // Mirrors in answer order; an empty address is a gateway without "Location".
  std::function<std::vector<DemoMirror>(const SiteConfig&)> mirrors;
};

// Built once, on the first call, and never changed afterwards. This keeps valid the episode
// references that the route handlers keep.
const std::vector<ShowEpisode>& Episodes() {
  static const std::vector<ShowEpisode> episodes = {
      {"a_quiet_town_s7_e1", "100701", "A Quiet Town S7 E1",
       [](const SiteConfig& s) {
         // Mirror 5 has an empty address, so the gateway shows it as removed. Mirror 6 repeats
         // mirror 1 under another number.
         return std::vector<DemoMirror>{FreeForm1Mirror(s),
                                        UnknownHostMirror(s),
                                        SlowFormMirror(s),
                                        PackedForm2Mirror(s),
                                        {DomainOf(s.ConfigChain.MatchWord), ""},
                                        FreeForm1Mirror(s)};
       }},
      {"harbour_nights_s1_e2", "100702", "Harbour Nights S1 E2",
       [](const SiteConfig& s) {
         return std::vector<DemoMirror>{PlayerApi2Mirror(s), PackedForm1Mirror(s), ConfigChainMirror(s)};
       }},
      {"some_show_s2_e5", "123456", "Some Show S2 E5",
       [](const SiteConfig& s) {
         return std::vector<DemoMirror>{FreeForm3Mirror(s), PackedPageMirror(s), FreeForm2EmbedMirror(s)};
       }},
      {"night_shift_s3_e9", "100903", "Night Shift S3 E9",
       [](const SiteConfig& s) { return std::vector<DemoMirror>{UnknownHostMirror(s)}; }},
      // One show's episodes in a row, each mirror 1 a short clip.
      {"lantern_bay_s1_e1", "100801", "Lantern Bay S1 E1",
       [](const SiteConfig& s) { return std::vector<DemoMirror>{BriefMirror(s, 1), PlayerApi2Mirror(s)}; }},
      {"lantern_bay_s1_e2", "100802", "Lantern Bay S1 E2",
       [](const SiteConfig& s) { return std::vector<DemoMirror>{BriefMirror(s, 2), PlayerApi2Mirror(s)}; }},
      {"lantern_bay_s1_e3", "100803", "Lantern Bay S1 E3",
       [](const SiteConfig& s) { return std::vector<DemoMirror>{BriefMirror(s, 3), PlayerApi2Mirror(s)}; }},
  };
  return episodes;
}

// Linear search. An unknown or empty code gives nullptr, which getlinks turns into 403 and the
// gateway into 404.
const ShowEpisode* EpisodeByCode(const std::string& code) {
  for (const auto& e : Episodes())
    if (e.code == code) return &e;
  return nullptr;
}

// For example "/episode/some_show_s2_e5-123456.html". The same string is the route, the list link
// and, after base, the Referer that getlinks demands.
std::string EpisodePath(const ShowEpisode& e) { return "/episode/" + e.name + "-" + e.code + ".html"; }

// The episode page sets it to "v" plus the code. HasSessionCookie only looks for the name followed
// by '=', so its value is never checked.
const char* const kSessionCookie = "seriesindex_sid";

// Gives the menus, the six promo headers and each ad block a distinct coloured box. The grey
// wrapper is 1100px wide and the content boxes are 1000px.
const char* const kStyle =
    "body{margin:0;background:#e9e4d8 url('/img/paper.png');font-family:Georgia,serif;color:#222}"
    "#menu-top{background:#602;color:#fff;padding:4px 12px;font-size:12px}"
    "#menu{background:#803;color:#fff;padding:10px 12px;height:24px}"
    "#menu a,#menu-top a{color:#fff;margin-right:12px}"
    "#header{background:#fff;padding:12px}"
    "#header-1,#header-2,#header-3,#header-4,#header-5,#header-6{display:inline-block;margin:4px;"
    "padding:6px;background:#fc6}"
    ".sp-leader,.sp-leader-bottom,.s-mpu-list,.sp-sidetower{background:#9cf;padding:20px;margin:6px}"
    ".bk-grey-long{width:1100px;background:#ccc}"
    ".fullwrap{padding:10px}"
    ".centeres,.episode-wrap1{width:1000px;background:#fff;padding:12px;margin:0 auto}"
    "ul#topnav{list-style:none;display:flex;gap:10px;background:#444;padding:6px}"
    ".footer{background:#222;color:#999;padding:16px}"
    "a{color:#036}";

// Wraps main in the fixed page layout: the top menu with its requests and RSS links, then the
// Latest and Search menu, six promo headers, the topic bar and the ad blocks. main sits inside
// .bk-grey-long > .fullwrap > .bg-tr. Every link local to the site starts with base.
std::string Chrome(const std::string& base, const SiteConfig& s, const std::string& main) {
  std::string headers;
  // Writes header-1 to header-6, the ids that kStyle styles.
  for (int i = 1; i <= 6; ++i)
    headers += "<div id=\"header-" + std::to_string(i) + "\">Promo " + std::to_string(i) + "</div>";
  return "<div id=\"menu-top\"><a href=\"" + base +
         "/episode/tv_requests\">TV requests</a><a href=\"http://" + s.SeriesIndexFeedDomain +
         "/rss/latest.xml\">RSS</a></div>"
         "<div id=\"menu\"><a href=\"" +
         base + "/latest\">Latest</a><a href=\"" + base +
         "/search/\">Search</a></div>"
         "<div id=\"header\"><b>SeriesIndex</b> " +
         headers +
         "</div>"
         "<ul id=\"topnav\"><li>Drama</li><li>Comedy</li><li>Reality</li></ul>"
         "<div class=\"sp-leader\">Leaderboard ad</div><div class=\"bk-grey-long\"><div class=\"fullwrap\">"
         "<div class=\"bg-tr\">" +
         main +
         "</div></div></div><div class=\"s-mpu-list\">Ad list</div>"
         "<div class=\"sp-sidetower\">Side tower ad</div><div class=\"sp-leader-bottom\">Bottom ad</div>"
         "<div class=\"footer\">&copy; SeriesIndex demo</div>";
}

std::string EpisodeList(const std::string& base, const std::vector<const ShowEpisode*>& episodes) {
  std::string items;
  for (const auto* e : episodes)
    items += "<li><a href=\"" + base + EpisodePath(*e) + "\">" + HtmlEscape(e->title) + "</a></li>";
  // With no episodes the page shows a paragraph instead of an empty list.
  return items.empty() ? "<p>No episodes found.</p>" : "<ul class=\"episodes\">" + items + "</ul>";
}

std::string Lower(std::string text) {
  // Each char is cast to unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Episodes whose title holds every word of the search, in any letter case.
std::vector<const ShowEpisode*> Search(const std::string& words) {
  // Splits the lowercased query on spaces and underscores. The appended space flushes the last
  // word, and runs of separators add no empty word. "Lantern_bay e2" gives lantern, bay and e2,
  // which match only "Lantern Bay S1 E2".
  std::vector<std::string> parts;
  std::string part;
  for (char c : Lower(words) + " ") {
    if (c == ' ' || c == '_') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  std::vector<const ShowEpisode*> found;
  for (const auto& e : Episodes()) {
    const std::string title = Lower(e.title);
    // Words match as substrings of the title. With no words, all_of holds, so an empty search
    // lists every episode.
    if (std::all_of(parts.begin(), parts.end(),
                    [&](const auto& p) { return title.find(p) != std::string::npos; }))
      found.push_back(&e);
  }
  return found;
}

// The link list: one piece per mirror after the quoted word linewrap.
std::string LinkList(const ShowEpisode& e, const SiteConfig& s) {
  // Each mirror adds the quoted word linewrap, then a row linking to ../link/<code>/<n>.html, with
  // n counting from 1. For code 123456, the second mirror is ../link/123456/2.html.
  std::string answer = "{\"code\":\"" + e.code + "\",\"html\":\"";
  const auto mirrors = e.mirrors(s);
  for (std::size_t i = 0; i < mirrors.size(); ++i)
    answer += "\"linewrap\"<div class=\"link-row\"><span class=\"host\">" + mirrors[i].host +
              "</span> <a href=\"../link/" + e.code + "/" + std::to_string(i + 1) +
              ".html\" target=\"_blank\">Watch on " + mirrors[i].host + "</a></div>";
  return answer + "\"}";
}

bool HasSessionCookie(const httplib::Request& req) {
  // Searches the whole Cookie header as text.
  return req.get_header_value("Cookie").find(std::string(kSessionCookie) + "=") != std::string::npos;
}

}  // namespace

void AddSeriesIndexSite(SiteRouter& router, DemoContext& c) {
  const std::string host = c.sites.SeriesIndexURL;
  // host selects the site in the router; base is put in front of the site's own links.
  const std::string base = c.sites.SeriesIndexURL;
  const SiteConfig& s = c.sites;
  auto page = [&s, base](const std::string& title, const std::string& main) {
    return HtmlPage(title + " - SeriesIndex", Chrome(base, s, main), kStyle);
  };

  // The root and /latest both list every episode, in the order Episodes keeps.
  router.Get(host, "/|/latest", [page, base](auto&, auto& res, auto&) {
    std::vector<const ShowEpisode*> all;
    for (const auto& e : Episodes()) all.push_back(&e);
    res.set_content(page("Latest episodes", "<div class=\"centeres\"><h2>Latest TV show episodes</h2>" +
                                                EpisodeList(base, all) + "</div>"),
                    kHtml);
  });
  // The text after /search/ is the query, so "/search/" with nothing after it lists all episodes.
  // The query is escaped before it is shown in the heading.
  router.Get(host, "/search/(.*)",
             [page, base](const httplib::Request&, httplib::Response& res, const std::smatch& m) {
               const std::string words = m[1].str();
               res.set_content(
                   page("Search", "<div class=\"centeres\"><h2 id=\"search-title\">Results for &quot;" +
                                      HtmlEscape(words) + "&quot;</h2>" + EpisodeList(base, Search(words)) +
                                      "</div>"),
                   kHtml);
             });
  router.Get(host, "/episode/tv_requests", [page](auto&, auto& res, auto&) {
    res.set_content(page("TV requests", "<div class=\"centeres\"><h2>Request a show</h2></div>"), kHtml);
  });
  for (const auto& e : Episodes()) {
    // One route per episode. Its pattern is the escaped path, so a dot matches only a dot.
    router.Get(host, RegexEscape(EpisodePath(e)), [page, &e](auto&, auto& res, auto&) {
      // Path=/ lets the browser send the cookie with the POST to /getlinks.php.
      res.set_header("Set-Cookie", std::string(kSessionCookie) + "=v" + e.code + "; Path=/");
      res.set_content(page(e.title, "<div class=\"episode-wrap1\"><h2>" + HtmlEscape(e.title) +
                                        "</h2><div id=\"links\">Loading links...</div></div>"),
                      kHtml);
    });
  }
  // Only a visitor who came from the episode page (its cookie and address as
  // referer) gets the links.
  router.Post(host, "/getlinks.php", [base, &s](const httplib::Request& req, httplib::Response& res, auto&) {
    // Four things are needed: a known code in q, domain=all, the session cookie, and a Referer
    // equal to that episode's full address. The cookie need not belong to the same episode. If any
    // test fails, the answer is 403 "forbidden".
    const ShowEpisode* e = EpisodeByCode(req.get_param_value("q"));
    if (!e || req.get_param_value("domain") != "all" || !HasSessionCookie(req) ||
        req.get_header_value("Referer") != base + EpisodePath(*e)) {
      res.status = 403;
      res.set_content("forbidden", "text/plain");
      return;
    }
    res.set_content(LinkList(*e, s), "text/html; charset=utf-8");
  });
  router.Get(host, "/link/([0-9]+)/([0-9]+)\\.html",
             [page](const httplib::Request&, httplib::Response& res, const std::smatch& m) {
               // "/link/123456/2.html" leads to ../../gateway.php?id=123456-2. The path from this
               // page gives the site root.
               const std::string id = m[1].str() + "-" + m[2].str();
               res.set_content(
                   page("Watch",
                        "<div class=\"centeres\"><p>You are leaving SeriesIndex.</p><a class=\"go\" "
                        "href=\"../../gateway.php?id=" +
                            id + "\">Continue to the video</a></div>"),
                   kHtml);
             });
  router.Get(host, "/gateway\\.php", [&s](const httplib::Request& req, httplib::Response& res, auto&) {
    const std::string id = req.get_param_value("id");
    const auto dash = id.find('-');
    // The id splits at its first '-'. With no dash there is no episode, so n stays 0 and the
    // answer is 404.
    const ShowEpisode* e = dash == std::string::npos ? nullptr : EpisodeByCode(id.substr(0, dash));
    // strtoul reads the digits after the dash. Text that is not a number gives 0, which is refused
    // below.
    const std::size_t n = e ? std::strtoul(id.c_str() + dash + 1, nullptr, 10) : 0;
    const auto mirrors = e ? e->mirrors(s) : std::vector<DemoMirror>{};
    // n counts from 1. For "123456-4", with three mirrors, n exceeds the count and the answer is
    // 404.
    if (n == 0 || n > mirrors.size()) {
      res.status = 404;
      res.set_content("no such link", "text/plain");
      return;
    }
    // The answer is a 200 page with no Location, as for the first episode's fifth mirror.
    if (mirrors[n - 1].address.empty()) {  // a link the site has taken down
      res.set_content("<html><body>This link was removed.</body></html>", kHtml);
      return;
    }
    // Any other mirror redirects to its file-host address.
    res.status = 302;
    res.set_header("Location", mirrors[n - 1].address);
  });
  // The feed lives on its own domain and has a channel title but no items.
  router.Get(s.SeriesIndexFeedDomain, "/rss/.*", [](auto&, auto& res, auto&) {
    res.set_content(
        "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>SeriesIndex</title></channel></rss>",
        "application/rss+xml");
  });
}

}  // namespace flickvane::demo
