// The top-series site: a listing of the latest episodes of the major series,
// dressed like a real series site (fixed navigation bar, tooltips, footer,
// log-in pop-up, social widgets), and episode pages whose mirrors stand as
// embedded players in a script array.
#include <functional>

#include "demo/demo_context.h"
#include "demo/series_mirrors.h"

namespace flickvane::demo {
namespace {

// One episode in the listing. Show, season and number build its page path, and embeds renders its
// player snippets from the current site configuration.
struct TopEpisode {
  std::string show;  // path part
  int season;
  int number;
  std::string title;
  // The "embeds[n] = '...';" items of the page, in order.
  std::function<std::vector<std::string>(const SiteConfig&)> embeds;
};

// Each snippet ends up inside a single-quoted JavaScript string in EpisodePage, so it uses only
// double quotes. The address is inserted unescaped.
std::string Iframe(const DemoMirror& m) {
  return "<iframe src=\"" + m.address +
         "\" width=\"640\" height=\"360\" frameborder=\"0\" scrolling=\"no\">"
         "</iframe>";
}
// The same player written with upper-case tags and unquoted attribute values.
std::string UpperIframe(const DemoMirror& m) {
  return "<IFRAME SRC=\"" + m.address + "\" WIDTH=640 HEIGHT=360 FRAMEBORDER=0></IFRAME>";
}
// A play-image link in place of a player, with the host's domain as the image's alt text.
std::string PopUp(const DemoMirror& m) {
  return "<a href=\"#\" class=\"watch\" onclick=\"window.open(\"" + m.address +
         "\"); return false;\"><img src=\"/img/play.png\" alt=\"" + m.host + "\"></a>";
}

// Built once, on the first call. It is a function-local static that lives until the program exits,
// so the references route handlers keep to these entries stay valid.
const std::vector<TopEpisode>& Episodes() {
  static const std::vector<TopEpisode> episodes = {
      {"harbour-nights", 1, 1, "Harbour Nights - Season 1, Episode 1: The Lamp",
       [](const SiteConfig& s) {
         // Five mirrors for one episode: FreeForm1 both first and last, and the unknown host
         // placed between known ones.
         return std::vector<std::string>{Iframe(FreeForm1Mirror(s)), UpperIframe(PlayerApi1Mirror(s)),
                                         Iframe(UnknownHostMirror(s)), PopUp(PackedPageMirror(s)),
                                         Iframe(FreeForm1Mirror(s))};
       }},
      {"harbour-nights", 1, 2, "Harbour Nights - Season 1, Episode 2: Low Tide",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(FreeForm2EmbedMirror(s)), Iframe(SlowFormMirror(s)),
                                         Iframe(ConfigChainMirror(s))};
       }},
      {"quiet-town", 7, 1, "A Quiet Town - Season 7, Episode 1",
       [](const SiteConfig& s) {
         // Four mechanisms in one page, including PackedForm2, which the header says is not a
         // mirror filter word.
         return std::vector<std::string>{Iframe(PackedForm1Mirror(s)), Iframe(FreeForm3Mirror(s)),
                                         Iframe(PackedForm2Mirror(s)), Iframe(PlayerApi2Mirror(s))};
       }},
      {"quiet-town", 7, 2, "A Quiet Town - Season 7, Episode 2",
       [](const SiteConfig& s) { return std::vector<std::string>{Iframe(UnknownHostMirror(s))}; }},
      // Mirror 1 hands out an HLS playlist; mirror 2 is a plain file.
      {"harbour-nights", 1, 3, "Harbour Nights - Season 1, Episode 3: High Water",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(StreamMirror(s)), Iframe(FreeForm3Mirror(s))};
       }},
      // Mirror 1 fails: its file was deleted from the host, or the host
      // hands out an address that answers 404. Mirror 2 plays.
      {"quiet-town", 7, 3, "A Quiet Town - Season 7, Episode 3",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(DeletedFileMirror(s)), Iframe(FreeForm2EmbedMirror(s))};
       }},
      {"quiet-town", 7, 4, "A Quiet Town - Season 7, Episode 4",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(MissingFileMirror(s)), Iframe(FreeForm2EmbedMirror(s)),
                                         Iframe(FreeForm3Mirror(s))};
       }},
      // One show's episodes in a row, each mirror 1 a short clip: what
      // comes next, and the end of a video, are seen within seconds.
      {"lantern-bay", 1, 1, "Lantern Bay - Season 1, Episode 1: Dawn",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(BriefMirror(s, 1)), Iframe(FreeForm3Mirror(s))};
       }},
      {"lantern-bay", 1, 2, "Lantern Bay - Season 1, Episode 2: Noon",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(BriefMirror(s, 2)), Iframe(FreeForm3Mirror(s))};
       }},
      {"lantern-bay", 1, 3, "Lantern Bay - Season 1, Episode 3: Dusk",
       [](const SiteConfig& s) {
         return std::vector<std::string>{Iframe(BriefMirror(s, 3)), Iframe(FreeForm3Mirror(s))};
       }},
  };
  return episodes;
}

// Show "quiet-town", season 7, number 2 gives "/episode/quiet-town/7/2". The listing links to this
// string and AddTopSeriesSite registers its escaped form, so links and routes always agree.
std::string EpisodePath(const TopEpisode& e) {
  return "/episode/" + e.show + "/" + std::to_string(e.season) + "/" + std::to_string(e.number);
}

