/*
 * Tests how a video is handed to an external player. PlayerLaunchFor takes the user's command, a
 * program followed by its own arguments, and a VideoRequest of address, referer and user agent. It
 * returns the program and final arguments, or a refusal. The player family, chosen from the
 * program's file name, decides whether header options and a "--" end-of-options marker are added
 * before the address. VideoRequestJson writes the same request as JSON, including only the headers
 * that are known.
 */
#include "player/external_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flickvane {
namespace {

const std::string kUrl = "http://packedpage.localhost:8750/media/harbour.mp4?st=k7f3Qx&e=1718000000";
const std::string kReferer = "http://packedpage.localhost:8750/watch/95/demo03";
const std::string kAgent = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)";
// VideoRequest is built in the order address, referer, user agent.
const VideoRequest kVideo{kUrl, kReferer, kAgent};

struct LaunchCase {
  const char* name;
  std::vector<std::string> command;
  VideoRequest video;
  LaunchRefusal refusal;
  std::string program;
  std::vector<std::string> arguments;
};

// The user's own arguments come first and are never split. An empty referer, or one containing a
// line break, is left out. The address must be http or https in any case, must have something
// after the scheme and must contain no line break. Anything else, including an address that starts
// with a dash and could be taken as an option, gives NotWebAddress. A missing or empty program
// gives NoCommand. Every refusal has an empty program and no arguments.
const std::vector<LaunchCase> kLaunchCases = {
    {"mpv gets both headers and ends its options",
     {"mpv"},
     kVideo,
     LaunchRefusal::None,
     "mpv",
     {"--referrer=" + kReferer, "--user-agent=" + kAgent, "--", kUrl}},
    {"vlc by its full path",
     {"/usr/bin/vlc"},
     kVideo,
     LaunchRefusal::None,
     "/usr/bin/vlc",
     {"--http-referrer=" + kReferer, "--http-user-agent=" + kAgent, "--", kUrl}},
    {"vlc without interface",
     {"cvlc"},
     kVideo,
     LaunchRefusal::None,
     "cvlc",
     {"--http-referrer=" + kReferer, "--http-user-agent=" + kAgent, "--", kUrl}},
    {"another player gets the address alone", {"totem"}, kVideo, LaunchRefusal::None, "totem", {kUrl}},
    {"a program named like mpv in its folder only",
     {"/opt/mpv-tools/play"},
     kVideo,
     LaunchRefusal::None,
     "/opt/mpv-tools/play",
     {kUrl}},
    {"the user's own arguments come first, each whole",
     {"mpv", "--fs", "--title=Late \"film\" night"},
     kVideo,
     LaunchRefusal::None,
     "mpv",
     {"--fs", "--title=Late \"film\" night", "--referrer=" + kReferer, "--user-agent=" + kAgent, "--", kUrl}},
    {"another player with its own arguments",
     {"/usr/bin/my player", "-x", "a b"},
     kVideo,
     LaunchRefusal::None,
     "/usr/bin/my player",
     {"-x", "a b", kUrl}},
    {"no referer known",
     {"mpv"},
     {kUrl, "", kAgent},
     LaunchRefusal::None,
     "mpv",
     {"--user-agent=" + kAgent, "--", kUrl}},
    {"no referer for vlc",
     {"vlc"},
     {kUrl, "", kAgent},
     LaunchRefusal::None,
     "vlc",
     {"--http-user-agent=" + kAgent, "--", kUrl}},
    {"a referer with a line break is not passed on",
     {"mpv"},
     {kUrl, kReferer + "\r\nCookie: stolen=1", kAgent},
     LaunchRefusal::None,
     "mpv",
     {"--user-agent=" + kAgent, "--", kUrl}},
    {"https in capitals",
     {"mpv"},
     {"HTTPS://cdn.example/v.mp4", "", ""},
     LaunchRefusal::None,
     "mpv",
     {"--", "HTTPS://cdn.example/v.mp4"}},
    {"an address starting with a dash",
     {"mpv"},
     {"--script=/tmp/evil.lua", kReferer, kAgent},
     LaunchRefusal::NotWebAddress,
     "",
     {}},
    {"a dash before an address",
     {"totem"},
     {"-http://cdn.example/v.mp4", "", ""},
     LaunchRefusal::NotWebAddress,
     "",
     {}},
    {"a local file", {"mpv"}, {"file:///etc/passwd", "", ""}, LaunchRefusal::NotWebAddress, "", {}},
    {"a script address", {"vlc"}, {"javascript:alert(1)", "", ""}, LaunchRefusal::NotWebAddress, "", {}},
    {"another scheme", {"vlc"}, {"ftp://cdn.example/v.mp4", "", ""}, LaunchRefusal::NotWebAddress, "", {}},
    {"a scheme and nothing more", {"mpv"}, {"http://", "", ""}, LaunchRefusal::NotWebAddress, "", {}},
    {"a line break in the address",
     {"mpv"},
     {"http://cdn.example/v.mp4\n--script=x", "", ""},
     LaunchRefusal::NotWebAddress,
     "",
     {}},
    {"no address at all", {"mpv"}, {"", "", ""}, LaunchRefusal::NotWebAddress, "", {}},
    {"no command", {}, kVideo, LaunchRefusal::NoCommand, "", {}},
    {"an empty program", {""}, kVideo, LaunchRefusal::NoCommand, "", {}},
};

