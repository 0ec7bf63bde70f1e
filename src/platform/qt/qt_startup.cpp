#include "platform/qt/qt_startup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "net/wait.h"

namespace flickvane {

void PrepareQtEnvironment() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void InstallQtMessagePump() {
  SetMessagePump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
                 [] { return QCoreApplication::closingDown() || QCoreApplication::startingUp(); });
}

}  // namespace flickvane
