/*
 * Builds two kinds of watch-page body for the demo file hosts. One puts a jwplayer set-up, packed
 * by PackScriptWith, after a report form and an analytics snippet that also call eval. The other
 * spells its script out as character codes handed to eval.
 */
#include "demo/packed_host_pages.h"

#include "demo/packer.h"

namespace flickvane::demo {

std::string RealWorldPackedBody(const std::string& root, const std::string& id, const std::string& clip,
                                unsigned base) {
  std::string query = kRealWorldClipQuery;
  // Only the first '&' becomes "&amp;"; kRealWorldClipQuery holds exactly one.
  query.replace(query.find('&'), 1, "&amp;");
  const std::string setup = "var player=jwplayer(\"vplayer\");player.setup({image:\"" + root + "/i/" + id +
                            "_xt.jpg\",tracks:[{file:\"" + root + "/srt/" + id +
                            "_eng.vtt\",label:\"English\",kind:\"captions\"}],sources:[{file:\"" + clip +
                            query + "\",label:\"360p\"}],width:\"100%\",height:\"100%\",primary:\"html5\"});";
  // Only the base comes from the caller; the packer's other options stay at their defaults.
  return "<form name=\"F1\" method=\"POST\" action=\"\" onsubmit=\"return eval(checkForm(this))\">"
         "<input type=\"hidden\" name=\"op\" value=\"report\"><input type=\"submit\" value=\"Report this "
         "file\">"
         "</form>\n<script type=\"text/javascript\">var "
         "_gaq=_gaq||[];eval(function(){_gaq.push(['_setAccount',"
         "'UA-0000000-1']);_gaq.push(['_trackPageview']);return 1}());</script>\n"
         "<div id=\"vplayer\"></div>\n<script type='text/javascript'>" +
         PackScriptWith(setup, {.base = base}) + "\n</script>";
}

std::string EngineOnlyPackedBody(const std::string& script) {
  std::string codes;
  // Each byte is written as a decimal code, comma-separated, so "ab" becomes "97,98". Bytes above
  // 127 keep their raw byte value.
  for (unsigned char c : script) codes += (codes.empty() ? "" : ",") + std::to_string(c);
  return "<div id=\"flvplayer\"></div><script type='text/javascript'>eval(String.fromCharCode(" + codes +
         "))</script>";
}

}  // namespace flickvane::demo
