/*
 * Turns OS version numbers into a short Windows name for the log. Platform 1 covers 95, 98 and ME;
 * platform 2 covers the NT line and appends the build. Anything else stays "?".
 */
#include "app/version_text.h"

#include "net/text_helpers.h"
#include "platform/log.h"

namespace flickvane {

std::string GetWindowsVersionText(const OsVersionInfo& info) {
  std::string text = "?";
  if (info.platformId == 1) {
    // Any major other than 4, or an unlisted minor, leaves "?".
    if (info.major != 4) return text;
    std::string sp = TrimBlanksAndControls(info.servicePack);
    if (info.minor == 0)
      text = sp == "B" ? "95 OSR 2" : "95";
    else if (info.minor == 10)
      text = sp == "A" ? "98 SE" : "98";
    else if (info.minor == 90)
      text = "ME";
    return text;
  }
  if (info.platformId == 2) {
    // Later rules replace earlier ones; the service-pack text follows the
    // name untrimmed, and an unknown version carries no service pack.
    std::string name;
    if (info.major == 3) name = "NT 3 ";
    if (info.major == 4) name = "NT 4 ";
    if (info.major == 5) name = "2000 ";
    if (info.major == 5 && info.minor == 1) name = "XP ";
    if (info.major == 6 && info.minor == 0) name = "Vista ";
    if (info.major == 6 && info.minor == 1) name = "7 ";
    if (info.major == 6 && info.minor == 2) name = "8 ";
    if (!name.empty()) text = name + info.servicePack;
    // The build is appended even without a name: major 10 with build 19041 gives "? Build(19041)".
    text += " Build(" + std::to_string(info.build) + ")";
  }
  return text;
}

std::string GetWindowsVersionText() {
  std::string text = "?";
  try {
    text = GetWindowsVersionText(QueryOsVersion());
  } catch (...) {
    WriteLog("Err - WinVer failed.");
  }
  return text;
}

}  // namespace flickvane
