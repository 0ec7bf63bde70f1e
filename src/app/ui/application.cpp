#include "app/ui/application.h"

#include <exception>

#include "app/ui/main_window.h"
#include "platform/qt/message_box.h"

namespace flickvane {

FlickvaneApplication::FlickvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool FlickvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportError(QStringLiteral("Unknown error."));
  }
  return false;
}

void FlickvaneApplication::ReportError(const QString& text) {
  ShowMessageBox(QApplication::activeWindow(), QMessageBox::Critical, QApplication::applicationName(), text);
}

void EndProgramWhenClosed(MainWindow& window) {
  QApplication::setQuitOnLastWindowClosed(false);
  // exit, not quit: it ends every event loop now running, and one a handler
  // starts later returns at once.
  QObject::connect(&window, &MainWindow::Closed, QCoreApplication::instance(),
                   [] { QCoreApplication::exit(0); });
}

}  // namespace flickvane