// One stylesheet shared by the listing and every episode page. It styles the classes Chrome and
// Listing emit.
const char* const kStyle =
    "body{margin:0;padding-top:52px;color:#ddd;font-family:Arial,sans-serif}"
    ".navbar-fixed-top{position:fixed;top:0;left:0;right:0;height:48px;background:#1b1b1b}"
    ".navbar-fixed-top .container{display:flex;gap:18px;padding:14px 20px;color:#fff}"
    ".navbar-fixed-top a{color:#fff;text-decoration:none}"
    ".grid{display:flex;flex-wrap:wrap;gap:12px;padding:12px}"
    ".tt{position:relative;display:block;width:180px;padding:8px;background:#222;color:#eee;border:1px solid "
    "#555}"
    ".tt span{position:absolute;left:0;top:100%;width:220px;background:#ffd;border:1px solid #cc9;"
    "padding:4px;font-size:12px}"
    ".footer-line-wrapper{background:#333;color:#aaa;padding:16px}"
    ".popup_login{position:fixed;right:20px;bottom:60px;width:220px;background:#fff;border:2px solid #888;"
    "padding:10px}"
    ".bottom-bar{position:fixed;bottom:0;left:0;right:0;height:30px;background:#c00;color:#fff}"
    ".fb-root,.fb_edge_widget_with_comment{display:inline-block;background:#3b5998;color:#fff;padding:4px}";

// Wraps page content in the site's navigation bar, social widgets, footer, log-in box and bottom
// bar. main is inserted unescaped.
std::string Chrome(const std::string& main) {
  return "<div class=\"navbar navbar-fixed-top\"><div class=\"container\"><a href=\"/\">TopSeries</a>"
         "<a href=\"/tv-shows\">TV Shows</a><a href=\"/schedule\">Schedule</a><a href=\"/login\">Log in</a>"
         "</div></div><div id=\"fb-root\" class=\"fb-root\">Facebook</div>" +
         main +
         "<div class=\"fb_edge_widget_with_comment\">Like 1.2k</div>"
         "<div class=\"footer-line-wrapper\">&copy; TopSeries demo. All episodes link to demo hosts.</div>"
         "<div class=\"popup_login\"><b>Log in</b><br><input placeholder=\"user\"><input "
         "placeholder=\"password\">"
         "</div><div class=\"bottom-bar\">Get the TopSeries toolbar!</div>";
}

// base is the site's own address, so every link is absolute, for example base +
// "/episode/harbour-nights/1/1".
std::string Listing(const std::string& base) {
  std::string grid;
  for (const auto& e : Episodes())
    grid += "<a class=\"tt\" href=\"" + base + EpisodePath(e) + "\">" + HtmlEscape(e.title) +
            "<span>New episode, added today. Click to watch.</span></a>";
  return HtmlPage("Latest TV Shows - TopSeries",
                  Chrome("<h1>Latest seasons and episodes</h1><div class=\"grid\">" + grid + "</div>"),
                  kStyle);
}

std::string EpisodePage(const TopEpisode& e, const SiteConfig& s) {
  // Lines in the script end in CRLF. Each embed becomes a line "embeds[i] = '...';", with i
  // counting from 0.
  std::string script = "<script type=\"text/javascript\">\r\nvar embeds = new Array();\r\n";
  // Snippets are built on each request from the current SiteConfig, so mirror addresses always
  // follow the configured hosts.
  const auto items = e.embeds(s);
  for (std::size_t i = 0; i < items.size(); ++i)
    script += "embeds[" + std::to_string(i) + "] = '" + items[i] + "';\r\n";
  script +=
      "function show(n) { document.getElementById('player').innerHTML = embeds[n]; }\r\n"
      "</script>";
  std::string buttons;
  // Button i calls show(i) but is labelled i + 1, so the first mirror reads "Link 1".
  for (std::size_t i = 0; i < items.size(); ++i)
    buttons +=
        "<button onclick=\"show(" + std::to_string(i) + ")\">Link " + std::to_string(i + 1) + "</button>";
  return HtmlPage(e.title + " - TopSeries",
                  Chrome("<h3>" + HtmlEscape(e.title) + "</h3>" + script + "<div>" + buttons +
                         "</div><div id=\"player\"></div>"),
                  kStyle);
}

}  // namespace

void AddTopSeriesSite(SiteRouter& router, DemoContext& c) {
  // The same address serves as the route host, which Get normalizes, and as the base for absolute
  // links.
  const std::string host = c.sites.TopSeriesURL;
  const std::string base = c.sites.TopSeriesURL;
  // Because regex_match needs the whole path, this pattern matches exactly "/" or "/tv-shows".
  router.Get(host, "/|/tv-shows", [base](auto&, auto& res, auto&) { res.set_content(Listing(base), kHtml); });
  // One literal route per episode. Each handler keeps references to its static entry and to c, so
  // c must outlive the router.
  for (const auto& e : Episodes()) {
    router.Get(host, RegexEscape(EpisodePath(e)),
               [&e, &c](auto&, auto& res, auto&) { res.set_content(EpisodePage(e, c.sites), kHtml); });
  }
}

}  // namespace flickvane::demo
