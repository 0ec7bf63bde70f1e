#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/ui/about_box.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_form.h"
#include "net/sites.h"
#include "platform/named_mutex.h"
#include "platform/program_folder.h"
#include "platform/qt/instance_channel.h"
#include "platform/qt/qt_startup.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/road_waits.h"

namespace {

// How long the end of the program waits for the road threads to end.
constexpr int kRoadThreadsEndMs = 3000;

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// With FLICKVANE_REPORT_SHOWN=1 the start-up benchmark learns when the main
// window has been shown.
void ReportShownWhenAsked() {
  if (qEnvironmentVariableIntValue("FLICKVANE_REPORT_SHOWN") != 1) return;
  QTimer::singleShot(0, [] {
    std::fputs("flickvane: main window shown\n", stderr);
    std::fflush(stderr);
  });
}

// Brings the window to the front when a second start asks for it, as the
// tray's "Show Flickvane" does (also for a window hidden by "/SILENT").
void RaiseWindow(flickvane::MainWindow* window) {
  window->TrayShowClicked();
  if (qEnvironmentVariableIntValue("FLICKVANE_REPORT_SHOWN") == 1) {
    std::fputs("flickvane: raised by a second start\n", stderr);
    std::fflush(stderr);
  }
}

int RunMainWindow(flickvane::FlickvaneApplication& app, const std::string& firstParameter) {
  flickvane::NamedMutex mutex("Flickvane");
  const std::string socket = flickvane::InstanceChannel::SocketPathFor(mutex.LockFilePath());
  // A second copy shows nothing of its own: it asks the running one to come
  // to the front and ends.
  if (mutex.Create() == flickvane::NamedMutex::Result::AlreadyExists) {
    flickvane::InstanceChannel::AskToRaise(socket, 2000);
    return 0;
  }
  flickvane::LoadSites(flickvane::ProgramPath("sites.ini"));
  auto window = flickvane::CreateMainWindow();
  flickvane::EndProgramWhenClosed(*window);
  flickvane::Tsettings_form hiddenSettings;
  flickvane::InstanceChannel channel(socket, [w = window.get()] { RaiseWindow(w); });
  // A logout or kill closes the window as the Close command does, so the
  // configuration is written.
  flickvane::InstallQuitSignalHandlers([w = window.get()] {
    w->close();
    QCoreApplication::exit(0);
  });
  // "/SILENT" keeps the window hidden until the tray icon shows it.
  if (flickvane::ShowMainFormAtStart(*window, firstParameter)) ReportShownWhenAsked();
  app.exec();
  // Every road was cancelled and every request ended at the close; their
  // worker threads end within moments and must not outlive the application
  // they would hand their results to.
  flickvane::RoadThreads().waitForDone(kRoadThreadsEndMs);
  return 0;  // the mutex is released on the way out
}

}  // namespace

int main(int argc, char** argv) {
  // Only the first parameter counts, read before Qt takes its own options out.
  const std::string first = argc > 1 ? argv[1] : "";
  flickvane::PrepareQtEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  flickvane::FlickvaneApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Flickvane - version 1.00 beta"));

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
    return RunMainWindow(app, first);
  } catch (const std::exception& e) {
    // The program cannot go on; it ends once the user has read why.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString::fromUtf8(e.what()));
    QObject::connect(&box, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
    box.show();
    app.exec();
  }
  return 0;
}
