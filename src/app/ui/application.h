#pragma once

#include <QApplication>

namespace flickvane {

// The application object: an exception that escapes an event handler is
// shown to the user in a message box and the message loop goes on.
class FlickvaneApplication : public QApplication {
 public:
  FlickvaneApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  static void ReportError(const QString& text);
};

}  // namespace flickvane
