#include "demo/packer.h"

#include <gtest/gtest.h>

namespace flickvane::demo {
namespace {

TEST(PackerTest, WordsByFrequencyBecomeBase62Codes) {
  EXPECT_EQ(Base62Code(0), "0");
  EXPECT_EQ(Base62Code(35), "z");
  EXPECT_EQ(Base62Code(36), "A");
  EXPECT_EQ(Base62Code(61), "Z");
  EXPECT_EQ(Base62Code(62), "10");
  const std::string packed = PackScript("b(a,a,'it\\'s')\n");
  EXPECT_EQ(packed.substr(packed.find("}('")),
            "}('1(0,0,\\'2\\\\\\'3\\')\\n',62,4,'a|b|it|s'.split('|'),0,{}))");
  EXPECT_EQ(packed.rfind("eval(function(p,a,c,k,e,d){", 0), 0u);
}

}  // namespace
}  // namespace flickvane::demo
