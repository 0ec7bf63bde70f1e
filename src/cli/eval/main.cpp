// flickvane-eval SCRIPT_FILE: runs the packed script in SCRIPT_FILE in the
// program's isolated eval browser, offscreen and without a window, and
// prints what the script page's body holds afterwards. flickvane-cli starts
// it for packed hosts, so the command-line tool itself needs no Qt.
#include <QApplication>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <qcoro/qcorotask.h>

#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "platform/qt/road_waits.h"
#include "series/eval_script_runner.h"

namespace {

QCoro::Task<> RunAndQuit(flickvane::BrowserControl* browser, std::string script, std::string* output) {
  *output = co_await flickvane::RunPackedScriptInBrowser(*browser, std::move(script), {});
  QCoreApplication::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flickvane-eval SCRIPT_FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return 1;
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  flickvane::PrepareQtEnvironment();
  QApplication app(argc, argv);
  flickvane::BrowserControl browser(flickvane::BrowserKind::Eval);
  std::string output;
  flickvane::StartRoad(RunAndQuit(&browser, script, &output));
  app.exec();
  std::fwrite(output.data(), 1, output.size(), stdout);
  return output.empty() ? 1 : 0;
}
