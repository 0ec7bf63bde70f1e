#include "platform/qt/qt_startup.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace flickvane {

void PrepareQtEnvironment() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace flickvane
