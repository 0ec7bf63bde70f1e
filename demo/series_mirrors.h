#pragma once

#include <string>
#include <vector>

#include "net/sites.h"

namespace flickvane::demo {

// The demo file-host pages the series sites link to, one per mechanism, each
// with a small file id ("demo01" ...). The file-host sites serve them.
struct DemoMirror {
  std::string host;     // the host's domain as a page names it
  std::string address;  // the page or embed address on the file host
};

// By name: FreeForm1 "demo01", FreeForm2 embed "demo02", PlayerApi1 "demo03",
// PackedPage "demo04", SlowForm "demo05", ConfigChain "demo06", FreeForm3
// "demo07", PackedForm2 "demo08" (not a mirror filter word), PackedForm1
// "demo09", PlayerApi2 "demo10", FreeForm3 with the HLS stream (kStreamId),
// and a host that no profile knows.
DemoMirror FreeForm1Mirror(const SiteConfig& s);
DemoMirror FreeForm2EmbedMirror(const SiteConfig& s);
DemoMirror PlayerApi1Mirror(const SiteConfig& s);
DemoMirror PackedPageMirror(const SiteConfig& s);
DemoMirror SlowFormMirror(const SiteConfig& s);
DemoMirror ConfigChainMirror(const SiteConfig& s);
DemoMirror FreeForm3Mirror(const SiteConfig& s);
DemoMirror PackedForm2Mirror(const SiteConfig& s);
DemoMirror PackedForm1Mirror(const SiteConfig& s);
DemoMirror PlayerApi2Mirror(const SiteConfig& s);
DemoMirror StreamMirror(const SiteConfig& s);
DemoMirror UnknownHostMirror(const SiteConfig& s);
// FreeForm1 with short clip n (1 to 3: "brief01".."brief03").
DemoMirror BriefMirror(const SiteConfig& s, int n);
// A known host whose page for the file says it was deleted: nothing to resolve.
DemoMirror DeletedFileMirror(const SiteConfig& s);
// A known host that resolves to a file address answering 404.
DemoMirror MissingFileMirror(const SiteConfig& s);

// A match word without its trailing "/": the host's domain with port.
std::string DomainOf(const std::string& matchWord);

}  // namespace flickvane::demo
