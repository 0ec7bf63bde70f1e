// The video network: the album service, mobile and desktop video pages, and
// the sample files behind them.
#include "demo/video_network_site.h"

#include <charconv>

#include "demo/demo_context.h"

namespace flickvane::demo {
namespace {

using enum VideoFileSource;

// Returns the text before the first dot, so "river.webm" gives "river". A name without a dot comes
// back whole.
std::string Stem(const std::string& sample) { return sample.substr(0, sample.find('.')); }

// Entries are looked up by group and id. Groups are negative numbers kept as strings. Titles hold
// raw HTML entities and UTF-8 bytes and are inserted into pages and album answers unescaped.
std::vector<DemoVideo> MakeVideos() {
  std::vector<DemoVideo> v = {
      // Source 1: "River" before "Rivers"; entities; "??" pairs; every way to a file.
      {"-27153864", 1, "River", "river.webm", kMobilePage, "", ""},
      {"-27153864", 2, "Rivers", "meadow.webm", kMobilePage, "", ""},
      {"-27153864", 3, "Tom &quot;Bud&quot; &#39;70", "harbour.mp4", kMobilePage, "", ""},
      {"-27153864", 4, "Harbour Lights", "harbour.mp4", kDesktopVideoPath, "7a1c93f0e2", "81234"},
      {"-27153864", 5, "Lighthouse at Night", "lighthouse.mp4", kDesktopThumbnails, "5be2d1", "456"},
      {"-27153864", 6, "??", "river.webm", kMobilePage, "", ""},
      {"-27153864", 7, "???", "meadow.webm", kMobilePage, "", ""},
      {"-27153864", 8, "Caf\xC3\xA9 Lumi\xC3\xA8re", "meadow.webm", kMobilePage, "", ""},
      {"-27153864", 9, "Lost Reel", "river.webm", kNone, "", ""},
      // Source 2: the other entities and "/ ".
      {"-36346468", 1, "Harbour&#9650; Pilot&#9660;", "harbour.mp4", kMobilePage, "", ""},
      {"-36346468", 2, "Lighthouse&#9616; Keeper&#9728;", "lighthouse.mp4", kMobilePage, "", ""},
      {"-36346468", 3,
       "\xD0\x9D\xD0\xBE\xD1\x87\xD0\xBD\xD0\xBE\xD0\xB9 \xD0\xBF\xD0\xBE\xD0\xB5\xD0\xB7\xD0\xB4",
       "river.webm", kMobilePage, "", ""},
      {"-36346468", 4, "Back&#92;Slash&#092; Story", "meadow.webm", kMobilePage, "", ""},
      {"-36346468", 5, "Mountain / Valley&#4326;", "harbour.mp4", kDesktopThumbnails, "c0ffee", "789"},
      {"-36346468", 6, "Stars&#33;", "lighthouse.mp4", kDesktopVideoPath, "9d8e7f", "12"},
      // Source 3.
      {"-17444552", 1, "\xE6\xB5\xB7\xE8\xBE\xBA\xE3\x81\xAE\xE8\xA1\x97", "harbour.mp4", kMobilePage, "",
       ""},
      {"-17444552", 2, "Meadow Song", "meadow.webm", kMobilePage, "", ""},
      {"-17444552", 3, "The River Bend", "river.webm", kMobilePage, "", ""},
      {"-17444552", 4, "Harbour ?? Nights", "harbour.mp4", kMobilePage, "", ""},
      // Source 4.
      {"-10865353", 1, "Lighthouse", "lighthouse.mp4", kMobilePage, "", ""},
      {"-10865353", 2, "Blue Meadow", "meadow.webm", kDesktopVideoPath, "b1e3ad", "5"},
      {"-10865353", 3, "Old Harbour", "harbour.mp4", kMobilePage, "", ""},
      // Source 5: answer order differs from name order, with mixed letter case.
      {"-35724760", 1, "Zebra Crossing", "river.webm", kMobilePage, "", ""},
      {"-35724760", 2, "apple orchard", "meadow.webm", kMobilePage, "", ""},
      {"-35724760", 3, "Mango Summer", "harbour.mp4", kMobilePage, "", ""},
      {"-35724760", 4, "\xC3\x89vasion", "lighthouse.mp4", kMobilePage, "", ""},
  };
  // Source 6: a 300-entry album (the list keeps 254). Identifiers repeat 1..9.
  const char* samples[] = {"river.webm", "harbour.mp4", "meadow.webm", "lighthouse.mp4"};
  // (i - 1) % 9 + 1 cycles ids through 1 to 9, so i = 10 gets id 1 again, and FindDemoVideo always
  // returns the earliest entry for a repeated id. The sample index is that cycle taken mod 4: i =
  // 6 gives 5 % 4 = 1, which is harbour.mp4.
  for (int i = 1; i <= 300; ++i) {
    char title[32];
    // Zero padding to three digits gives titles like "Archive Reel 007", so they sort in number
    // order.
    std::snprintf(title, sizeof title, "Archive Reel %03d", i);
    v.push_back({"-10320864", (i - 1) % 9 + 1, title, samples[(i - 1) % 9 % 4], kMobilePage, "", ""});
  }
  return v;
}

// Maps a desktop file name back to its video. For the video path the name is the vtag alone; for
// thumbnails it is vtag then vkid, so "c0ffee" + "789" gives "c0ffee789". The first match in table
// order wins.
const DemoVideo* FindByDesktopFile(VideoFileSource source, const std::string& key) {
  for (const auto& v : DemoVideos()) {
    if (v.source != source) continue;
    if ((source == kDesktopVideoPath && v.vtag == key) ||
        (source == kDesktopThumbnails && v.vtag + v.vkid == key))
      return &v;
  }
  return nullptr;
}

// Walks the form body pair by pair and returns the raw, not URL-decoded, value of the first pair
// that starts with key followed by "=". A missing key gives an empty string. Because the test is
// on the start of the pair, "oid" does not match "xoid=1".
std::string FormValue(const std::string& body, const std::string& key) {
  size_t pos = 0;
  // Using <= lets a body ending in "&" check one last, empty pair before stopping.
  while (pos <= body.size()) {
    size_t amp = body.find('&', pos);
    std::string pair = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return "";
}

// Only kMobilePage videos play their file directly. Every other source shows just the preview and
// a note.
std::string MobilePage(const SiteConfig& s, const DemoVideo& v) {
  std::string player =
      "<div class=\"img\"><img src=\"" + PreviewImageAddress(s, v) + "\" alt=\"\" width=\"320\"/></div>";
  if (v.source == kMobilePage)
    player += "<video controls preload=\"none\"><source src=\"" + VideoFileAddress(s, v) + "\" type=\"" +
              MediaLibrary::ContentTypeOf(v.sample) + "\"></video>";
  else
    player += "<p class=\"note\">This video plays on the full version of the site.</p>";
  // The title goes in unescaped, so its entities render as characters.
  return HtmlPage(v.title, "<div class=\"video_page\">" + player + "<h1>" + v.title + "</h1></div>",
                  "body{font-family:sans-serif}");
}

// The desktop page keeps its player settings as JSON inside a script string,
// hence the backslashes before every quote.
std::string DesktopPage(const DemoVideo& v) {
  // Group "-27153864", id 4 gives playerParams = "{\"oid\":\"-27153864\",\"vid\":\"4\"" in the
  // script, before vkid, vtag and hd are appended.
  std::string vars = "var playerParams = \"{\\\"oid\\\":\\\"" + v.group + "\\\",\\\"vid\\\":\\\"" +
                     std::to_string(v.id) + "\\\"";
  // vkid and vtag are added only when vtag is set, which the table does for both desktop sources.
  if (!v.vtag.empty()) vars += ",\\\"vkid\\\":\\\"" + v.vkid + "\\\",\\\"vtag\\\":\\\"" + v.vtag + "\\\"";
  vars += ",\\\"hd\\\":0}\";";
  return HtmlPage(v.title, "<div id=\"video_player\"></div><h1>" + v.title +
                               "</h1><script type=\"text/javascript\">" + vars + "</script>");
}

// m[1] holds the signed group and m[2] the id digits. from_chars fails on an id outside int range,
// so the result is nullptr and the handler answers 404.
const DemoVideo* VideoOf(const std::smatch& m) {
  int id = 0;
  std::string digits = m[2].str();
  if (std::from_chars(digits.data(), digits.data() + digits.size(), id).ec != std::errc()) return nullptr;
  return FindDemoVideo(m[1].str(), id);
}

}  // namespace

// Built once and never changed, so pointers into it stay valid for the life of the program.
const std::vector<DemoVideo>& DemoVideos() {
  static const std::vector<DemoVideo> videos = MakeVideos();
  return videos;
}

// Linear search in table order; the first entry with both the group and the id wins.
const DemoVideo* FindDemoVideo(const std::string& group, int id) {
  for (const auto& v : DemoVideos())
    if (v.group == group && v.id == id) return &v;
  return nullptr;
}

std::string MobilePageAddress(const SiteConfig& s, const DemoVideo& v) {
  // Group "-27153864", id 1 gives the mobile base + "/video-27153864_1", which the
  // "/video(-?\d+)_(\d+)" routes parse back into group and id.
  return s.VideoNetworkMobileURL + "/video" + v.group + "_" + std::to_string(v.id);
}

std::string DesktopPageAddress(const SiteConfig& s, const DemoVideo& v) {
  return s.VideoNetworkURL + "/video" + v.group + "_" + std::to_string(v.id);
}

std::string PreviewImageAddress(const SiteConfig& s, const DemoVideo& v) {
  // Each source keeps its previews in its own folder. The image route accepts all four folders, so
  // every preview resolves to its sample's stem + ".jpg".
  const char* folder = v.source == kMobilePage          ? "/images/"
                       : v.source == kDesktopVideoPath  ? "/u1/video/"
                       : v.source == kDesktopThumbnails ? "/u2/thumbnails/"
                                                        : "/stills/";
  return s.VideoNetworkURL + folder + Stem(v.sample) + ".jpg";
}

std::string VideoFileAddress(const SiteConfig& s, const DemoVideo& v) {
  // Each address shape has a matching route in AddVideoNetworkSite: /media/<sample>,
  // /u1/videos/<vtag>.360.mp4 and /u2/video/<vtag><vkid>.vk.flv. kNone videos have no file.
  switch (v.source) {
    case kMobilePage:
      return s.VideoNetworkURL + "/media/" + v.sample;
    case kDesktopVideoPath:
      return s.VideoNetworkURL + "/u1/videos/" + v.vtag + ".360.mp4";
    case kDesktopThumbnails:
      return s.VideoNetworkURL + "/u2/video/" + v.vtag + v.vkid + ".vk.flv";
    case kNone:
      return "";
  }
  // Reached only for a value outside the enum's named sources.
  return "";
}

// One entry per video: [group,id,'image','title','duration',seconds,...].
std::string AlbumAnswer(const SiteConfig& s, const std::string& group) {
  std::string list;
  int count = 0;
  for (const auto& v : DemoVideos()) {
    if (v.group != group) continue;
    // count++ adds a comma only before the second and later entries, and it ends up as the number
    // of entries listed.
    if (count++) list += ",";
    // The title is placed inside single quotes unescaped. The duration fields are fixed at "0:04"
    // and 4 for every video.
    list += "[" + v.group + "," + std::to_string(v.id) + ",'" + PreviewImageAddress(s, v) + "','" + v.title +
            "','0:04',4,1,0,'',0]";
  }
  // A prefix of fields split by "<!>" followed by JSON whose count matches the list. An unknown
  // group gives an empty list with count 0.
  return "<!--26<!>al_video.js,al_video.css<!>0<!>7031<!>0<!>{\"all\":{\"silent\":1,\"list\":[" + list +
         "],\"count\":" + std::to_string(count) + "}}";
}

void AddVideoNetworkSite(SiteRouter& router, DemoContext& c) {
  const SiteConfig& s = c.sites;
  router.Post(s.VideoNetworkURL, "/al_video\\.php",
              [&s](const httplib::Request& req, httplib::Response& res, auto&) {
                // Only the "load_videos_silent" action is served. Any other act, or none, gets an
                // error text in an ordinary response.
                if (FormValue(req.body, "act") != "load_videos_silent") {
                  res.set_content("<!--26<!>al_video.js<!>0<!>7031<!>8<!>Unknown action", kHtml);
                  return;
                }
                // The oid value is used exactly as sent, so it must equal a group string, minus
                // sign included.
                res.set_content(AlbumAnswer(s, FormValue(req.body, "oid")), kHtml);
              });
  // Mobile and desktop hosts use the same path pattern and differ only in the page they build.
  router.Get(s.VideoNetworkMobileURL, "/video(-?\\d+)_(\\d+)",
             [&s](auto& req, auto& res, const std::smatch& m) {
               const DemoVideo* v = VideoOf(m);
               if (!v) return NotFound(req, res);
               res.set_content(MobilePage(s, *v), kHtml);
             });
  router.Get(s.VideoNetworkURL, "/video(-?\\d+)_(\\d+)", [](auto& req, auto& res, const std::smatch& m) {
    const DemoVideo* v = VideoOf(m);
    if (!v) return NotFound(req, res);
    res.set_content(DesktopPage(*v), kHtml);
  });
  // Only lower-case names ending in .webm or .mp4 reach the media library.
  router.Get(s.VideoNetworkURL, "/media/([a-z]+\\.(?:webm|mp4))",
             [&c](auto& req, auto& res, const std::smatch& m) { c.media.Serve(m[1].str(), req, res); });
  // Every folder serves the same image for a given stem, so a preview resolves whichever source's
  // folder it names.
  router.Get(
      s.VideoNetworkURL, "/(?:images|u1/video|u2/thumbnails|stills)/([a-z]+)\\.jpg",
      [&c](auto& req, auto& res, const std::smatch& m) { c.media.Serve(m[1].str() + ".jpg", req, res); });
  // The \w+ part is the vtag, which FindByDesktopFile maps back to a sample. An unknown tag gets a
  // 404.
  router.Get(s.VideoNetworkURL, "/u1/videos/(\\w+)\\.360\\.mp4",
             [&c](auto& req, auto& res, const std::smatch& m) {
               const DemoVideo* v = FindByDesktopFile(kDesktopVideoPath, m[1].str());
               if (!v) return NotFound(req, res);
               c.media.Serve(v->sample, req, res);
             });
  // Here the name is vtag and vkid run together, and it is compared as one whole string.
  router.Get(s.VideoNetworkURL, "/u2/video/(\\w+)\\.vk\\.flv",
             [&c](auto& req, auto& res, const std::smatch& m) {
               const DemoVideo* v = FindByDesktopFile(kDesktopThumbnails, m[1].str());
               if (!v) return NotFound(req, res);
               c.media.Serve(v->sample, req, res);
             });
}

}  // namespace flickvane::demo
