#include <QMessageBox>
#include <string>

#include "app/ui/about_box.h"
#include "app/ui/application.h"
#include "app/ui/run_main_window.h"
#include "platform/qt/qt_startup.h"
#include "platform/qt/quit_signals.h"

namespace {

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Only the first parameter counts, read before Qt takes its own options out.
  const std::string first = argc > 1 ? argv[1] : "";
  flickvane::PrepareQtEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  flickvane::FlickvaneApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Flickvane - version 1.00 beta"));
  // The desktop matches the running window to its launcher by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.flickvane.Flickvane"));

  try {
    if (UpperAscii(first) == "/ABOUT") {
      // The About box alone; no lock, so it works while a copy runs.
      flickvane::TAboutBox box;
      flickvane::InstallQuitSignalHandlers([&box] { box.reject(); });
      QObject::connect(&box, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
      box.show();
      app.exec();
      return 0;
    }
    return flickvane::RunMainWindow(app, first);
  } catch (const std::exception& e) {
    // The program cannot go on; it ends once the user has read why.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString::fromUtf8(e.what()));
    QObject::connect(&box, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
    box.show();
    app.exec();
  }
  return 0;
}
