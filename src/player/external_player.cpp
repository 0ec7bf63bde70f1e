/*
 * Turns a found video address and its request headers into either an argument list for an external
 * player or a JSON line for scripts. PlayerLaunchFor checks the command and the address first,
 * then uses PlayerFamilyOf on the program's file name to pick which header options to append.
 * IsWebVideoAddress and UsableHeader keep control characters and non-web addresses out of the
 * arguments. VideoRequestJson is separate from the launch and makes no such checks.
 */
#include "player/external_player.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "net/json_text.h"
#include "net/text_encoding.h"

namespace flickvane {
namespace {

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A header value another program may send: a line break in it would let a
// page add headers of its own to the player's request.
bool UsableHeader(const std::string& value) { return !value.empty() && !HasControlCharacter(value); }

}  // namespace

bool IsWebVideoAddress(const std::string& address) {
  if (HasControlCharacter(address)) return false;
  for (const std::string scheme : {"http://", "https://"})
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  return false;
}

PlayerFamily PlayerFamilyOf(const std::string& program) {
  // Both separators count, so "C:\\Tools\\MPV.EXE" gives "MPV.EXE", which is lowercased to
  // "mpv.exe" and stripped to "mpv", giving Mpv.
  const size_t slash = program.find_last_of("/\\");
  std::string name = Lower(slash == std::string::npos ? program : program.substr(slash + 1));
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  if (name == "mpv") return PlayerFamily::Mpv;
  if (name == "vlc" || name == "cvlc") return PlayerFamily::Vlc;
  return PlayerFamily::Other;
}

PlayerLaunch PlayerLaunchFor(const std::vector<std::string>& commandWords, const VideoRequest& video) {
  PlayerLaunch launch;
  // An empty program word is treated like no command at all, so no launch is built with an empty
  // program name.
  if (commandWords.empty() || commandWords.front().empty()) {
    launch.refusal = LaunchRefusal::NoCommand;
    return launch;
  }
  if (!IsWebVideoAddress(video.url)) {
    launch.refusal = LaunchRefusal::NotWebAddress;
    return launch;
  }
  launch.program = commandWords.front();
  // For {"mpv", "--fs"} with a referer and no user agent, the arguments end as "--fs",
  // "--referrer=...", "--", then the address.
  launch.arguments.assign(commandWords.begin() + 1, commandWords.end());
  const PlayerFamily family = PlayerFamilyOf(launch.program);
  const bool referer = UsableHeader(video.referer);
  const bool userAgent = UsableHeader(video.userAgent);
  switch (family) {
    case PlayerFamily::Mpv:
      if (referer) launch.arguments.push_back("--referrer=" + video.referer);
      if (userAgent) launch.arguments.push_back("--user-agent=" + video.userAgent);
      break;
    case PlayerFamily::Vlc:
      if (referer) launch.arguments.push_back("--http-referrer=" + video.referer);
      if (userAgent) launch.arguments.push_back("--http-user-agent=" + video.userAgent);
      break;
    case PlayerFamily::Other:
      break;
  }
  // Both players end their options at "--"; a program we do not know might
  // take it for a file name. The address itself never starts with "-".
  if (family != PlayerFamily::Other) launch.arguments.push_back("--");
  launch.arguments.push_back(video.url);
  return launch;
}

std::string VideoRequestJson(const VideoRequest& video) {
  std::string headers;
  // Empty values are skipped, so with both headers empty the result is {"url": ..., "headers":
  // {}}; the comma goes only between two entries.
  const auto add = [&headers](const char* name, const std::string& value) {
    if (value.empty()) return;
    if (!headers.empty()) headers += ", ";
    headers += JsonQuote(name) + ": " + JsonQuote(value);
  };
  add("Referer", video.referer);
  add("User-Agent", video.userAgent);
  return "{\"url\": " + JsonQuote(video.url) + ", \"headers\": {" + headers + "}}";
}

}  // namespace flickvane
