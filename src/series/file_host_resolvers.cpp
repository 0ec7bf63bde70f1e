/*
 * Turns a mirror address into a playable video file address. It picks the host profile that
 * matches the address and runs the fetch-and-cut steps of that profile's mechanism. ResolveMirror
 * chooses the profile, sends it to one resolver per HostMechanism, and keeps the result only when
 * it is a web address. Each resolver cuts the text between the profile's result markers out of the
 * last answer. Form and packed hosts fall back to the first video address of a player set-up.
 * Packed answers are unpacked first, by the common-packer reader or else by the ScriptRunner, and
 * every step reports through the optional trace.
 */
#include "series/file_host_resolvers.h"

#include "net/text_helpers.h"
#include "series/packed_script.h"
#include "series/player_setup.h"
#include "series/script_page.h"

namespace flickvane {
namespace {

// An empty std::function is skipped, so callers can leave the trace at its default.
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
    // A present start marker with an empty cut is reported as "missing", so an empty value between
    // both markers reads the same as an absent end marker.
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

// The result of text by the profile's exact markers, else by the shapes of a
// player set-up (the exact markers' text stays the result when neither gives
// a web address, so the trace tells what they found).
std::string CutResultOrSetup(const HostProfile& p, const std::string& text, SetupText kind,
                             const ResolveTrace& trace) {
  std::string exact = CutResult(p, text, trace);
  // The exact text is trimmed only for the test and is returned untrimmed.
  if (IsWebAddress(TrimBlanksAndControls(exact))) return exact;
  const std::string setup = VideoAddressInSetup(text, kind);
  Say(trace, "marker player set-up: " + (setup.empty() ? std::string("no video address") : "found " + setup));
  // When the set-up has nothing, the exact cut is returned even if it is empty or not an address,
  // so ResolveMirror's trace can show what the markers found.
  return setup.empty() ? exact : setup;
}

// What the packed script of a page wrote, and whether the script engine ran it.
struct ScriptOutput {
  std::string text;
  SetupText kind = SetupText::AsSent;
};

// Unpacks the page's packed script: the packer's own "eval(" when the page
// has one (form handlers and analytics call eval too), else its first. The
// common packer is read here; anything else runs in the isolated engine.
ScriptOutput UnpackScriptIn(const std::string& text, ScriptRunner& runner, const ResolveTrace& trace) {
  // A page with no packed script start gives empty text, so the cut fails and the script handed on
  // is just "eval(".
  const size_t start = PackedScriptStart(text);
  const std::string from = start == std::string::npos ? std::string() : text.substr(start);
  // "eval(" is put back because the cut drops its start marker, and both the packer reader and the
  // engine expect a script that begins with it.
  const std::string script =
      "eval(" + Cut(from, "eval(", "</script>", ExtractOp::BetweenOverlap, "packed script", trace);
  ScriptOutput output;
  if (auto source = UnpackPackedScript(script)) {
    Say(trace, "packed script: the common packer, unpacked without the script engine");
    output.text = TrimBlanksAndControls(*source);
  } else {
    Say(trace, "packed script: not the common packer, run in the script engine");
    output.text = TrimBlanksAndControls(runner.RunPackedScript(script));
    // The engine's output already has character references resolved, which PackedResult relies on.
    output.kind = SetupText::Rendered;
  }
  Say(trace, "unpacked script: " + output.text);
  return output;
}

// The result of a packed host's answer: the script's output by the exact
// markers, then by a player set-up's shapes, then the answer's own set-up
// (a host that stopped packing). The engine's page text has its character
// references resolved; an address read here gets the same done once.
std::string PackedResult(const HostProfile& p, const std::string& answer, ScriptRunner& runner,
                         const ResolveTrace& trace) {
  const ScriptOutput output = UnpackScriptIn(answer, runner, trace);
  std::string exact = CutResult(p, output.text, trace);
  // Only text unpacked without the engine gets its references resolved, so none are resolved
  // twice.
  if (output.kind == SetupText::AsSent) exact = ResolveCharacterReferences(exact);
  if (IsWebAddress(TrimBlanksAndControls(exact))) return exact;
  std::string setup = VideoAddressInSetup(output.text, output.kind);
  // The raw answer's own set-up is tried last, for a host whose answer holds no packed script.
  if (setup.empty()) setup = VideoAddressInSetup(answer, SetupText::AsSent);
  Say(trace, "marker player set-up: " + (setup.empty() ? std::string("no video address") : "found " + setup));
  return setup.empty() ? exact : setup;
}

}  // namespace

// Example: "…/embed-abc123-640x360.html" gives rest "abc123-640x360.html" and id "abc123".
// "…/embed-abc123.html" has no dash and is cut at the ".", also giving "abc123". The 6 is the
// length of "embed-".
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
  // The flashvars block is cut out of the host page. Its domain, file and filekey build the player
  // interface request, and the result is cut from that answer.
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
  // An embed address is rebuilt as the host's page root plus the file id, and that page takes the
  // post.
  if (p.embedForm && address.find("embed-") != std::string::npos) {
    id = EmbedFileId(address);
    postAddress = site.PageRoot + id;
  } else {
    // The appended "&" gives the end marker an occurrence when the address has no query part after
    // the id.
    id = ExtractBetweenOverlap(address + "&", site.DomainSuffix, "&");
    postAddress = address;
  }
  Say(trace, "file id: " + id);
  std::string answer = fetcher.PostURL(postAddress, FreeFormFields(id, p.freeMethod, postAddress));
  // A host that does not pack answers with its set-up in plain text.
  if (!p.packed) return CutResultOrSetup(p, answer, SetupText::AsSent, trace);
  // A maintenance answer returns empty before the engine is called, so ResolveMirror treats the
  // mirror as unresolved.
  if (p.maintenanceCheck && answer.find(kMaintenanceNotice) != std::string::npos) {
    Say(trace, "marker maintenance notice: found, the script is not run");
    return "";
  }
  // Narrowing to the player table limits where the packed script is looked for. If the table is
  // missing, the answer becomes empty.
  if (p.playerTableCut)
    answer = Cut(answer, "id=\"player_code\"", "</table>", ExtractOp::Between, "player table", trace);
  return PackedResult(p, answer, runner, trace);
}

