#pragma once

#include <string>

namespace flickvane {

// A proxy as host and port; an empty host or a port of 0 means none.
struct ProxyAddress {
  std::string host;
  int port = 0;
};

// The system proxy text ("host:port", or "scheme=host:port;scheme=host:port"),
// taken from http_proxy, else HTTP_PROXY; empty when neither is set.
std::string GetSystemProxy();

// Turns a proxy variable's value ("http://host:port/") into "host:port".
std::string ProxyTextFromEnvironmentValue(const std::string& value);

// The proxy for scheme out of a proxy text; pure, so it can be tested alone.
ProxyAddress ProxyForSchemeFromText(const std::string& proxyText, const std::string& scheme);

// The proxy for scheme ("http") out of GetSystemProxy().
ProxyAddress GetProxyForScheme(const std::string& scheme);

// Clears the client's proxy, then sets the system's HTTP proxy when it names
// a host and a port, and logs "Inf - ProxyFound: host:port".
void SetupProxy(ProxyAddress& clientProxy);

}  // namespace flickvane
