#pragma once

// A real desktop for one test program or one test: Xvfb on a free display,
// the openbox window manager and, when asked, trayer's notification area.
// Window state, dragging, focus and the tray icon depend on a window manager
// and a notification area that the offscreen platform does not have.
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

namespace flickvane::testsupport {

class XDesktop {
 public:
  XDesktop() = default;
  ~XDesktop() { StopAll(); }
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  // Starts the X server on a display no one uses (the server picks it) and
  // the window manager; true once a client can reach the server and the
  // manager has taken the screen. A server that announced its display but
  // cannot be reached (one racing another server for the same number) is
  // stopped and a new one started.
  bool Start() {
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
      if (StartOnce()) return true;
      StopAll();
    }
    return false;
  }

  // Starts the notification area (also later than a program on the desktop,
  // as at a login); true once it is on the screen.
  bool StartNotificationArea() {
    trayer_ = &Launch(
        QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
         QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
         QStringLiteral("24"), QStringLiteral("--SetDockType"), QStringLiteral("true")},
        true);
    return WaitUntil([this] {
      return !Run("xdotool", {"search", "--onlyvisible", "--class", "^trayer$"}).isEmpty();
    });
  }

  // Ends the notification area (an earlier test's), if one runs.
  void StopNotificationArea() {
    if (trayer_ == nullptr || trayer_->state() == QProcess::NotRunning) return;
    trayer_->terminate();
    trayer_->waitForFinished(3000);
    WaitUntil([this] { return NotificationAreaWindows().isEmpty(); }, 5000);
  }

  const QString& Display() const { return display_; }

  // What a program needs to run on this desktop under the xcb platform. No
  // session bus: Qt's tray icon then uses the notification area on the X
  // server (the XEmbed protocol), the one trayer offers.
  void Apply(QProcessEnvironment& env) const {
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  }

  // Runs an X tool (xdotool, xprop, xwininfo) on this display; its output.
  QString Run(const char* program, const QStringList& args, int timeoutMs = 10000) const {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(QString::fromLatin1(program), args);
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished(1000);
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  }

  // The visible top-level windows the process pid has mapped (xdotool ids).
  QStringList VisibleWindowsOf(qint64 pid) const {
    return Run("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "."})
        .split('\n', Qt::SkipEmptyParts);
  }

  // The _NET_WM_STATE atoms the window manager has set on a window.
  QString NetWmState(const QString& window) const { return Run("xprop", {"-id", window, "_NET_WM_STATE"}); }

  // Whether a window of process pid sits inside the notification area (the
  // icon window is docked under trayer's panel).
  bool HasTrayIconOf(qint64 pid) const {
    const QStringList mine =
        Run("xdotool", {"search", "--all", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
    static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (const QString& tray : NotificationAreaWindows()) {
      const QString tree = Run("xwininfo", {"-id", tray, "-tree"});
      for (const auto& match : id.globalMatch(tree)) {
        bool ok = false;
        const QString decimal = QString::number(match.captured().toULongLong(&ok, 16));
        if (ok && decimal != tray && mine.contains(decimal)) return true;
      }
    }
    return false;
  }

  // trayer's windows (the panel and its helpers) on this display.
  QStringList NotificationAreaWindows() const {
    return Run("xdotool", {"search", "--class", "^trayer$"}).split('\n', Qt::SkipEmptyParts);
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Apply(env);
    return env;
  }

  // Polls done every 50 ms for up to ms.
  static bool WaitUntil(const std::function<bool()>& done, int ms = kStartMs) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      if (done()) return true;
      QThread::msleep(50);
    }
    return done();
  }

  static constexpr int kStartMs = 15000;
  static constexpr int kStartAttempts = 3;

 private:
  bool StartOnce() {
    QProcess& server = Launch(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
         QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
        false);
    QByteArray number;
    QDeadlineTimer deadline(kStartMs);
    while (!number.contains('\n') && !deadline.hasExpired() && server.state() != QProcess::NotRunning) {
      server.waitForReadyRead(100);
      number += server.readAllStandardOutput();
    }
    if (!number.contains('\n')) return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    Launch(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, true);
    // xprop names the manager's check window only when it reached the
    // server and the manager runs; an unreachable server prints nothing.
    return WaitUntil([this, &server] {
      return server.state() == QProcess::Running &&
             Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QStringLiteral("window id #"));
    });
  }

  // The notification area and the window manager before the server.
  void StopAll() {
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
      QProcess& p = **it;
      if (p.state() == QProcess::NotRunning) continue;
      p.terminate();
      if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
      }
    }
    processes_.clear();
    trayer_ = nullptr;
    display_.clear();
  }

  QProcess& Launch(const QString& program, const QStringList& args, bool onDisplay) {
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& p = *processes_.back();
    if (onDisplay) p.setProcessEnvironment(Environment());
    // The server's standard output names its display; the rest is noise.
    p.setStandardErrorFile(QProcess::nullDevice());
    if (onDisplay) p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForStarted(kStartMs);
    return p;
  }

  QString display_;
  QProcess* trayer_ = nullptr;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

// The desktop a test program started for all its tests (desktop_test_main).
inline XDesktop*& TheDesktopSlot() {
  static XDesktop* desktop = nullptr;
  return desktop;
}
inline void SetTheDesktop(XDesktop* desktop) { TheDesktopSlot() = desktop; }
inline XDesktop& TheDesktop() { return *TheDesktopSlot(); }

}  // namespace flickvane::testsupport