TEST(ExternalPlayerTest, LaunchTable) {
  for (const LaunchCase& c : kLaunchCases) {
    SCOPED_TRACE(c.name);
    const PlayerLaunch launch = PlayerLaunchFor(c.command, c.video);
    EXPECT_EQ(launch.refusal, c.refusal);
    EXPECT_EQ(launch.program, c.program);
    EXPECT_EQ(launch.arguments, c.arguments);
  }
}

TEST(ExternalPlayerTest, FamilyByProgramName) {
  struct Case {
    const char* program;
    PlayerFamily family;
  };
  // The family comes from the last path part, matched without regard to case and ignoring ".exe",
  // with backslash paths understood. The name must match exactly, so cvlc counts as vlc and
  // mpv-wrapper does not count as mpv.
  const std::vector<Case> cases = {
      {"mpv", PlayerFamily::Mpv},        {"/usr/local/bin/mpv", PlayerFamily::Mpv},
      {"MPV.EXE", PlayerFamily::Mpv},    {"C:\\Players\\vlc.exe", PlayerFamily::Vlc},
      {"cvlc", PlayerFamily::Vlc},       {"mpv-wrapper", PlayerFamily::Other},
      {"smplayer", PlayerFamily::Other}, {"", PlayerFamily::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerFamilyOf(c.program), c.family) << c.program;
}

TEST(ExternalPlayerTest, VideoRequestJsonHeadersOnlyWhenKnown) {
  struct Case {
    const char* name;
    VideoRequest video;
    std::string json;
  };
  // The JSON spacing is exact, headers is {} when neither is known, and values escape quotes, line
  // breaks and tabs.
  const std::vector<Case> cases = {
      {"both headers",
       {"http://h.example/v.mp4", "http://h.example/watch", "UA/1.0"},
       R"({"url": "http://h.example/v.mp4", "headers": {"Referer": "http://h.example/watch", "User-Agent": "UA/1.0"}})"},
      {"no referer",
       {"http://h.example/v.mp4", "", "UA/1.0"},
       R"({"url": "http://h.example/v.mp4", "headers": {"User-Agent": "UA/1.0"}})"},
      {"nothing but the address",
       {"http://h.example/v.mp4", "", ""},
       R"({"url": "http://h.example/v.mp4", "headers": {}})"},
      {"escaped values",
       {"http://h.example/v.mp4?q=\"x\"", "http://h.example/\n", "UA\t2"},
       R"({"url": "http://h.example/v.mp4?q=\"x\"", "headers": {"Referer": "http://h.example/\n", "User-Agent": "UA\t2"}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(VideoRequestJson(c.video), c.json) << c.name;
}

}  // namespace
}  // namespace flickvane
