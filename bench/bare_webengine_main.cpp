// The yardstick of the start-up and memory benchmarks: a bare Qt window with
// four web engine views, reporting on stderr when it has been shown, as
// flickvane does with FLICKVANE_REPORT_SHOWN=1.
// Usage: bare_webengine_window [--play VIDEO_URL [--all]]
// --play: the first view plays the video as soon as it is shown (--all: every view).
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int play = args.indexOf(QStringLiteral("--play"));
  const QString video = play > 0 && play + 1 < args.size() ? args[play + 1] : QString();
  const bool all = args.contains(QStringLiteral("--all"));
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  for (int i = 0; i < 4; ++i) {
    auto* view = new QWebEngineView(&window);
    layout->addWidget(view);
    if (i == 3) view->hide();
    if (!video.isEmpty() && (i == 0 || all)) {
      view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
      view->setHtml(QStringLiteral("<html><body style=\"margin:0;background:#000\"><video autoplay "
                                   "style=\"width:100%;height:100%\" src=\"%1\"></video></body></html>")
                        .arg(video),
                    QUrl(video));
    }
  }
  window.resize(735, 550);
  window.show();
  QTimer::singleShot(0, [] {
    std::fputs("flickvane: main window shown\n", stderr);
    std::fflush(stderr);
  });
  return app.exec();
}
