#pragma once

#include <string>

namespace flickvane {

// What the operating system's version query reports.
struct OsVersionInfo {
  unsigned platformId = 0;  // 1 = Windows 95 family, 2 = NT family, other = not Windows
  unsigned major = 0;
  unsigned minor = 0;
  unsigned build = 0;
  std::string servicePack;
};

// The query of this system; on Linux it reports a non-Windows platform (0).
OsVersionInfo QueryOsVersion();

}  // namespace flickvane
