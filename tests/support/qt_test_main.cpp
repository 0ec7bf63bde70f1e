#include <gtest/gtest.h>

#include "app/ui/application.h"
#include "platform/qt/qt_startup.h"
#include "platform/qt/road_waits.h"

// GUI and end-to-end tests share one application object for the whole run,
// the program's own, so an error escaping a handler reaches its error report
// as it does in the program. The web engine can be started only once per
// process.
int main(int argc, char** argv) {
  flickvane::PrepareQtEnvironment();
  flickvane::FlickvaneApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Road threads must not outlive the application they hand results to.
  flickvane::RoadThreads().waitForDone(3000);
  return result;
}
