/*
 * Prepares the environment variables the web engine reads at startup, from the process's effective
 * user and the Chromium switches already set.
 */
#include "platform/qt/qt_startup.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/chromium_flags.h"

namespace flickvane {

void PrepareQtEnvironment() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(ProgramChromiumFlags(flags.toStdString())));
}

}  // namespace flickvane
