/*
 * Checks VideoAddressInSetup, which picks the first playable video address out of a page's player
 * set-up text, and ResolveCharacterReferences. Each SetupRow is one page paired with the address
 * expected from it. The Shapes rows vary how the set-up is written, and the PassedOver rows hold
 * addresses that must be skipped. The plain tests cover a broken string before a set-up, a very
 * large page and character references on their own.
 */
#include "series/player_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace flickvane {
namespace {

// One parameter row. kind defaults to AsSent, so only rows about text the engine has already
// rendered need to name it.
struct SetupRow {
  const char* name;
  std::string text;
  std::string address;  // empty: no video address
  SetupText kind = SetupText::AsSent;
};
// Lets gtest print a failing row by its name rather than as raw bytes.
void PrintTo(const SetupRow& row, std::ostream* os) { *os << row.name; }

class PlayerSetupTest : public ::testing::TestWithParam<SetupRow> {};

TEST_P(PlayerSetupTest, FindsTheFirstVideoAddress) {
  EXPECT_EQ(VideoAddressInSetup(GetParam().text, GetParam().kind), GetParam().address);
}

// The name lambda at the end turns each row's name into its test name, so row names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlayerSetupTest,
    ::testing::Values(
        SetupRow{"file_double_quotes",
                 R"(jwplayer("p").setup({file:"http://cdn.example/v/a.mp4",width:640});)",
                 "http://cdn.example/v/a.mp4"},
        SetupRow{"file_single_quotes_and_blanks", "player.setup({ file : 'https://cdn.example/b.webm' });",
                 "https://cdn.example/b.webm"},
        SetupRow{"json_key", R"({"file":"http:\/\/cdn.example\/c.m3u8","title":"x"})",
                 "http://cdn.example/c.m3u8"},
        SetupRow{"sources_list_of_files",
                 R"(setup({sources:[{file:"http://h/master.m3u8?t=1#x",label:"auto"}]}))",
                 "http://h/master.m3u8?t=1#x"},
        SetupRow{"src_in_a_sources_list",
                 R"(p.src({sources:[{src:"http://h/d.mpd",type:"application/dash+xml"}]}))",
                 "http://h/d.mpd"},
        SetupRow{"extension_in_any_case", "{file:\"http://h/CLIP.FLV\"}", "http://h/CLIP.FLV"},
        SetupRow{"mime_type_after_the_address",
                 R"(sources:[{file:"http://h/stream?id=7",type:"application/x-mpegURL"}])",
                 "http://h/stream?id=7"},
        SetupRow{"video_type_before_the_address",
                 R"({type:'video/mp4', label:'HD', file:'http://h/get.php?v=9'})", "http://h/get.php?v=9"},
        SetupRow{"type_before_a_nested_object",
                 R"({type:"video/webm",meta:{w:640,h:360},file:"http://h/get?v=1"})", "http://h/get?v=1"},
        SetupRow{"player_short_type", R"({"file":"http://h/play/91","type":"hls"})", "http://h/play/91"},
        SetupRow{"entities_resolved_once", "{file:\"http://h/v.mp4?a=1&amp;b=2&amp;amp;c=&#51;&#x34;\"}",
                 "http://h/v.mp4?a=1&b=2&amp;c=34"},
        SetupRow{"engine_text_not_resolved_again", "{file:\"http://h/v.mp4?a=1&amp;b=2\"}",
                 "http://h/v.mp4?a=1&amp;b=2", SetupText::Rendered},
        SetupRow{"unicode_escapes", R"({file:"http:\u002F\u002Fh\u002Fv.mp4?a=1\u0026b=2"})",
                 "http://h/v.mp4?a=1&b=2"},
        SetupRow{"blanks_around_the_address_trimmed", "{file:\" http://h/v.mp4\\n\"}", "http://h/v.mp4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows where candidates are passed over: posters, subtitle tracks and thumbnails, an extension
// found only in the query, schemes other than http, src outside a sources list or after it closed,
// and keys that merely end in file. An empty address means no address is expected.
INSTANTIATE_TEST_SUITE_P(
    PassedOver, PlayerSetupTest,
    ::testing::Values(
        SetupRow{"subtitle_track_and_image_before_the_video",
                 R"(setup({image:"http://h/i/poster.jpg",tracks:[{file:"http://h/s/en.vtt",kind:"captions"},)"
                 R"({file:"http://h/thumbs.jpg",kind:"thumbnails"}],sources:[{file:"http://h/v/720.mp4"}]}))",
                 "http://h/v/720.mp4"},
        SetupRow{"extension_only_in_the_query",
                 "{file:\"http://h/get?name=a.mp4\"},{file:\"http://h/b.webm\"}", "http://h/b.webm"},
        SetupRow{"text_type", R"({file:"http://h/captions/en",type:"text/vtt"},{file:"http://h/v.webm"})",
                 "http://h/v.webm"},
        SetupRow{"type_of_another_object",
                 R"({file:"http://h/a",kind:"captions"},{type:"video/mp4",file:"http://h/b"})", "http://h/b"},
        SetupRow{"not_a_web_address", R"({file:"javascript:alert(1)//.mp4"},{file:"file:///etc/x.mp4"})", ""},
        SetupRow{"src_outside_a_sources_list", R"(img({src:"http://h/v.mp4"}); <video src="http://h/w.mp4">)",
                 ""},
        SetupRow{"src_after_the_list_closed",
                 R"(sources:[{file:"http://h/a.jpg"}], more({src:"http://h/v.mp4"}))", ""},
        SetupRow{"another_name_ending_in_file", R"({image_file:"http://h/a.mp4", profile:"http://h/b.mp4"})",
                 ""},
        SetupRow{"quoted_key_without_its_closing_quote", R"({"file:"http://h/a.mp4"})", ""},
        SetupRow{"addressless", "<p>Nothing to play here.</p>", ""},
        SetupRow{"unterminated_value", "{file:\"http://h/a.mp4", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A lone quote in prose must not make the scanner treat the rest of the page as one string. The
// second case has a value cut off by a newline, followed by a valid set-up.
TEST(PlayerSetupTest, ABrokenStringDoesNotHideALaterSetup) {
  // An apostrophe of the page's prose opens no string that swallows the set-up.
  EXPECT_EQ(
      VideoAddressInSetup("<p>Don't wait</p><script>x({file:'http://h/v.mp4'})</script>", SetupText::AsSent),
      "http://h/v.mp4");
  EXPECT_EQ(VideoAddressInSetup("{file:'http://h/a\n{file:\"http://h/v.webm\"}", SetupText::AsSent),
            "http://h/v.webm");
}

TEST(PlayerSetupTest, HostilePagesEnd) {
  // Many unterminated lists, many addresses without a type, a long string.
  std::string page;
  // 50000 sources lists left open, each holding src and file values with no video extension and no
  // type, so none of them may be picked.
  for (int i = 0; i < 50000; ++i) page += "sources:[{src:\"http://h/x\",file:'http://h/y?";
  // 1 << 20 is 1048576 letters, added after one closing quote and bracket: a long run with no
  // address in it.
  page += "'}]" + std::string(1 << 20, 'a');
  EXPECT_EQ(VideoAddressInSetup(page, SetupText::AsSent), "");
  // The same page with a valid set-up at its very end must still be read through and yield that
  // address.
  page += "{file:\"http://h/last.mp4\"}";
  EXPECT_EQ(VideoAddressInSetup(page, SetupText::AsSent), "http://h/last.mp4");
}

// &#0; becomes U+FFFD (bytes EF BF BD), and &nbsp; becomes the UTF-8 bytes C2 A0. An unknown name
// and &amp without its semicolon stay as written.
TEST(PlayerSetupTest, CharacterReferences) {
  EXPECT_EQ(ResolveCharacterReferences("a&amp;b&lt;&gt;&quot;&apos;&nbsp;&#65;&#x42;&#0;&unknown;&amp"),
            "a&b<>\"'\xC2\xA0"
            "AB\xEF\xBF\xBD&unknown;&amp");
}

}  // namespace
}  // namespace flickvane
