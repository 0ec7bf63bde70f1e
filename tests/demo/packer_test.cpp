#include "demo/packer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series/packed_script.h"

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

// The argument list of a packed script, from the payload on.
std::string Arguments(const std::string& packed) { return packed.substr(packed.rfind("}(") + 1); }

// Checked by hand: the stated base is the smaller of the packer's base and
// the number of words; a word that is itself a code keeps that code.
TEST(PackerTest, StatesTheSmallerBaseAndKeepsWordsThatAreCodes) {
  struct Row {
    const char* name;
    std::string source;
    PackOptions options;
    std::string arguments;
  };
  const std::vector<Row> rows = {
      {"decimal",
       "alpha(beta,beta,gamma)",
       {.base = 10},
       "('1(0,0,2)',3,3,'beta|alpha|gamma'.split('|'),0,{}))"},
      {"a_word_that_is_a_code_stays_empty_in_the_list",
       "x(1,y,1,y,1)",
       {.base = 62},
       "('2(1,0,1,0,1)',3,3,'y||x'.split('|'),0,{}))"},
      {"base_36_double_quotes",
       "one(two)",
       {.base = 36, .quote = '"'},
       "(\"0(1)\",2,2,\"one|two\".split('|'),0,{}))"},
      {"high_ascii_leaves_one_letter_words",
       "alpha(beta,beta,gamma,x)",
       {.base = 95},
       "('\xC2\xA2(\xC2\xA1,\xC2\xA1,\xC2\xA3,x)',3,3,'beta|alpha|gamma'.split('|'),0,{}))"},
      {"high_ascii_escaped",
       "alpha(beta,beta,gamma,x)",
       {.base = 95, .escapeHighAscii = true},
       "('\\xa2(\\xa1,\\xa1,\\xa3,x)',3,3,'beta|alpha|gamma'.split('|'),0,{}))"},
      // The source's own "\xC2\xA1" and "\xC3\xA9" become \xa1 and \xe9, whose
      // letters are then words like any other.
      {"high_ascii_source_characters_escaped",
       "s='\xC2\xA1ol\xC3\xA9!'",
       {.base = 95},
       "('s=\\'\\\\\xC2\xA1\\\\\xC2\xA2!\\'',2,2,'xa1ol|xe9'.split('|'),0,{}))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Arguments(PackScriptWith(row.source, row.options)), row.arguments);
  }
  // The base-62 decoder only where the base is above 36.
  const std::string twelveWords = PackScriptWith("a b c d e f g h i j k l", {.base = 62});
  EXPECT_NE(twelveWords.find(",12,12,"), std::string::npos);
  EXPECT_NE(twelveWords.find("toString(a)"), std::string::npos);
  EXPECT_EQ(twelveWords.find("fromCharCode(c+29)"), std::string::npos);
}

// Player set-ups as file hosts write them, with enough words for codes of
// two and three digits in every base.
std::vector<std::string> Sources() {
  std::string many = "var list=[];";
  for (int i = 0; i < 9000; i += 7)
    many += "list.push(item_" + std::to_string(i) + "," + std::to_string(i) + ");";
  return {
      R"(var player=jwplayer("vplayer");player.setup({sources:[{file:"http://cdn7.example.net/hls/,xk3uv6mc2ydq,.urlset/master.m3u8",type:"hls"},{file:"http://cdn7.example.net/v/xk3uv6mc2ydq/v.mp4",label:"720p"}],image:"http://cdn7.example.net/i/01/00042/xk3uv6mc2ydq_t.jpg",width:"100%",height:"100%",stretching:"uniform",duration:"1432",aspectratio:"16:9",preload:"none",tracks:[{file:"http://cdn7.example.net/subs/en.vtt",label:"English",kind:"captions","default":true}]});var vvplay;player.on("time",function(x){if(5<x.position&&vvplay!=1){vvplay=1;$.get("/dl?op=view&file_code=xk3uv6mc2ydq&hash=41-9-10",function(data){$("#fviews").html(data)})}});)",
      "var s1=new SWFObject('http://host.example/player/player.swf','player','640','360','9');\n"
      "s1.addParam('allowfullscreen','true');\ns1.addVariable('file','http://host.example/media/"
      "a.flv?x=1&y=2');\n"
      "s1.addVariable('image','http://host.example/i/preview.jpg');\ns1.write('flvplayer');",
      "document.write('<video src=\"http://h/v.webm\"></video>');\r\n// it's a \"quote\" \\ back\n\tvar "
      "t='\xE2\x80\x94 \xE6\x98\xA0\xE7\x94\xBB';",
      many,
  };
}

TEST(PackerTest, EveryBaseUnpacksToTheSource) {
  const std::vector<PackOptions> variants = {
      {.base = 10},
      {.base = 36},
      {.base = 62},
      {.base = 95},
      {.base = 95, .escapeHighAscii = true},
      {.base = 62, .quote = '"'},
      {.base = 36, .spaced = true},
      {.base = 95, .quote = '"', .spaced = true},
  };
  for (const std::string& source : Sources()) {
    for (const PackOptions& options : variants) {
      SCOPED_TRACE("base " + std::to_string(options.base) + " quote " + options.quote + " source " +
                   source.substr(0, 30));
      const std::string packed = PackScriptWith(source, options);
      // Packed for real: the source's phrases are gone from the script.
      EXPECT_EQ(packed.find(source.substr(0, 12)), std::string::npos);
      const auto unpacked = UnpackPackedScript(packed);
      ASSERT_TRUE(unpacked.has_value());
      EXPECT_EQ(*unpacked, source);
    }
  }
  const std::string base62 = PackScript(Sources()[0]);
  ASSERT_TRUE(UnpackPackedScript(base62).has_value());
  EXPECT_EQ(*UnpackPackedScript(base62), Sources()[0]);
}

}  // namespace
}  // namespace flickvane::demo
