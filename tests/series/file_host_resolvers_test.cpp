/*
 * Tests ResolveMirror, which picks a host profile from the site config by a match word in the
 * address. It then follows that profile's requests and parsing to a direct media address, or
 * returns an empty string. TablePages answers requests from canned pages and records each request,
 * adding the form body for a POST. FixedRunner returns one canned output for any script and
 * records the scripts it is given. Each row checks the result, the exact requests in order and the
 * scripts run. Further tests cover EmbedFileId, the order of the profile table, the filter words
 * and ProfileForAddress.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "net/sites.h"
#include "series/file_host_resolvers.h"
#include "support/table_pages.h"

namespace flickvane {
namespace {

using testing::FixedRunner;
using testing::TablePages;

struct ResolveRow;
void PrintTo(const ResolveRow& row, std::ostream* os);

// In each row, pages maps a method and address to an answer, and scriptOutput is what the runner
// returns. The expected field is empty when no result is wanted. The requests and scripts fields
// list what must be recorded, in order.
struct ResolveRow {
  const char* name;
  std::string address;
  std::map<std::string, std::string> pages;
  std::string scriptOutput;
  std::string expected;
  std::vector<std::string> requests;
  std::vector<std::string> scripts;
};

void PrintTo(const ResolveRow& row, std::ostream* os) { *os << row.name; }

// Built for port 8750, so the match words fit the *.localhost:8750 addresses in the rows.
const SiteConfig kSites = DemoSitesForPort(8750);

class ResolveMirrorTest : public ::testing::TestWithParam<ResolveRow> {};

TEST_P(ResolveMirrorTest, FollowsTheProfilesRoad) {
  const ResolveRow& row = GetParam();
  TablePages fetcher;
  fetcher.pages = row.pages;
  FixedRunner runner;
  runner.output = row.scriptOutput;
  // All three checks run for every row, so a correct result reached by extra or missing requests
  // still fails.
  EXPECT_EQ(ResolveMirror(row.address, fetcher, runner, kSites), row.expected);
  EXPECT_EQ(fetcher.requests, row.requests);
  EXPECT_EQ(runner.scripts, row.scripts);
}

// The domain, file and filekey values here feed the API request. The domain is followed by
// /api/player.api.php with pass, user and codes set to "undefined", then file=abc and key=k1.2.
const char* kFlashvarsPage =
    "<html><script>var flashvars = {};\nflashvars.domain=\"http://api.example\";\n"
    "flashvars.file=\"abc\";\nflashvars.filekey=\"k1.2\";\n</script></html>";

// Traces from the rows follow. An address holding two match words goes to PlayerApi2, which comes
// earlier in the table than FreeForm1. A player page without a closing script tag still leads to
// an API request, but with empty values and a relative path. An embed address posts to the host
// plus its id. The id stops at the first "&", and the referer is the full address. SlowForm posts
// download2 with an empty referer. Results have surrounding spaces, CR, LF and tabs trimmed, and
// "&amp;" and "\/" unescaped. A sources list wins over an earlier tracks file. Only an address
// starting with http or https, in any case, is a result.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResolveMirrorTest,
    ::testing::Values(
        ResolveRow{"no_profile_no_request", "http://elsewhere.example/abc", {}, "", "", {}, {}},
        ResolveRow{"player_interface",
                   "http://playerapi3.localhost:8750/video/abc",
                   {{"GET http://playerapi3.localhost:8750/video/abc", kFlashvarsPage},
                    {"GET http://api.example/api/player.api.php?pass=undefined&user=undefined&codes=undefined&"
                     "file=abc&key=k1.2",
                     "url=http://cdn.example/v.flv&title=x"}},
                   "",
                   "http://cdn.example/v.flv",
                   {"GET http://playerapi3.localhost:8750/video/abc",
                    "GET http://api.example/api/player.api.php?pass=undefined&user=undefined&codes=undefined&"
                    "file=abc&key=k1.2"},
                   {}},
        ResolveRow{"player_interface_flashvars_without_script_end",
                   "http://playerapi1.localhost:8750/v",
                   {{"GET http://playerapi1.localhost:8750/v", "flashvars.domain=\"http://api.example\";"}},
                   "",
                   "",
                   {"GET http://playerapi1.localhost:8750/v",
                    "GET /api/player.api.php?pass=undefined&user=undefined&codes=undefined&file=&key="},
                   {}},
        ResolveRow{"two_match_words_earlier_profile_wins",
                   "http://freeform1.localhost:8750/x?from=playerapi2.localhost:8750",
                   {},
                   "",
                   "",
                   {"GET http://freeform1.localhost:8750/x?from=playerapi2.localhost:8750",
                    "GET /api/player.api.php?pass=undefined&user=undefined&codes=undefined&file=&key="},
                   {}},
        ResolveRow{"free_form_plain_address_id_to_first_amp",
                   "http://freeform2.localhost:8750/demo01/name.html&ref=1",
                   {{"POST http://freeform2.localhost:8750/demo01/name.html&ref=1",
                     "<script>jwplayer('p').setup({ file: \"http://cdn.example/a.mp4\", image: \"\"});</script>"}},
                   "",
                   "http://cdn.example/a.mp4",
                   {"POST http://freeform2.localhost:8750/demo01/name.html&ref=1 op=download1&usr_login=&"
                    "id=demo01/name.html&method_free=Free+Download&referer=http://freeform2.localhost:8750/"
                    "demo01/name.html&ref=1"},
                   {}},
        ResolveRow{"free_form_embed_address",
                   "http://freeform3.localhost:8750/embed-demo02-640x360.html",
                   {{"POST http://freeform3.localhost:8750/demo02", "file: \" http://cdn.example/b.webm \","}},
                   "",
                   "http://cdn.example/b.webm",
                   {"POST http://freeform3.localhost:8750/demo02 op=download1&usr_login=&id=demo02&"
                    "method_free=Free+Download&referer=http://freeform3.localhost:8750/demo02"},
                   {}},
        ResolveRow{"free_form_ignores_maintenance_notice",
                   "http://freeform1.localhost:8750/demo01",
                   {{"POST http://freeform1.localhost:8750/demo01",
                     "This server is in maintenance mode, please try again later file: \"http://c/x.mp4\","}},
                   "",
                   "http://c/x.mp4",
                   {"POST http://freeform1.localhost:8750/demo01 op=download1&usr_login=&id=demo01&"
                    "method_free=Free+Download&referer=http://freeform1.localhost:8750/demo01"},
                   {}},
        ResolveRow{"free_form_marker_without_end",
                   "http://freeform1.localhost:8750/demo01",
                   {{"POST http://freeform1.localhost:8750/demo01", "file: \"http://c/x.mp4"}},
                   "",
                   "",
                   {"POST http://freeform1.localhost:8750/demo01 op=download1&usr_login=&id=demo01&"
                    "method_free=Free+Download&referer=http://freeform1.localhost:8750/demo01"},
                   {}},
        // Hosts that write their player set-up in another shape than the markers'.
        ResolveRow{"free_form_sources_list_after_a_track",
                   "http://freeform1.localhost:8750/demo01",
                   {{"POST http://freeform1.localhost:8750/demo01",
                     "<script>jwplayer('p').setup({tracks:[{file:\"http://c/en.vtt\"}],sources:[{file:\"http://c/"
                     "x.m3u8?a=1&amp;b=2\"}]});</script>"}},
                   "",
                   "http://c/x.m3u8?a=1&b=2",
                   {"POST http://freeform1.localhost:8750/demo01 op=download1&usr_login=&id=demo01&"
                    "method_free=Free+Download&referer=http://freeform1.localhost:8750/demo01"},
                   {}},
        ResolveRow{"slow_form_json_setup",
                   "http://slowform.localhost:8750/demo01/clip.avi.html",
                   {{"POST http://slowform.localhost:8750/demo01/clip.avi.html",
                     "var setup = {\"file\":\"http:\\/\\/c\\/s.webm\",\"image\":\"http:\\/\\/c\\/s.jpg\"};"}},
                   "",
                   "http://c/s.webm",
                   {"POST http://slowform.localhost:8750/demo01/clip.avi.html op=download2&usr_login=&id=demo01&"
                    "method_free=Slow+access&referer="},
                   {}},
        ResolveRow{"packed_form_runs_the_script",
                   "http://packedform1.localhost:8750/demo03",
                   {{"POST http://packedform1.localhost:8750/demo03",
                     "<div><script type='text/javascript'>eval(function(p,a,c,k,e,d){}('0',1,1,'x'.split('|')))"
                     "</script></div>"}},
                   "<p>s1.addVariable('file','http://c/p.mp4');s1.write('f');</p>",
                   "http://c/p.mp4",
                   {"POST http://packedform1.localhost:8750/demo03 op=download1&usr_login=&id=demo03&"
                    "method_free=Continue+to+Video&referer=http://packedform1.localhost:8750/demo03"},
                   {"eval(function(p,a,c,k,e,d){}('0',1,1,'x'.split('|')))"}},
        ResolveRow{"packed_form_maintenance_runs_nothing",
                   "http://packedform1.localhost:8750/embed-demo03-1x1.html",
                   {{"POST http://packedform1.localhost:8750/demo03",
                     "<b>This server is in maintenance mode, please try again later</b><script>eval(1)</script>"}},
                   "<p>file','http://c/p.mp4');</p>",
                   "",
                   {"POST http://packedform1.localhost:8750/demo03 op=download1&usr_login=&id=demo03&"
                    "method_free=Continue+to+Video&referer=http://packedform1.localhost:8750/demo03"},
                   {}},
        ResolveRow{"packed_form_with_player_table",
                   "http://packedform2.localhost:8750/demo04",
                   {{"POST http://packedform2.localhost:8750/demo04",
                     "<script>eval(decoy)</script><table id=\"player_code\"><tr><td><script>eval(real)"
                     "</script></td></tr></table>"}},
                   "<p>jwplayer('x').setup({file:'http://c/q.mp4',width:1});</p>",
                   "http://c/q.mp4",
                   {"POST http://packedform2.localhost:8750/demo04 op=download1&usr_login=&id=demo04&"
                    "method_free=Free+Download&referer=http://packedform2.localhost:8750/demo04"},
                   {"eval(real)"}},
        ResolveRow{"slow_form_first_path_segment",
                   "http://slowform.localhost:8750/demo01/clip.avi.html",
                   {{"POST http://slowform.localhost:8750/demo01/clip.avi.html",
                     "s1.addVariable('file','http://c/s.mp4')"}},
                   "",
                   "http://c/s.mp4",
                   {"POST http://slowform.localhost:8750/demo01/clip.avi.html op=download2&usr_login=&id=demo01&"
                    "method_free=Slow+access&referer="},
                   {}},
        ResolveRow{"packed_page",
                   "http://packedpage.localhost:8750/demo02",
                   {{"GET http://packedpage.localhost:8750/demo02", "<script>eval(x)</script>"}},
                   "<p>a.addVariable('file','http://c/pp.webm');</p>",
                   "http://c/pp.webm",
                   {"GET http://packedpage.localhost:8750/demo02"},
                   {"eval(x)"}},
        ResolveRow{"packed_page_without_script",
                   "http://packedpage.localhost:8750/demo02",
                   {{"GET http://packedpage.localhost:8750/demo02", "<p>gone</p>"}},
                   "",
                   "",
                   {"GET http://packedpage.localhost:8750/demo02"},
                   {"eval("}},
        ResolveRow{"config_chain",
                   "http://configchain.localhost:8750/watch/demo01",
                   {{"GET http://configchain.localhost:8750/watch/demo01",
                     "<div id=\"player_container\"><iframe src=\"http://c/frame\"></iframe></div>"},
                    {"GET http://c/frame", "<span class=\"auto-style6\"><a href=\"http://c/player\" class=\"b\">"},
                    {"GET http://c/player", "<embed src=\"http://c/player.swf?config=http://c/cfg.xml\">"},
                    {"GET http://c/cfg.xml", "<config><file> http://c/cc.mp4 </file></config>"}},
                   "",
                   "http://c/cc.mp4",
                   {"GET http://configchain.localhost:8750/watch/demo01", "GET http://c/frame",
                    "GET http://c/player", "GET http://c/cfg.xml"},
                   {}},
        // A host can answer anything: only an http or https address is a result.
        ResolveRow{"player_interface_script_address_is_no_result",
                   "http://playerapi3.localhost:8750/video/abc",
                   {{"GET http://playerapi3.localhost:8750/video/abc", kFlashvarsPage},
                    {"GET http://api.example/api/player.api.php?pass=undefined&user=undefined&codes=undefined&"
                     "file=abc&key=k1.2",
                     "url=javascript:alert(document.cookie)&x=1"}},
                   "",
                   "",
                   {"GET http://playerapi3.localhost:8750/video/abc",
                    "GET http://api.example/api/player.api.php?pass=undefined&user=undefined&codes=undefined&"
                    "file=abc&key=k1.2"},
                   {}},
        ResolveRow{"packed_page_file_address_is_no_result",
                   "http://packedpage.localhost:8750/demo02",
                   {{"GET http://packedpage.localhost:8750/demo02", "<script>eval(x)</script>"}},
                   "<p>a.addVariable('file','file:///etc/passwd');</p>",
                   "",
                   {"GET http://packedpage.localhost:8750/demo02"},
                   {"eval(x)"}},
        ResolveRow{"config_chain_result_trimmed_of_line_breaks",
                   "http://configchain.localhost:8750/watch/demo01",
                   {{"GET http://configchain.localhost:8750/watch/demo01",
                     "<div id=\"player_container\"><iframe src=\"http://c/frame\"></iframe></div>"},
                    {"GET http://c/frame", "<span class=\"auto-style6\"><a href=\"http://c/player\" class=\"b\">"},
                    {"GET http://c/player", "<embed src=\"http://c/player.swf?config=http://c/cfg.xml\">"},
                    {"GET http://c/cfg.xml", "<config><file>\r\n\tHTTPS://c/cc.mp4 \r\n</file></config>"}},
                   "",
                   "HTTPS://c/cc.mp4",
                   {"GET http://configchain.localhost:8750/watch/demo01", "GET http://c/frame",
                    "GET http://c/player", "GET http://c/cfg.xml"},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here id is the expected result for the address, and it is empty when the address has no "embed-"
// part.
struct EmbedRow {
  const char* name;
  std::string address;
  std::string id;
};

class EmbedFileIdTest : public ::testing::TestWithParam<EmbedRow> {};

TEST_P(EmbedFileIdTest, TakesTheIdAfterEmbed) { EXPECT_EQ(EmbedFileId(GetParam().address), GetParam().id); }

// The id runs from after "embed-" to the next "-", ".html", "?" or the end. For example,
// embed-x7k2p9q1-640x360.html gives x7k2p9q1.
INSTANTIATE_TEST_SUITE_P(Rows, EmbedFileIdTest,
                         ::testing::Values(EmbedRow{"with_size", "http://h/embed-x7k2p9q1-640x360.html", "x7k2p9q1"},
                                           EmbedRow{"without_size", "http://h/embed-x7k2p9q1.html", "x7k2p9q1"},
                                           EmbedRow{"bare", "http://h/embed-x7k2p9q1", "x7k2p9q1"},
                                           EmbedRow{"query_ends_it", "http://h/embed-ab?x=1", "ab"},
                                           EmbedRow{"no_embed", "http://h/x7k2p9q1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the first 13 entries of the table are checked, against the names in this order.
TEST(HostProfilesTest, TableOrderAndPackedForm2OutOfTheFilterWords) {
  const std::vector<std::string> names = {"PlayerApi1", "PlayerApi2", "PlayerApi3", "PlayerApi4", "PlayerApi5",
                                          "PackedForm1", "PackedForm2", "FreeForm1",  "FreeForm2",  "FreeForm3",
                                          "SlowForm",    "PackedPage",  "ConfigChain"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(kHostProfiles[i].name, names[i]);
  // No active filter word may contain "packedform2".
  for (const auto& word : ActiveMirrorFilterWords(kSites)) EXPECT_EQ(word.find("packedform2"), std::string::npos);
}

// With PlayerApi1's match word emptied, an address for playerapi2 goes to PlayerApi2 instead of to
// PlayerApi1. An address with no match word gives a null profile.
TEST(HostProfilesTest, EmptyMatchWordNeverMatches) {
  SiteConfig sites = kSites;
  sites.PlayerApi1.MatchWord = "";
  EXPECT_STREQ(ProfileForAddress(sites, "http://playerapi2.localhost:8750/v")->name, "PlayerApi2");
  EXPECT_EQ(ProfileForAddress(sites, "http://unknown.example/"), nullptr);
}

}  // namespace
}  // namespace flickvane
