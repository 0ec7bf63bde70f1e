#include "app/ui/application.h"
#include "platform/qt/qt_startup.h"

int main(int argc, char** argv) {
  flickvane::PrepareQtEnvironment();
  flickvane::FlickvaneApplication app(argc, argv);
  flickvane::InstallQtMessagePump();
  return 0;
}
