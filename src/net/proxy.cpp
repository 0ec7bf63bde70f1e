/*
 * Finds the HTTP proxy for this run from the http_proxy or HTTP_PROXY environment variable. The
 * raw value is cut down to host:port. ProxyForSchemeFromText then picks out one scheme's entry and
 * parses its port. SetupProxy runs this chain and overwrites the client's ProxyAddress.
 */
#include "net/proxy.h"

#include <charconv>
#include <cstdlib>

#include "platform/log.h"

namespace flickvane {

std::string ProxyTextFromEnvironmentValue(const std::string& value) {
  std::string text = value;
  if (size_t scheme = text.find("://"); scheme != std::string::npos) text.erase(0, scheme + 3);
  if (size_t path = text.find('/'); path != std::string::npos) text.erase(path);
  // Credentials are not passed on; only host and port remain.
  if (size_t at = text.rfind('@'); at != std::string::npos) text.erase(0, at + 1);
  return text;
}

std::string GetSystemProxy() {
  for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
    // An empty variable counts as unset, so HTTP_PROXY is still tried after an empty http_proxy.
    if (const char* value = std::getenv(name); value && *value) return ProxyTextFromEnvironmentValue(value);
  }
  return {};
}

ProxyAddress ProxyForSchemeFromText(const std::string& proxyText, const std::string& scheme) {
  ProxyAddress result;
  std::string p = proxyText;
  if (p.empty()) return result;
  // With per-scheme entries only this scheme's part is kept: "http=a:80;https=b:443" for "http"
  // gives "a:80". Without a "scheme=" the whole text is used as it is.
  if (size_t at = p.find(scheme + "="); at != std::string::npos) {
    p.erase(0, at + scheme.size() + 1);
    if (size_t semi = p.find(';'); semi != std::string::npos) p.erase(semi);
  }
  const size_t colon = p.find(':');
  if (colon == std::string::npos) return result;
  const std::string digits = p.substr(colon + 1);
  int port = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // The port must be all digits. "host:80x" or "host:" give port 0 while the host is still filled
  // in, and SetupProxy treats that as no proxy.
  if (ec != std::errc() || end != digits.data() + digits.size()) port = 0;
  result.port = port;
  result.host = p.substr(0, colon);
  return result;
}

ProxyAddress GetProxyForScheme(const std::string& scheme) {
  return ProxyForSchemeFromText(GetSystemProxy(), scheme);
}

void SetupProxy(ProxyAddress& clientProxy) {
  const ProxyAddress found = GetProxyForScheme("http");
  // Cleared first so a proxy from an earlier call does not remain when none is found now.
  clientProxy = ProxyAddress{};
  if (!found.host.empty() && found.port != 0) {
    clientProxy = found;
    WriteLog("Inf - ProxyFound: " + found.host + ":" + std::to_string(found.port));
  }
}

}  // namespace flickvane
