// Thirteen file hosts, one per profile of the resolver table, each answering
// the way its kind of host does: the player interface, the free-download and
// slow-access forms, packed player scripts and the configuration chain.
#include "demo/file_host_sites.h"

#include <array>
#include <cctype>

#include "demo/demo_context.h"
#include "demo/packed_host_pages.h"
#include "demo/packer.h"

namespace flickvane::demo {
namespace {

// Each route captures the file id with this group, which takes only letters, digits and "_"; a "/"
// or "." ends the id, so "<id>/<name>" and "<id>.xml" still split where the routes expect.
constexpr const char* kIdPattern = "([A-Za-z0-9_]+)";
// DemoClipOf maps "demoNN" onto this table by (NN - 1) mod 4, so demo05 plays river.webm again and
// demo07 plays harbour.mp4.
const std::array<const char*, 4> kClips = {"river.webm", "meadow.webm", "harbour.mp4", "lighthouse.mp4"};
// The digit after kBriefIdPrefix, minus one, picks the entry: brief01 gives dawn.webm and brief03
// gives dusk.webm.
const std::array<const char*, 3> kBriefClips = {"dawn.webm", "noon.webm", "dusk.webm"};

// The raw value of key in a form body, as the resolvers send it (unencoded).
std::string FormField(const std::string& body, const std::string& key) {
  // The body is split at '&' and the first pair starting with "key=" wins, so a repeated key
  // yields its first value. Matching "key=" rather than "key" keeps "id" from taking "idx=5". A
  // missing key and an empty value both give "". Example: body "op=download1&id=demo01" with key
  // "id" skips the first pair and returns "demo01". Values are compared raw, so "Free+Download"
  // keeps its '+'.
  size_t pos = 0;
  while (pos <= body.size()) {
    const size_t amp = body.find('&', pos);
    const std::string pair = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return "";
}

// A linear search of the FileHostSites table that returns nullptr for an unknown profile; callers
// in this namespace dereference the result directly, so they must pass a registered profile name.
const FileHostSite* SiteOf(const SiteConfig& s, const std::string& profile) {
  for (const auto& named : FileHostSites(s))
    if (profile == named.profile) return named.site;
  return nullptr;
}

// "http://" + the host's domain name with port, no trailing "/".
std::string Root(const FileHostSite& site) {
  std::string word = site.MatchWord;
  if (!word.empty() && word.back() == '/') word.pop_back();
  return "http://" + word;
}

// Every host page gets the same header and footer. Only the title is escaped; body goes in as raw
// HTML.
std::string Page(const std::string& title, const std::string& body) {
  return HtmlPage(title, "<div id=\"header\"><h2>" + HtmlEscape(title) + "</h2></div>" + body +
                             "<div id=\"footer\">Files are kept 30 days after the last download.</div>");
}

// The answer for any id DemoClipOf does not know: a page with no player in it.
std::string DeletedPage() {
  return Page("File Not Found", "<p>The file you were looking for could not be found, sorry.</p>");
}

std::string MaintenancePage() {
  return Page("Maintenance", "<p>This server is in maintenance mode, please try again later</p>");
}

// The download page with its form, as a visitor first sees it.
std::string FormPage(const std::string& op, const std::string& id, const std::string& method) {
  // method comes in its posted spelling ("Free+Download"). The button label turns '+' into spaces,
  // and a browser encodes those spaces back to '+' when it submits, which is the raw value
  // FormMatches compares against.
  std::string button = method;
  for (char& c : button)
    if (c == '+') c = ' ';
  return Page("Download " + id,
              "<form method=\"POST\" action=\"\"><input type=\"hidden\" name=\"op\" value=\"" + op +
                  "\"><input type=\"hidden\" name=\"usr_login\" value=\"\"><input type=\"hidden\" name=\"id\" "
                  "value=\"" + HtmlEscape(id) + "\"><input type=\"hidden\" name=\"referer\" value=\"\">"
                  "<input type=\"submit\" name=\"method_free\" value=\"" + button + "\"></form>");
}

// A post counts only when op, id and method_free all equal their expected raw values; a missing
// field reads as "" and fails. usr_login and referer are sent but not checked.
bool FormMatches(const httplib::Request& req, const std::string& op, const std::string& id,
                 const std::string& method) {
  return FormField(req.body, "op") == op && FormField(req.body, "id") == id &&
         FormField(req.body, "method_free") == method;
}

// root supplies the player and preview image addresses; clip is the media address the resolver has
// to find.
std::string SwfObjectScript(const std::string& root, const std::string& clip) {
  return "var s1=new SWFObject('" + root + "/player/player.swf','player','640','360','9');\n"
         "s1.addParam('allowfullscreen','true');\ns1.addVariable('file','" + clip + "');\n"
         "s1.addVariable('image','" + root + "/i/" + "preview.jpg');\ns1.write('flvplayer');";
}

std::string JwSetupScript(const std::string& clip) {
  return "jwplayer(\"flvplayer\").setup({file:'" + clip + "',width:640,height:360,autostart:false});";
}

std::string PackedScriptTag(const std::string& source) {
  return "<script type='text/javascript'>" + PackScript(source) + "</script>";
}

using Handler = RouteHandler;

// The clips, and the stream's playlist with its segments (tide.m3u8, tide0.ts ...).
void AddMedia(SiteRouter& router, const std::string& root, DemoContext& c) {
  // One route serves both the named clips ("river.webm", "tide.m3u8") and the numbered stream
  // segments ("tide0.ts"). Each host registers it under its own root, so a clip address is served
  // by the host that handed it out.
  router.Get(root, "/media/([a-z]+\\.(?:webm|mp4|m3u8)|[a-z]+[0-9]+\\.ts)",
             [&c](auto& req, auto& res, const std::smatch& m) { c.media.Serve(m[1].str(), req, res); });
}

// Works in two steps. The watch page carries flashvars with the id and a filekey (the id plus
// ".k7f3"), and the player API answers only when that exact pair comes back.
void AddPlayerInterfaceHost(SiteRouter& router, const std::string& profile, DemoContext& c) {
  const SiteConfig& s = c.sites;
  const std::string root = Root(*SiteOf(s, profile));
  router.Get(root, std::string("/video/") + kIdPattern, [&s, profile, root](auto&, auto& res, const std::smatch& m) {
    const std::string id = m[1].str();
    // An unknown id gets the deleted page with no flashvars, so there is nothing to pass to the
    // API.
    if (DemoClipOf(id).empty()) return res.set_content(DeletedPage(), kHtml);
    res.set_content(Page("Watch " + id, "<div id=\"player\"></div><script type=\"text/javascript\">\n"
                                        "var flashvars = {};\nflashvars.domain=\"" + root + "\";\n"
                                        "flashvars.file=\"" + id + "\";\nflashvars.filekey=\"" + id + ".k7f3\";\n"
                                        "flashvars.advURL=\"0\";\nflashvars.autoplay=\"false\";\n"
                                        "swfobject.embedSWF(\"/player/player.swf\", \"player\", \"640\", \"360\", "
                                        "\"9.0.0\", false, flashvars);\n</script>"),
                    kHtml);
  });
  // Answers key=value text rather than HTML. A wrong key gets the same conversion error as an
  // unknown file. Example: file=demo02&key=demo02.k7f3 gives
  // "url=<root>/media/meadow.webm&title=demo02&site_url=<root>...".
  router.Get(root, "/api/player\\.api\\.php", [&s, profile](const httplib::Request& req, auto& res, auto&) {
    const std::string id = req.get_param_value("file");
    if (DemoClipOf(id).empty() || req.get_param_value("key") != id + ".k7f3")
      return res.set_content("error_msg=The video has failed to convert.", "text/plain");
    res.set_content("url=" + DemoClipAddress(s, profile, id) + "&title=" + id + "&site_url=" + Root(*SiteOf(s, profile)) +
                        "&seekparm=&enablelimit=0&",
                    "text/plain");
  });
  AddMedia(router, root, c);
}

// The answer of a free-download post for profile with the player in it.
std::string FreeFormAnswer(const SiteConfig& s, const std::string& profile, const std::string& id) {
  // The profile picks one of three shapes. PackedForm1 gets a packed SWFObject script inside
  // #player_code. PackedForm2 gets a packed jwplayer setup inside a table. Every other profile
  // gets a jwplayer setup with the clip in clear text.
  const std::string root = Root(*SiteOf(s, profile));
  const std::string clip = DemoClipAddress(s, profile, id);
  if (profile == "PackedForm1")
    return Page(id, "<div id=\"player_code\"><div id=\"flvplayer\"></div>" +
                        PackedScriptTag(SwfObjectScript(root, clip)) + "</div>");
  if (profile == "PackedForm2")
    return Page(id, "<script type='text/javascript'>eval(function(){return 0}())</script>"
                    "<table id=\"player_code\"><tr><td><div id=\"flvplayer\"></div>" +
                        PackedScriptTag(JwSetupScript(clip)) + "</td></tr></table>");
  return Page(id, "<div id=\"flvplayer\"></div><script type='text/javascript'>jwplayer('flvplayer').setup({ "
                  "file: \"" + clip + "\", image: \"" + root + "/i/preview.jpg\", width: 640, height: 360 });"
                  "</script>");
}

// Any id gets the form on GET. A POST to "/<id>" is checked for maintenance first, then for a
// known clip, then for the form fields, and only a post that passes all three gets the player.
// maint01 is not a known clip, so swapping the first two checks would give it the deleted page
// instead of the maintenance notice.
void AddFreeFormHost(SiteRouter& router, const std::string& profile, const std::string& method, DemoContext& c) {
  const SiteConfig& s = c.sites;
  const std::string root = Root(*SiteOf(s, profile));
  // One handler serves both GET shapes. The embed path's size digits are not captured, so m[1] is
  // the id either way.
  const Handler page = [method](auto&, auto& res, const std::smatch& m) {
    res.set_content(FormPage("download1", m[1].str(), method), kHtml);
  };
  router.Get(root, std::string("/embed-") + kIdPattern + "-\\d+x\\d+\\.html", page);
  router.Get(root, std::string("/") + kIdPattern, page);
  router.Post(root, std::string("/") + kIdPattern, [&s, profile, method](auto& req, auto& res, const std::smatch& m) {
    const std::string id = m[1].str();
    if (id == kMaintenanceId) return res.set_content(MaintenancePage(), kHtml);
    if (DemoClipOf(id).empty()) return res.set_content(DeletedPage(), kHtml);
    // A wrong or incomplete post gets the form again rather than an error, so the client can
    // submit once more.
    if (!FormMatches(req, "download1", id, method)) return res.set_content(FormPage("download1", id, method), kHtml);
    res.set_content(FreeFormAnswer(s, profile, id), kHtml);
  });
  AddMedia(router, root, c);
}

void AddSlowFormHost(SiteRouter& router, DemoContext& c) {
  const SiteConfig& s = c.sites;
  // Uses op "download2" and method "Slow+access" on "/<id>/<name>" pages, unlike the free-form
  // hosts.
  const std::string root = Root(s.SlowForm);
  AddMedia(router, root, c);  // before the page route, which would take "/media/<clip>" too
  // The second segment is any file name and is ignored; DemoMirrorAddress fills it with
  // "<id>.avi.html".
  const std::string path = std::string("/") + kIdPattern + "/[A-Za-z0-9_.-]+";
  router.Get(root, path, [](auto&, auto& res, const std::smatch& m) {
    res.set_content(FormPage("download2", m[1].str(), "Slow+access"), kHtml);
  });
  router.Post(root, path, [&s, root](auto& req, auto& res, const std::smatch& m) {
    const std::string id = m[1].str();
    if (id == kMaintenanceId) return res.set_content(MaintenancePage(), kHtml);
    if (DemoClipOf(id).empty()) return res.set_content(DeletedPage(), kHtml);
    if (!FormMatches(req, "download2", id, "Slow+access"))
      return res.set_content(FormPage("download2", id, "Slow+access"), kHtml);
    // The SWFObject script in this answer is in clear text.
    res.set_content(Page(id, "<div id=\"flvplayer\"></div><script type='text/javascript'>" +
                                 SwfObjectScript(root, DemoClipAddress(s, "SlowForm", id)) + "</script>"),
                    kHtml);
  });
}

void AddPackedPageHost(SiteRouter& router, DemoContext& c) {
  const SiteConfig& s = c.sites;
  // There is no form here: a GET returns the player page at once, and the three page shapes below
  // all lead to the same clip address.
  const std::string root = Root(s.PackedPage);
  router.Get(root, std::string("/") + kIdPattern, [&s, root](auto&, auto& res, const std::smatch& m) {
    const std::string id = m[1].str();
    if (DemoClipOf(id).empty()) return res.set_content(DeletedPage(), kHtml);
    res.set_content(Page("Watch " + id, "<div id=\"flvplayer\"></div>" +
                                            PackedScriptTag(SwfObjectScript(root, DemoClipAddress(s, "PackedPage", id)))),
                    kHtml);
  });
  // The shapes of real hosts: eval in a form handler and an analytics
  // snippet before the packed player, in every base of the packer.
  router.Get(root, std::string("/watch/(10|36|62|95)/") + kIdPattern,
             [&s, root](auto&, auto& res, const std::smatch& m) {
               // Group 1 is the packer base, so the id is group 2.
               const std::string id = m[2].str();
               if (DemoClipOf(id).empty()) return res.set_content(DeletedPage(), kHtml);
               const std::string clip = DemoClipAddress(s, "PackedPage", id);
               // The regex allows only 10, 36, 62 or 95, so stoi always gets a valid number here.
               const unsigned base = unsigned(std::stoi(m[1].str()));
               res.set_content(Page("Watch " + id, RealWorldPackedBody(root, id, clip, base)), kHtml);
             });
  // Another obfuscator, for the script engine.
  router.Get(root, std::string("/other/") + kIdPattern, [&s, root](auto&, auto& res, const std::smatch& m) {
    const std::string id = m[1].str();
    if (DemoClipOf(id).empty()) return res.set_content(DeletedPage(), kHtml);
    // The same script as the plain "/<id>" page, but packed by EngineOnlyPackedBody instead of
    // PackScript.
    const std::string script = SwfObjectScript(root, DemoClipAddress(s, "PackedPage", id));
    res.set_content(Page("Watch " + id, EngineOnlyPackedBody(script)), kHtml);
  });
  AddMedia(router, root, c);
}

void AddConfigChainHost(SiteRouter& router, DemoContext& c) {
  const SiteConfig& s = c.sites;
  // Only the last link of the chain holds the clip address: the watch page's iframe leads to the
  // frame page, its link leads to the player page, and the embed's config parameter names the XML.
  // Each step checks the id again, so an unknown id stops the chain wherever it is followed.
  const std::string root = Root(s.ConfigChain);
  // Shared by the three HTML steps, which answer an unknown id with the deleted page.
  const auto known = [](const std::smatch& m) { return !DemoClipOf(m[1].str()).empty(); };
  router.Get(root, std::string("/watch/") + kIdPattern, [root, known](auto&, auto& res, const std::smatch& m) {
    if (!known(m)) return res.set_content(DeletedPage(), kHtml);
    res.set_content(Page("Watch", "<div id=\"player_container\"><iframe src=\"" + root + "/frame/" + m[1].str() +
                                      "\" width=\"660\" height=\"380\" frameborder=\"0\"></iframe></div>"),
                    kHtml);
  });
  router.Get(root, std::string("/frame/") + kIdPattern, [root, known](auto&, auto& res, const std::smatch& m) {
    if (!known(m)) return res.set_content(DeletedPage(), kHtml);
    res.set_content(Page("Player", "<p><span class=\"auto-style6\"><a href=\"" + root + "/player/" + m[1].str() +
                                       "\" class=\"play\">Play video</a></span></p>"),
                    kHtml);
  });
  router.Get(root, std::string("/player/") + kIdPattern, [root, known](auto&, auto& res, const std::smatch& m) {
    if (!known(m)) return res.set_content(DeletedPage(), kHtml);
    res.set_content(Page("Player", "<embed src=\"" + root + "/player/player.swf?config=" + root + "/config/" +
                                       m[1].str() + ".xml\" width=\"640\" height=\"360\" allowfullscreen=\"true\">"),
                    kHtml);
  });
  router.Get(root, std::string("/config/") + kIdPattern + "\\.xml", [&s](auto& req, auto& res, const std::smatch& m) {
    // The XML step answers an unknown id with NotFound, not an HTML page.
    if (DemoClipOf(m[1].str()).empty()) return NotFound(req, res);
    res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n<file>" +
                        DemoClipAddress(s, "ConfigChain", m[1].str()) +
                        "</file>\n<autostart>false</autostart>\n</config>",
                    "text/xml");
  });
  AddMedia(router, root, c);
}

}  // namespace

// The checks run in order: the stream id, the brief ids, the gone id, then "demoNN". Example:
// "demo07" has six characters, starts with "demo" and has digits 0 and 7, so n = 7 and kClips[6 %
// 4] is harbour.mp4. "demo00" and "demo7" give "". kMaintenanceId matches nothing here, which is
// why the form hosts test it first.
std::string DemoClipOf(const std::string& fileId) {
  if (fileId == kStreamId) return "tide.m3u8";
  for (std::size_t i = 0; i < kBriefClips.size(); ++i)
    if (fileId == kBriefIdPrefix + std::to_string(i + 1)) return kBriefClips[i];
  if (fileId == kGoneId) return "removed.webm";  // no such sample: the media route answers 404
  if (fileId.size() != 6 || fileId.rfind("demo", 0) != 0 || !std::isdigit(static_cast<unsigned char>(fileId[4])) ||
      !std::isdigit(static_cast<unsigned char>(fileId[5])))
    return "";
  // n is from 0 to 99; zero plays nothing.
  const int n = (fileId[4] - '0') * 10 + (fileId[5] - '0');
  return n == 0 ? "" : kClips[(n - 1) % kClips.size()];
}

// Gives the page a visitor starts from, chosen by the kind of profile. Unlike DemoClipAddress it
// does not check the id, so an unknown id still gets an address, which then serves the deleted
// page. Example: ("FreeForm2", "demo01", embed) gives root + "/embed-demo01-640x360.html".
std::string DemoMirrorAddress(const SiteConfig& s, const std::string& profile, const std::string& id, bool embed) {
  const FileHostSite* site = SiteOf(s, profile);
  if (!site) return "";
  const std::string root = Root(*site);
  // The prefix test covers all five PlayerApi profiles. These and the next two profiles return
  // before embed is looked at, so they ignore it.
  if (profile.rfind("PlayerApi", 0) == 0) return root + "/video/" + id;
  if (profile == "SlowForm") return root + "/" + id + "/" + id + ".avi.html";
  if (profile == "ConfigChain") return root + "/watch/" + id;
  // PackedPage has no embed route, so an embed request for it falls through to "/<id>".
  if (embed && profile != "PackedPage") return root + "/embed-" + id + "-640x360.html";
  return root + "/" + id;
}

std::string DemoClipAddress(const SiteConfig& s, const std::string& profile, const std::string& id) {
  const FileHostSite* site = SiteOf(s, profile);
  // kGoneId still gets an address here because DemoClipOf names "removed.webm", which the media
  // route then answers with 404.
  if (!site || DemoClipOf(id).empty()) return "";
  return Root(*site) + "/media/" + DemoClipOf(id);
}

void AddFileHostSites(SiteRouter& router, DemoContext& c) {
  // The calls register five player-interface hosts, two packed-form hosts, three free-form hosts
  // and one each for slow form, packed page and config chain, each under its own root.
  for (const char* p : {"PlayerApi1", "PlayerApi2", "PlayerApi3", "PlayerApi4", "PlayerApi5"})
    AddPlayerInterfaceHost(router, p, c);
  // PackedForm1 expects the button value "Continue+to+Video"; every other free-form host expects
  // "Free+Download".
  AddFreeFormHost(router, "PackedForm1", "Continue+to+Video", c);
  AddFreeFormHost(router, "PackedForm2", "Free+Download", c);
  for (const char* p : {"FreeForm1", "FreeForm2", "FreeForm3"}) AddFreeFormHost(router, p, "Free+Download", c);
  AddSlowFormHost(router, c);
  AddPackedPageHost(router, c);
  AddConfigChainHost(router, c);
}

}  // namespace flickvane::demo
