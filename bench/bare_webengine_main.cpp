// The yardstick of the start-up benchmark: a bare Qt window with four web
// engine views, reporting on stderr when it has been shown, as flickvane does
// with FLICKVANE_REPORT_SHOWN=1.
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  for (int i = 0; i < 4; ++i) {
    auto* view = new QWebEngineView(&window);
    layout->addWidget(view);
    if (i == 3) view->hide();
  }
  window.resize(735, 550);
  window.show();
  QTimer::singleShot(0, [] {
    std::fputs("flickvane: main window shown\n", stderr);
    std::fflush(stderr);
  });
  return app.exec();
}
