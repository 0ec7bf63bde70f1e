// The product server: blank, troubleshooting, home and share pages, the two
// ad pages, the subtitle upload with its stored files, and the player script.
#include <fstream>
#include <iterator>

#include "demo/demo_context.h"

namespace flickvane::demo {
namespace {

constexpr const char* kSampleEnglish =
    "1\r\n00:00:00,200 --> 00:00:01,800\r\nThe river runs east.\r\n\r\n"
    "2\r\n00:00:02,000 --> 00:00:03,800\r\nAnd never looks back.\r\n\r\n";
constexpr const char* kSampleFrench =
    "1\r\n00:00:00,200 --> 00:00:01,800\r\nLa rivi\xC3\xA8re coule vers l'est.\r\n\r\n"
    "2\r\n00:00:02,000 --> 00:00:03,800\r\nEt ne se retourne jamais.\r\n\r\n";

constexpr const char* kDarkStyle =
    "body{background:#000;color:#ddd;font-family:sans-serif;margin:24px}a{color:#3BB9FF}";

// An ad page: a black, margin-free page holding one banner of the panel's
// size that links to the ad network. In a display narrower than the banner
// (the smallest window size) it takes the display's width and its text wraps
// instead of being cut at both ends.
std::string AdPage(const DemoContext& c, int width, int height, const std::string& offer) {
  std::string size = "min(" + std::to_string(width) + "px,100vw);height:" + std::to_string(height) + "px";
  return HtmlPage("Advertisement",
                  "<a id=\"ad\" href=\"" + c.sites.AdNetworkURL + "/offer/" + offer +
                      "\" style=\"display:block;box-sizing:border-box;width:" + size +
                      ";background:linear-gradient(90deg,#143d59,#3BB9FF);color:#fff;text-decoration:none;"
                      "font:bold 16px sans-serif;padding:8px 12px;overflow:hidden;margin:0 auto\">"
                      "Lumavex Cloud Player &mdash; watch anywhere. <u>Learn more</u></a>",
                  "html,body{margin:0;padding:0;background:#000;overflow:hidden;border:none}");
}

void Html(httplib::Response& res, const std::string& body) { res.set_content(body, kHtml); }

}  // namespace

void AddProductSite(SiteRouter& router, DemoContext& c) {
  c.subtitles.AddSample(kSampleSubtitleEnglish, kSampleEnglish);
  c.subtitles.AddSample(kSampleSubtitleFrench, kSampleFrench);
  const std::string host = c.sites.ProductServerURL;

  router.Get(host, "/blank\\.html", [](auto&, auto& res, auto&) {
    Html(res,
         "<html><head><title></title></head><body bgcolor=\"#000000\" "
         "style=\"background:#000;margin:0;overflow:hidden\"></body></html>");
  });
  router.Get(host, "/lmvo/trouble_flickvane\\.html", [](auto&, auto& res, auto&) {
    Html(res, HtmlPage("Flickvane - Troubleshooting",
                       "<h1>Troubleshooting</h1><ol>"
                       "<li>No movie list? Check the network connection and choose the source again.</li>"
                       "<li>A video does not start? Try another mirror or another source.</li>"
                       "<li>No subtitles? Load an SRT file while the video plays.</li>"
                       "<li>Still stuck? Tick &quot;Write a log file&quot; in Settings, try again and send us Flickvane.log.</li>"
                       "</ol>",
                       kDarkStyle));
  });
  auto home = [&c](auto&, auto& res, auto&) {
    Html(res, HtmlPage("Flickvane",
                       "<h1>Flickvane</h1><p>Movies, TV series and shows in one small window.</p>"
                       "<p><a href=\"" +
                           c.sites.ProductSharePage + "\">Tell your friends</a></p>",
                       kDarkStyle));
  };
  router.Get(host, "/", home);
  router.Get(host, "/index\\.html", home);
  router.Get(host, "/share\\.html", [&c](auto&, auto& res, auto&) {
    Html(res, HtmlPage("Flickvane - Share",
                       "<h1>Watch with Flickvane</h1><p><a href=\"" + c.sites.ProductHomePage +
                           "\">Get Flickvane</a></p>",
                       kDarkStyle));
  });
  router.Get(host, "/lmvo_ad10\\.html",
             [&c](auto&, auto& res, auto&) { Html(res, AdPage(c, 470, 62, "narrow")); });
  router.Get(host, "/lmvo_ad11\\.html",
             [&c](auto&, auto& res, auto&) { Html(res, AdPage(c, 730, 92, "wide")); });

  // The player script, and from its folder what it loads beside itself (the
  // stream glue and hls.js), as a player page from this server asks for them.
  const auto serveScript = [&c](const std::string& name) {
    return [&c, name](const httplib::Request& req, httplib::Response& res, auto&) {
      const std::string& script = c.playerScriptFile;
      std::ifstream in(name.empty() ? script : script.substr(0, script.rfind('/') + 1) + name, std::ios::binary);
      if (!in) return NotFound(req, res);
      std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_content(body, "application/javascript; charset=utf-8");
    };
  };
  router.Get(host, "/player/jwplayer\\.js", serveScript(""));
  for (const char* name : {"streams.js", "hls.min.js"})
    router.Get(host, "/player/" + RegexEscape(name), serveScript(name));

  // The upload answers with a redirect whose query names the stored copy.
  router.Post(host, "/upload\\.php", [&c](const httplib::Request& req, httplib::Response& res, auto&) {
    if (!req.is_multipart_form_data() || !req.has_file("srt")) {
      res.status = 400;
      return Html(res, HtmlPage("Upload failed", "<p>Send the subtitle file in the form field srt.</p>"));
    }
    auto name = c.subtitles.Add(req.get_file_value("srt").content);
    if (!name) {
      res.status = 413;
      return Html(res, HtmlPage("Upload failed", "<p>The subtitle file is too large.</p>"));
    }
    res.set_redirect(c.sites.ProductServerURL + "/upload_done.html?c=" + *name, 302);
    Html(res, HtmlPage("Uploaded", "<p>Stored.</p>"));
  });
  router.Get(host, "/upload_done\\.html", [](auto&, auto& res, auto&) {
    Html(res, HtmlPage("Uploaded", "<p>The subtitle file was stored.</p>", kDarkStyle));
  });

  const std::string subtitlePath = PathOf(c.sites.SubtitleBaseURL);
  router.Get(c.sites.SubtitleBaseURL, RegexEscape(subtitlePath) + "([A-Za-z0-9_-]+)\\.srt",
             [&c](const httplib::Request& req, httplib::Response& res, const std::smatch& m) {
               auto content = c.subtitles.Find(m[1].str());
               if (!content) return NotFound(req, res);
               // The player page is a local file; its script fetches the captions across origins.
               res.set_header("Access-Control-Allow-Origin", "*");
               res.set_content(*content, "text/plain; charset=utf-8");
             });
}

}  // namespace flickvane::demo
