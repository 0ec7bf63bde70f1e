/*
 * Tests FollowGateway with a fetcher that records its requests. A link on the index site is
 * resolved in two steps: first the gateway request with the episode as referer, then the redirect
 * of the gateway address with the link as referer. The redirect's location is returned. A file
 * host address comes back as given, with no request at all. Empty, file: and javascript: locations
 * give an empty string, while an upper-case HTTPS scheme is accepted.
 */
#include "series/mirror_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flickvane {
namespace {

// A gateway whose redirect answers a fixed location; records the requests.
class Gateway : public PageFetcher {
 public:
  // What the redirect answers; empty stands for no location.
  std::string location;
  std::vector<std::string> requests;
  std::string GetFilefromURL(const std::string&, const std::string&) override { return ""; }
  std::string PostWithReferer(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return "";
  }
  std::string GetGatewayURL(const std::string& url, const std::string& referer) override {
    requests.push_back("gateway " + url + " referer " + referer);
    // Always the same gateway address, which the expected second request must name as its target.
    return "http://www.seriesindex.localhost:8750/gateway.php?id=7";
  }
  std::string GetRedirectLocation(const std::string& url, const std::string& referer) override {
    requests.push_back("redirect " + url + " referer " + referer);
    return location;
  }
  std::string PostURL(const std::string&, const std::vector<std::string>&) override { return ""; }
};

struct GatewayRow {
  const char* name;
  std::string address;
  std::string location;
  std::string expected;
  // Whether the two gateway requests are expected; false means none at all.
  bool requests;
};
void PrintTo(const GatewayRow& row, std::ostream* os) { *os << row.name; }

class FollowGatewayTest : public ::testing::TestWithParam<GatewayRow> {};

TEST_P(FollowGatewayTest, LeadsToTheFileHost) {
  const GatewayRow& row = GetParam();
  Gateway gateway;
  gateway.location = row.location;
  EXPECT_EQ(FollowGateway(row.address, "http://www.seriesindex.localhost:8750/episode/a-1.html",
                          "www.seriesindex.localhost:8750", gateway),
            row.expected);
  if (row.requests)
    EXPECT_EQ(gateway.requests,
              (std::vector<std::string>{
                  "gateway " + row.address + " referer http://www.seriesindex.localhost:8750/episode/a-1.html",
                  "redirect http://www.seriesindex.localhost:8750/gateway.php?id=7 referer " + row.address}));
  else
    EXPECT_TRUE(gateway.requests.empty());
}

// An index-site link, the kind that must go through the gateway.
const std::string kLink = "http://www.seriesindex.localhost:8750/link/42";

// javascript_location_refused puts a known host after the scheme, so the refusal depends on the
// scheme, not on a host appearing in the text.
INSTANTIATE_TEST_SUITE_P(
    Rows, FollowGatewayTest,
    ::testing::Values(
        GatewayRow{"file_host_address_unchanged", "http://freeform1.localhost:8750/demo01", "",
                   "http://freeform1.localhost:8750/demo01", false},
        GatewayRow{"location_followed", kLink, "http://freeform1.localhost:8750/demo01",
                   "http://freeform1.localhost:8750/demo01", true},
        GatewayRow{"https_location", kLink, "HTTPS://freeform1.example/demo01", "HTTPS://freeform1.example/demo01",
                   true},
        GatewayRow{"no_location", kLink, "", "", true},
        GatewayRow{"file_location_refused", kLink, "file:///etc/passwd", "", true},
        GatewayRow{"javascript_location_refused", kLink, "javascript:alert(1)//freeform1.localhost:8750/", "",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
