#include "platform/qt/qt_startup.h"

#include <unistd.h>

#include <atomic>

#include <QCoreApplication>
#include <QEventLoop>

#include "net/wait.h"

namespace flickvane {

void PrepareQtEnvironment() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

namespace {
std::atomic<bool> g_closing{false};
}  // namespace

void InstallQtMessagePump() {
  SetMessagePump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
                 [] { return g_closing || QCoreApplication::closingDown() || QCoreApplication::startingUp(); });
}

void SetApplicationClosing(bool closing) { g_closing = closing; }

}  // namespace flickvane
