#include "net/inflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/compress.h"

using namespace flickvane;

using testsupport::Compress;

TEST(InflateTest, Table) {
  const std::string text(100000, 'a');
  const std::string gz = Compress(text, 31);
  struct Case {
    const char* name;
    ContentCoding coding;
    std::string body;
    size_t cap;
    bool ok;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"gzip", ContentCoding::Gzip, gz, kInflateCap, true, text},
      {"two gzip members", ContentCoding::Gzip, Compress("ab", 31) + Compress("cd", 31), kInflateCap, true,
       "abcd"},
      {"zlib deflate", ContentCoding::Deflate, Compress(text, 15), kInflateCap, true, text},
      {"raw deflate", ContentCoding::Deflate, Compress(text, -15), kInflateCap, true, text},
      {"identity", ContentCoding::Identity, "plain", kInflateCap, true, "plain"},
      {"empty gzip body", ContentCoding::Gzip, "", kInflateCap, true, ""},
      {"truncated gzip", ContentCoding::Gzip, gz.substr(0, gz.size() / 2), kInflateCap, false, ""},
      {"not gzip", ContentCoding::Gzip, "plain text, not compressed", kInflateCap, false, ""},
      {"not deflate", ContentCoding::Deflate, "\xff\xff\xff\xff garbage", kInflateCap, false, ""},
      {"exactly the cap", ContentCoding::Gzip, gz, text.size(), true, text},
      {"over the cap", ContentCoding::Gzip, gz, text.size() - 1, false, ""},
      {"identity over the cap", ContentCoding::Identity, "plain", 4, false, ""},
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(InflateBody(c.coding, c.body, out, c.cap), c.ok) << c.name;
    EXPECT_EQ(out, c.result) << c.name;
  }
}

TEST(InflateTest, CodingNames) {
  EXPECT_EQ(ContentCodingFromHeader(""), ContentCoding::Identity);
  EXPECT_EQ(ContentCodingFromHeader("identity"), ContentCoding::Identity);
  EXPECT_EQ(ContentCodingFromHeader(" GZIP "), ContentCoding::Gzip);
  EXPECT_EQ(ContentCodingFromHeader("x-gzip"), ContentCoding::Gzip);
  EXPECT_EQ(ContentCodingFromHeader("Deflate"), ContentCoding::Deflate);
  EXPECT_EQ(ContentCodingFromHeader("br"), ContentCoding::Other);
}
