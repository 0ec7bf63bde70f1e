#pragma once

#include <functional>
#include <string>

#include "net/page_fetcher.h"
#include "net/sites.h"
#include "series/host_profiles.h"

namespace flickvane {

// Runs a packed script (text that starts with "eval(") in an isolated script
// engine and returns the page body's text after it ran (what the script
// wrote, character references resolved, no markup); empty on failure. The
// resolvers unpack the common packer themselves (series/packed_script.h) and
// hand the engine only the scripts that are not its.
class ScriptRunner {
 public:
  virtual ~ScriptRunner() = default;
  virtual std::string RunPackedScript(const std::string& script) = 0;
};

// Receives one line per step of a resolution (profile chosen, each marker
// found or missing, the unpacked script), for the command-line trace.
using ResolveTrace = std::function<void(const std::string& line)>;

// The video file address behind a mirror address, trimmed; empty when the
// mirror cannot be resolved. No profile matching means no request at all.
// A profile's exact markers are tried first; where they find no web address,
// the first video address of a player set-up (series/player_setup.h).
// Shows nothing and logs nothing of its own.
std::string ResolveMirror(const std::string& address, PageFetcher& fetcher, ScriptRunner& runner,
                          const SiteConfig& sites, const ResolveTrace& trace = {});

// One function per mechanism; each returns the text its profile's result
// markers cut out of the last answer (untrimmed).
std::string ResolvePlayerInterface(const HostProfile& profile, const std::string& address, PageFetcher& fetcher,
                                   const ResolveTrace& trace);
std::string ResolveFreeForm(const HostProfile& profile, const FileHostSite& site, const std::string& address,
                            PageFetcher& fetcher, ScriptRunner& runner, const ResolveTrace& trace);
std::string ResolveSlowForm(const HostProfile& profile, const FileHostSite& site, const std::string& address,
                            PageFetcher& fetcher, const ResolveTrace& trace);
std::string ResolvePackedPage(const HostProfile& profile, const std::string& address, PageFetcher& fetcher,
                              ScriptRunner& runner, const ResolveTrace& trace);
std::string ResolveConfigChain(const HostProfile& profile, const std::string& address, PageFetcher& fetcher,
                               const ResolveTrace& trace);

// The file id of an embed address: what follows "embed-" up to the next
// "-" (the size part of "embed-<id>-<w>x<h>.html"), or up to the extension
// of "embed-<id>.html"; a "/", "?" or "&" also ends it. Empty without "embed-".
std::string EmbedFileId(const std::string& address);

// The form fields of a free-download post, in the order the hosts expect.
std::vector<std::string> FreeFormFields(const std::string& fileId, const std::string& freeMethod,
                                        const std::string& postAddress);

}  // namespace flickvane
