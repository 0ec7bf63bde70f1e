#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/page_fetcher.h"
#include "series/file_host_resolvers.h"

namespace flickvane::testing {

// Answers from a table of pages and records every request as
// "GET url", "POST url body".
class TablePages : public PageFetcher {
 public:
  std::map<std::string, std::string> pages;  // "GET url" / "POST url" -> answer
  std::vector<std::string> requests;

  std::string GetFilefromURL(const std::string& url, const std::string& referer) override {
    requests.push_back("GET " + url + (referer.empty() ? "" : " referer " + referer));
    return Answer("GET " + url);
  }
  std::string PostWithReferer(const std::string& url, const std::vector<std::string>&,
                              const std::string&) override {
    requests.push_back("POSTR " + url);
    return "";
  }
  std::string GetGatewayURL(const std::string& url, const std::string&) override {
    requests.push_back("GATEWAY " + url);
    return "";
  }
  std::string GetRedirectLocation(const std::string& url, const std::string&) override {
    requests.push_back("REDIRECT " + url);
    return "";
  }
  std::string PostURL(const std::string& url, const std::vector<std::string>& fields) override {
    std::string body;
    for (const auto& f : fields) body += (body.empty() ? "" : "&") + f;
    requests.push_back("POST " + url + " " + body);
    return Answer("POST " + url);
  }

 private:
  std::string Answer(const std::string& key) {
    auto it = pages.find(key);
    return it == pages.end() ? "" : it->second;
  }
};

// Returns a fixed output for every script and remembers the scripts.
class FixedRunner : public ScriptRunner {
 public:
  std::string output;
  std::vector<std::string> scripts;
  std::string RunPackedScript(const std::string& script) override {
    scripts.push_back(script);
    return output;
  }
};

}  // namespace flickvane::testing
