#include <QApplication>
#include <gtest/gtest.h>

#include "platform/qt/qt_startup.h"

// GUI and end-to-end tests share one QApplication for the whole run, as the
// web engine can be started only once per process.
int main(int argc, char** argv) {
  flickvane::PrepareQtEnvironment();
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
