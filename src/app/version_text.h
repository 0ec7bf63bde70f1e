#pragma once

#include <string>

#include "platform/version_info.h"

namespace flickvane {

// The Windows version name for the start-up log line: "XP Service Pack 3
// Build(2600)", "98 SE", or "?" for anything unknown (every non-Windows
// system among them).
std::string GetWindowsVersionText(const OsVersionInfo& info);

// The same for the system this runs on. Never throws: a failed query logs
// "Err - WinVer failed." and yields the text built so far.
std::string GetWindowsVersionText();

}  // namespace flickvane
