#pragma once

#include <string>
#include <vector>

namespace flickvane {

// A direct video address with the request headers its host wants to see:
// the page the address was found on and the user agent that found it. Hosts
// tie their short-lived addresses to these, so another player has to send
// them too. An empty header is not sent.
struct VideoRequest {
  std::string url;
  std::string referer;
  std::string userAgent;
};

// Only http and https addresses go to another program: an address from a page
// could otherwise name a local file, or start with "-" and be read as an
// option. Control characters (a line break in a header, say) are refused too.
bool IsWebVideoAddress(const std::string& address);

// The players whose options for headers we know; any other program gets the
// address alone.
enum class PlayerFamily { Mpv, Vlc, Other };
// By the program's file name ("mpv", "/usr/bin/vlc", "cvlc", "mpv.exe").
PlayerFamily PlayerFamilyOf(const std::string& program);

enum class LaunchRefusal {
  None,
  // The command setting is empty: the desktop's default player opens it.
  NoCommand,
  NotWebAddress,
};

// What to start: a program and its arguments, passed to it as they are
// (never through a shell).
struct PlayerLaunch {
  LaunchRefusal refusal = LaunchRefusal::None;
  std::string program;
  std::vector<std::string> arguments;
};

// The launch of the user's command (already split into words: the program
// and its own arguments) for video. The user's arguments come first, then the
// header options the player takes, then "--" where the player ends its
// options with it, then the address. A header value with a control character
// is left out rather than passed on.
PlayerLaunch PlayerLaunchFor(const std::vector<std::string>& commandWords, const VideoRequest& video);

// One line of JSON for scripts: {"url": ..., "headers": {"Referer": ...,
// "User-Agent": ...}}, an empty header left out.
std::string VideoRequestJson(const VideoRequest& video);

}  // namespace flickvane
