#include "platform/version_info.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace flickvane {

OsVersionInfo QueryOsVersion() {
  OsVersionInfo info;  // platform 0: not a Windows system
  struct utsname name {};
  if (::uname(&name) != 0) return info;
  // The kernel release "6.1.0-18-amd64" gives major, minor and build.
  const char* p = name.release;
  char* end = nullptr;
  info.major = static_cast<unsigned>(std::strtoul(p, &end, 10));
  if (end && *end == '.') info.minor = static_cast<unsigned>(std::strtoul(end + 1, &end, 10));
  if (end && *end == '.') info.build = static_cast<unsigned>(std::strtoul(end + 1, &end, 10));
  info.servicePack = std::string(name.sysname) + " " + name.release;
  return info;
}

}  // namespace flickvane
