// Packed pages as real file hosts serve them: the player set-up packed by the
// common packer, after other scripts that call eval too. The packer is read
// here; only what it does not recognise goes to the script engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/sites.h"
#include "series/file_host_resolvers.h"
#include "support/table_pages.h"

namespace flickvane {
namespace {

using testing::FixedRunner;
using testing::TablePages;

// The engine must stay out of a script the resolver reads itself.
class EngineMustNotRun : public ScriptRunner {
 public:
  // Any call records a failure showing the script's first 60 bytes. ADD_FAILURE lets the test go
  // on, so the address and request checks still run.
  std::string RunPackedScript(const std::string& script) override {
    ADD_FAILURE() << "the script engine ran " << script.substr(0, 60);
    return "";
  }
};

// var player=jwplayer("vplayer");player.setup({image:"http://fh.example/i/03/00131/q8k2m1x7v0aa_xt.jpg",
// tracks:[{file:"http://fh.example/srt/q8k2m1x7v0aa_eng.vtt",label:"English",kind:"captions"}],
// sources:[{file:"http://s12.fh.example/i/03/00131/q8k2m1x7v0aa/video.mp4?st=Xy7&amp;e=1718000000",
// label:"480p"}],width:"100%",height:"100%",primary:"html5"});
// packed in base 62, and in the high-ASCII form with \xNN escapes.
const std::string kPackedSetup62 =
    R"js(eval(function(p,a,c,k,e,d){e=function(c){return(c<a?'':e(parseInt(c/a)))+((c=c%a)>35?String.fromCharCode(c+29):c.toString(36))};if(!''.replace(/^/,String)){while(c--){d[e(c)]=k[c]||e(c)}k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p}('9 3=a("b");3.c({d:"0://1.2/i/4/5/f.g",h:[{6:"0://1.2/j/k.l",7:"m",n:"o"}],p:[{6:"0://q.1.2/i/4/5/r/s.t?u=v&w;e=x",7:"y"}],z:"8%",A:"8%",B:"C"});',39,39,'http|fh|example|player|03|00131|file|label|100|var|jwplayer|vplayer|setup|image||q8k2m1x7v0aa_xt|jpg|tracks||srt|q8k2m1x7v0aa_eng|vtt|English|kind|captions|sources|s12|q8k2m1x7v0aa|video|mp4|st|Xy7|amp|1718000000|480p|width|height|primary|html5'.split('|'),0,{})))js";
// The same set-up as kPackedSetup62, with codes made of bytes from 161 up, written as \xNN escapes
// inside the literal.
const std::string kPackedSetup95 =
    R"js(eval(function(p,a,c,k,e,d){e=function(c){return(c<a?'':e(c/a))+String.fromCharCode(c%a+161)};if(!''.replace(/^/,String)){while(c--){d[e(c)]=k[c]||e(c)}k=[function(e){return d[e]}];e=function(){return'[\xa1-\xff]+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp(e(c),'g'),k[c])}}return p}('\xaa \xa4=\xab("\xac");\xa4.\xad({\xae:"\xa1://\xa2.\xa3/i/\xa5/\xa6/\xaf.\xb0",\xb1:[{\xa7:"\xa1://\xa2.\xa3/\xb2/\xb3.\xb4",\xa8:"\xb5",\xb6:"\xb7"}],\xb8:[{\xa7:"\xa1://\xb9.\xa2.\xa3/i/\xa5/\xa6/\xba/\xbb.\xbc?\xbd=\xbe&\xbf;e=\xc0",\xa8:"\xc1"}],\xc2:"\xa9%",\xc3:"\xa9%",\xc4:"\xc5"});',37,37,'http|fh|example|player|03|00131|file|label|100|var|jwplayer|vplayer|setup|image|q8k2m1x7v0aa_xt|jpg|tracks|srt|q8k2m1x7v0aa_eng|vtt|English|kind|captions|sources|s12|q8k2m1x7v0aa|video|mp4|st|Xy7|amp|1718000000|480p|width|height|primary|html5'.split('|'),0,{})))js";
// The set-up's source address with its &amp; given back as &. By contrast, the count_not_matching
// fallback row below returns the engine's &amp; untouched.
const std::string kSetupVideo = "http://s12.fh.example/i/03/00131/q8k2m1x7v0aa/video.mp4?st=Xy7&e=1718000000";
// var s1=new SWFObject('http://fh.example/player/player.swf','player','640','360','9');
// s1.addVariable('file','http://fh.example/d/q8k2/video.flv?h=1&amp;t=2');s1.write('flvplayer');
// packed with c.toString(a) codes.
const std::string kPackedSwfObject =
    R"js(eval(function(p,a,c,k,e,d){e=function(c){return c.toString(36)};if(!''.replace(/^/,String)){while(c--){d[c.toString(a)]=k[c]||c.toString(a)}k=[function(e){return d[e]}];e=function(){return'\\w+'};c=1};while(c--){if(k[c]){p=p.replace(new RegExp('\\b'+e(c)+'\\b','g'),k[c])}}return p}('7 0=8 a(\'4://5.6/3/3.b\',\'3\',\'c\',\'e\',\'9\');0.f(\'g\',\'4://5.6/d/i/j.k?h=1&l;m=2\');0.n(\'o\');',25,25,'s1|||player|http|fh|example|var|new||SWFObject|swf|640||360|addVariable|file||q8k2|video|flv|amp|t|write|flvplayer'.split('|'),0,{})))js";

// A host's watch page: a form whose handler calls eval, an analytics snippet
// that calls eval, then the packed player.
std::string WatchPage(const std::string& packed) {
  // Two evals come before the packer: one in the form's onsubmit attribute and one in an analytics
  // script. So taking the first eval would hand over the wrong script. The packed script ends at a
  // line break before its closing tag.
  return "<html><head><title>Watch q8k2m1x7v0aa</title></head><body>\n"
         "<form name=\"F1\" method=\"POST\" onsubmit=\"return eval(checkForm(this))\">"
         "<input type=\"hidden\" name=\"op\" value=\"download2\"></form>\n"
         "<script type=\"text/javascript\">var _gaq=_gaq||[];eval(function(){_gaq.push(['_trackPageview']);"
         "return 1}());</script>\n<div id=\"vplayer\"></div>\n<script type='text/javascript'>" +
         packed + "\n</script>\n</body></html>";
}

// Demo site configuration for port 8750, the port every address in these tests uses.
const SiteConfig kSites = DemoSitesForPort(8750);
// kPage is read with GET and kForm with POST, as the keys given to TablePages show; both answer
// with the row's page.
const std::string kPage = "http://packedpage.localhost:8750/q8k2m1x7v0aa";
const std::string kForm = "http://packedform1.localhost:8750/q8k2m1x7v0aa";

struct PackedRow {
  const char* name;
  std::string address;
  std::string answer;  // the page, or the form post's answer
  std::string expected;
};
void PrintTo(const PackedRow& row, std::ostream* os) { *os << row.name; }

class PackedResolutionTest : public ::testing::TestWithParam<PackedRow> {};

// Each row must resolve with exactly one request and never call the engine. It must also log the
// trace line saying the common packer was unpacked without it.
TEST_P(PackedResolutionTest, ResolvesWithoutTheScriptEngine) {
  const PackedRow& row = GetParam();
  TablePages fetcher;
  fetcher.pages = {{"GET " + kPage, row.answer}, {"POST " + kForm, row.answer}};
  EngineMustNotRun engine;
  std::vector<std::string> trace;
  EXPECT_EQ(
      ResolveMirror(row.address, fetcher, engine, kSites, [&](const std::string& l) { trace.push_back(l); }),
      row.expected);
  EXPECT_EQ(fetcher.requests.size(), 1u);
  EXPECT_NE(std::find(trace.begin(), trace.end(),
                      "packed script: the common packer, unpacked without the script engine"),
            trace.end())
      << ::testing::PrintToString(trace);
}

// exact_markers_first_references_resolved uses the packer whose codes come from c.toString(a). Its
// expected address is the file variable, not the player.swf address named earlier in the script.
// form_host_answer runs the same page through the form host's POST.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackedResolutionTest,
    ::testing::Values(PackedRow{"packer_after_a_form_handler_and_analytics", kPage, WatchPage(kPackedSetup62),
                                kSetupVideo},
                      PackedRow{"high_ascii_packer", kPage, WatchPage(kPackedSetup95), kSetupVideo},
                      PackedRow{"exact_markers_first_references_resolved", kPage, WatchPage(kPackedSwfObject),
                                "http://fh.example/d/q8k2/video.flv?h=1&t=2"},
                      PackedRow{"form_host_answer", kForm, WatchPage(kPackedSwfObject),
                                "http://fh.example/d/q8k2/video.flv?h=1&t=2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FallbackRow {
  const char* name;
  std::string page;
  std::string script;  // what the engine is given
  std::string engineOutput;
  std::string expected;
};
void PrintTo(const FallbackRow& row, std::ostream* os) { *os << row.name; }

class PackedFallbackTest : public ::testing::TestWithParam<FallbackRow> {};

// FixedRunner answers every script with output and records what it was given. The engine must be
// given exactly one script, and the expected address comes from the engine's output.
TEST_P(PackedFallbackTest, RunsWhatItDoesNotRecogniseInTheEngine) {
  const FallbackRow& row = GetParam();
  TablePages fetcher;
  fetcher.pages = {{"GET " + kPage, row.page}};
  FixedRunner engine;
  engine.output = row.engineOutput;
  EXPECT_EQ(ResolveMirror(kPage, fetcher, engine, kSites), row.expected);
  EXPECT_EQ(engine.scripts, std::vector<std::string>{row.script});
}

// Replaces the first occurrence of from; the text must contain it.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// The packer cut in the middle, so its call is never closed.
const std::string kTruncated = kPackedSetup62.substr(0, kPackedSetup62.size() / 2);
// Count 40 against 39 words, a mismatch the unpacker refuses.
const std::string kWrongCount = Replaced(kPackedSetup62, "',39,39,'", "',39,40,'");
// An eval whose argument is not the packer's function, so no packer head is on the page.
const std::string kOtherPacker = "eval(String.fromCharCode(102,105,108,101))";

// The engine's script runs from the chosen eval to the script's closing tag, including the line
// break WatchPage puts before it. With no packer head, the first eval is chosen, here the one in
// the form's onsubmit. So the script spans the rest of the form and the analytics code up to the
// first closing tag. An empty engine output gives an empty address.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackedFallbackTest,
    ::testing::Values(
        // The engine gets the packer's script, not the form handler's.
        FallbackRow{"truncated_packer", WatchPage(kTruncated), kTruncated + "\n",
                    "player.setup({file:\"http://fh.example/v.mp4\"})", "http://fh.example/v.mp4"},
        FallbackRow{"count_not_matching", WatchPage(kWrongCount), kWrongCount + "\n",
                    "s1.addVariable('file','http://fh.example/v.flv?a=1&amp;b=2');",
                    "http://fh.example/v.flv?a=1&amp;b=2"},
        // Without a packer on the page, the first eval as always.
        FallbackRow{"no_packer_first_eval", WatchPage(kOtherPacker),
                    "eval(checkForm(this))\"><input type=\"hidden\" name=\"op\" value=\"download2\"></form>\n"
                    "<script type=\"text/javascript\">var "
                    "_gaq=_gaq||[];eval(function(){_gaq.push(['_trackPageview']);"
                    "return 1}());",
                    "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
