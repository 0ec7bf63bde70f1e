#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "app/ui/application.h"
#include "platform/qt/qt_startup.h"
#include "support/x_desktop.h"

// The desktop tests' own X server, window manager and application object:
// the server starts before the application, which then runs under xcb on it.
// Listing the tests needs neither.
int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::string_view(argv[i]) == "--gtest_list_tests";
  testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();

  flickvane::testsupport::XDesktop desktop;
  if (!desktop.Start()) {
    std::fputs("test_desktop: could not start Xvfb with openbox (scripts/setup installs them)\n", stderr);
    return 1;
  }
  flickvane::testsupport::SetTheDesktop(&desktop);
  qputenv("DISPLAY", desktop.Display().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "xcb");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  flickvane::PrepareQtEnvironment();
  flickvane::FlickvaneApplication app(argc, argv);
  const int result = RUN_ALL_TESTS();
  flickvane::testsupport::SetTheDesktop(nullptr);
  return result;
}
