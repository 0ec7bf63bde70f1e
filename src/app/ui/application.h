#pragma once

#include <QApplication>

namespace flickvane {

class MainWindow;

// The application object: an exception that escapes an event handler is
// shown to the user in a message box and the message loop goes on.
class FlickvaneApplication : public QApplication {
 public:
  FlickvaneApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  static void ReportError(const QString& text);
};

// Ends the application's event loop when window closes, whatever is still on
// its way: a load waiting for the network, a timer's handler waiting for a
// page. Qt's own end at the last window's close is a posted event that a
// nested event loop entered meanwhile discards, and a window hidden by
// "/SILENT" never counts as the last one closed.
void EndProgramWhenClosed(MainWindow& window);

}  // namespace flickvane
