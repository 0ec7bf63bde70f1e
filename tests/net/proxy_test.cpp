#include "net/proxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/net_test_env.h"

using namespace flickvane;

TEST(ProxyTextTest, ProxyForScheme) {
  struct Case {
    std::string text, scheme, host;
    int port;
  };
  const std::vector<Case> cases = {
      {"http=cache1:3128;https=cache1:3129", "http", "cache1", 3128},
      {"https=cache1:3129;http=cache2:8080", "http", "cache2", 8080},
      {"http=cache1:3128;https=cache1:3129", "https", "cache1", 3129},
      {"cache1:3128", "http", "cache1", 3128},
      {"cache1", "http", "", 0},
      {"cache1:port", "http", "cache1", 0},
      {"cache1:3128x", "http", "cache1", 0},
      {"", "http", "", 0},
      // No entry for the scheme: the whole text is taken as it stands.
      {"ftp=cache1:21", "http", "ftp=cache1", 21},
  };
  for (const auto& c : cases) {
    const ProxyAddress p = ProxyForSchemeFromText(c.text, c.scheme);
    EXPECT_EQ(p.host, c.host) << c.text;
    EXPECT_EQ(p.port, c.port) << c.text;
  }
}

TEST(ProxyTextTest, EnvironmentValues) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://cache1:3128/", "cache1:3128"},
      {"http://cache1:3128", "cache1:3128"},
      {"cache1:3128", "cache1:3128"},
      {"http://user:secret@cache1:3128/", "cache1:3128"},
      {"", ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ProxyTextFromEnvironmentValue(value), text) << value;
}

class SetupProxyTest : public testsupport::NetTestEnv {};

TEST_F(SetupProxyTest, UsesTheEnvironmentAndLogsWhatItFound) {
  struct Case {
    const char* lower;
    const char* upper;
    std::string host;
    int port;
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, "", 0},
      {"http://cache1:3128/", nullptr, "cache1", 3128},
      {nullptr, "http://cache2:8080/", "cache2", 8080},
      {"http://cache1:3128/", "http://cache2:8080/", "cache1", 3128},
      {"cache1", nullptr, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lower ? c.lower : c.upper ? c.upper : "unset");
    c.lower ? ::setenv("http_proxy", c.lower, 1) : ::unsetenv("http_proxy");
    c.upper ? ::setenv("HTTP_PROXY", c.upper, 1) : ::unsetenv("HTTP_PROXY");
    ResetLogForNewRun();
    std::remove((home_ + "/Flickvane.log").c_str());
    ProxyAddress client{"stale", 1};
    SetupProxy(client);
    EXPECT_EQ(client.host, c.host);
    EXPECT_EQ(client.port, c.port);
    std::vector<std::string> log;
    if (!c.host.empty()) log.push_back("Inf - ProxyFound: " + c.host + ":" + std::to_string(c.port));
    EXPECT_EQ(LogLines(), log);
  }
  ::unsetenv("http_proxy");
  ::unsetenv("HTTP_PROXY");
}
