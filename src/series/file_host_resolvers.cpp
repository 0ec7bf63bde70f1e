#include "series/file_host_resolvers.h"

#include "net/text_helpers.h"
#include "series/script_page.h"

namespace flickvane {
namespace {

void Say(const ResolveTrace& trace, const std::string& line) {
  if (trace) trace(line);
}

// Cuts text like ExtractBetween / ExtractBetweenOverlap and tells the trace
// whether the markers were there.
std::string Cut(const std::string& text, const std::string& start, const std::string& end, ExtractOp op,
                const std::string& what, const ResolveTrace& trace) {
  const std::string value =
      op == ExtractOp::Between ? ExtractBetween(text, start, end) : ExtractBetweenOverlap(text, start, end);
  if (trace) {
    const std::string markers = "\"" + start + "\" .. \"" + end + "\"";
    if (!value.empty())
      trace("marker " + what + " " + markers + ": found");
    else if (text.find(start) == std::string::npos)
      trace("marker " + what + " " + markers + ": start missing");
    else
      trace("marker " + what + " " + markers + ": missing (no end, or nothing between)");
  }
  return value;
}

std::string CutResult(const HostProfile& p, const std::string& text, const ResolveTrace& trace) {
  return Cut(text, p.resultStart, p.resultEnd, p.resultOp, "result", trace);
}

// Runs the packed script that follows the first "eval(" of text.
std::string RunScriptIn(const std::string& text, ScriptRunner& runner, const ResolveTrace& trace) {
  const std::string body = Cut(text, "eval(", "</script>", ExtractOp::BetweenOverlap, "packed script", trace);
  const std::string output = TrimBlanksAndControls(runner.RunPackedScript("eval(" + body));
  Say(trace, "unpacked script: " + output);
  return output;
}

}  // namespace

std::string EmbedFileId(const std::string& address) {
  const size_t at = address.find("embed-");
  if (at == std::string::npos) return "";
  const std::string rest = address.substr(at + 6);
  const size_t dash = rest.find('-');
  std::string id = dash == std::string::npos ? rest.substr(0, rest.find('.')) : rest.substr(0, dash);
  return id.substr(0, id.find_first_of("/?&"));
}

std::vector<std::string> FreeFormFields(const std::string& fileId, const std::string& freeMethod,
                                        const std::string& postAddress) {
  return {"op=download1", "usr_login=", "id=" + fileId, "method_free=" + freeMethod, "referer=" + postAddress};
}

std::string ResolvePlayerInterface(const HostProfile& p, const std::string& address, PageFetcher& fetcher,
                                   const ResolveTrace& trace) {
  const std::string page = fetcher.GetFilefromURL(address, "");
  const std::string block = Cut(page, "flashvars", "</script>", ExtractOp::BetweenOverlap, "flashvars", trace);
  const auto var = [&](const char* name) {
    return Cut(block, std::string("flashvars.") + name + "=\"", "\";", ExtractOp::BetweenOverlap, name, trace);
  };
  const std::string domain = var("domain");
  const std::string file = var("file");
  const std::string key = var("filekey");
  const std::string api = domain + "/api/player.api.php?pass=undefined&user=undefined&codes=undefined&file=" +
                          file + "&key=" + key;
  return CutResult(p, fetcher.GetFilefromURL(api, ""), trace);
}

std::string ResolveFreeForm(const HostProfile& p, const FileHostSite& site, const std::string& address,
                            PageFetcher& fetcher, ScriptRunner& runner, const ResolveTrace& trace) {
  std::string id;
  std::string postAddress;
  if (p.embedForm && address.find("embed-") != std::string::npos) {
    id = EmbedFileId(address);
    postAddress = site.PageRoot + id;
  } else {
    id = ExtractBetweenOverlap(address + "&", site.DomainSuffix, "&");
    postAddress = address;
  }
  Say(trace, "file id: " + id);
  std::string answer = fetcher.PostURL(postAddress, FreeFormFields(id, p.freeMethod, postAddress));
  if (!p.packed) return CutResult(p, answer, trace);
  if (p.maintenanceCheck && answer.find(kMaintenanceNotice) != std::string::npos) {
    Say(trace, "marker maintenance notice: found, the script is not run");
    return "";
  }
  if (p.playerTableCut)
    answer = Cut(answer, "id=\"player_code\"", "</table>", ExtractOp::Between, "player table", trace);
  return CutResult(p, RunScriptIn(answer, runner, trace), trace);
}

std::string ResolveSlowForm(const HostProfile& p, const FileHostSite& site, const std::string& address,
                            PageFetcher& fetcher, const ResolveTrace& trace) {
  const std::string id = ExtractBetween(address + "/", site.DomainSuffix, "/");
  Say(trace, "file id: " + id);
  const std::vector<std::string> fields = {"op=download2", "usr_login=", "id=" + id, "method_free=Slow+access",
                                           "referer="};
  return CutResult(p, fetcher.PostURL(address, fields), trace);
}

std::string ResolvePackedPage(const HostProfile& p, const std::string& address, PageFetcher& fetcher,
                              ScriptRunner& runner, const ResolveTrace& trace) {
  return CutResult(p, RunScriptIn(fetcher.GetFilefromURL(address, ""), runner, trace), trace);
}

std::string ResolveConfigChain(const HostProfile& p, const std::string& address, PageFetcher& fetcher,
                               const ResolveTrace& trace) {
  constexpr ExtractOp kB = ExtractOp::Between;
  std::string page = fetcher.GetFilefromURL(address, "");
  const std::string frame = Cut(page, "player_container", "</iframe>", kB, "player container", trace);
  std::string next = Cut(frame, "src=\"", "\"", kB, "frame address", trace);
  page = fetcher.GetFilefromURL(next, "");
  const std::string span = Cut(page, "<span class=\"auto-style6\">", "class", kB, "player link", trace);
  next = Cut(span, "<a href=\"", "\"", kB, "player address", trace);
  page = fetcher.GetFilefromURL(next, "");
  next = Cut(page, "player.swf?config=", "\"", kB, "configuration address", trace);
  return CutResult(p, fetcher.GetFilefromURL(next, ""), trace);
}

std::string ResolveMirror(const std::string& address, PageFetcher& fetcher, ScriptRunner& runner,
                          const SiteConfig& sites, const ResolveTrace& trace) {
  const HostProfile* p = ProfileForAddress(sites, address);
  if (!p) {
    Say(trace, "profile: none matches, no request made");
    return "";
  }
  Say(trace, std::string("profile: ") + p->name);
  const FileHostSite& site = sites.*(p->site);
  std::string result;
  switch (p->mechanism) {
    case HostMechanism::PlayerInterface:
      result = ResolvePlayerInterface(*p, address, fetcher, trace);
      break;
    case HostMechanism::FreeForm:
      result = ResolveFreeForm(*p, site, address, fetcher, runner, trace);
      break;
    case HostMechanism::SlowForm:
      result = ResolveSlowForm(*p, site, address, fetcher, trace);
      break;
    case HostMechanism::PackedPage:
      result = ResolvePackedPage(*p, address, fetcher, runner, trace);
      break;
    case HostMechanism::ConfigChain:
      result = ResolveConfigChain(*p, address, fetcher, trace);
      break;
  }
  // Whatever the markers cut out, only a web address is something to play.
  const std::string file = WebAddressOrEmpty(result);
  if (file.empty() && !result.empty()) Say(trace, "result is not an http or https address: " + result);
  return file;
}

}  // namespace flickvane