std::string ResolveSlowForm(const HostProfile& p, const FileHostSite& site, const std::string& address,
                            PageFetcher& fetcher, const ResolveTrace& trace) {
  // The appended "/" lets an id at the very end of the address still end at a "/".
  const std::string id = ExtractBetween(address + "/", site.DomainSuffix, "/");
  Say(trace, "file id: " + id);
  // The slow form posts to the address itself, with a fixed method and an empty referer.
  const std::vector<std::string> fields = {"op=download2", "usr_login=", "id=" + id, "method_free=Slow+access",
                                           "referer="};
  return CutResultOrSetup(p, fetcher.PostURL(address, fields), SetupText::AsSent, trace);
}

std::string ResolvePackedPage(const HostProfile& p, const std::string& address, PageFetcher& fetcher,
                              ScriptRunner& runner, const ResolveTrace& trace) {
  return PackedResult(p, fetcher.GetFilefromURL(address, ""), runner, trace);
}

// Four requests in a chain: page, frame, player page, configuration. Each address is cut from the
// previous answer, and an empty cut is still fetched.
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
  // With no matching profile, nothing is fetched at all.
  const HostProfile* p = ProfileForAddress(sites, address);
  if (!p) {
    Say(trace, "profile: none matches, no request made");
    return "";
  }
  Say(trace, std::string("profile: ") + p->name);
  // The member pointer picks this host's configured texts out of the site configuration.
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
  // The trace speaks only when markers cut something that is not an address. An empty result stays
  // silent.
  if (file.empty() && !result.empty()) Say(trace, "result is not an http or https address: " + result);
  return file;
}

}  // namespace flickvane
