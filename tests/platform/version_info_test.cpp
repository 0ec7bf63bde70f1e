/*
 * Checks that on Linux QueryOsVersion reports platformId 0, major.minor matching the start of
 * uname's release, and the whole release inside servicePack.
 */
#include "platform/version_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace flickvane {
namespace {

TEST(VersionInfo, LinuxReportsANonWindowsPlatformWithItsKernelVersion) {
  OsVersionInfo info = QueryOsVersion();
  EXPECT_EQ(info.platformId, 0u);
  struct utsname name {};
  ASSERT_EQ(::uname(&name), 0);
  std::string release = name.release;
  EXPECT_EQ(release.rfind(std::to_string(info.major) + "." + std::to_string(info.minor), 0), 0u) << release;
  EXPECT_NE(info.servicePack.find(release), std::string::npos);
}

}  // namespace
}  // namespace flickvane
