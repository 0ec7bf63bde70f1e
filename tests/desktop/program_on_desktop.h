#pragma once

// The real program as a process on the test program's desktop, against the
// demo sites served by the test itself, driven and watched as a user would:
// real clicks and keys, the window manager's close, what the X server shows.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_sites.h"
#include "net/sites.h"
#include "support/temp_folder.h"
#include "support/x_desktop.h"

namespace flickvane::testing {

class ProgramOnDesktopTest : public ::testing::Test {
 protected:
  // Generous: a web engine starts in each copy on a busy machine.
  static constexpr int kStartLimitMs = 60000;

  void SetUp() override {
    ASSERT_GT(demo_.Start(0), 0);
    WriteFileBytes(home_.File("sites.ini"), RenderSitesIni(DemoSitesForPort(demo_.Port())));
    env_ = Desktop().Environment();
    env_.insert("FLICKVANE_HOME", QString::fromStdString(home_.Path().string() + "/"));
    env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.Path().string()));
    env_.insert("FLICKVANE_REPORT_SHOWN", "1");
    if (!env_.contains("QTWEBENGINE_CHROMIUM_FLAGS"))
      env_.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    for (const char* name : {"http_proxy", "HTTP_PROXY"}) env_.remove(name);
  }

  void TearDown() override {
    for (auto& p : processes_) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(10000);
    }
    demo_.Stop();
  }

  static testsupport::XDesktop& Desktop() { return testsupport::TheDesktop(); }

  QProcess& Launch(const QStringList& args = {}) {
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& p = *processes_.back();
    p.setProcessEnvironment(env_);
    // To a file: a pipe nobody reads would fill with the engine's messages
    // and stop the program.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QString::fromStdString(ErrorFile(processes_.size())));
    p.start(QStringLiteral(FLICKVANE_BIN_DIR "/flickvane"), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    return p;
  }

  std::string ErrorFile(size_t launch) const { return runtime_.File("stderr-" + std::to_string(launch)); }

  // Waits until the program reports its main window shown.
  bool WaitShown(QProcess& p) const {
    size_t launch = 0;
    while (launch < processes_.size() && processes_[launch].get() != &p) ++launch;
    ++launch;
    QDeadlineTimer deadline(kStartLimitMs);
    while (!deadline.hasExpired() && p.state() == QProcess::Running) {
      if (ReadFileBytes(ErrorFile(launch)).find("flickvane: main window shown") != std::string::npos)
        return true;
      p.waitForFinished(100);
    }
    return false;
  }

  // The program's main window as the X server knows it (mapped or not).
  QString MainWindowOf(QProcess& p) const {
    QString window;
    testsupport::XDesktop::WaitUntil([&] {
      window = Desktop()
                   .Run("xdotool",
                        {"search", "--all", "--pid", QString::number(p.processId()), "--name", "^Flickvane"})
                   .section('\n', 0, 0);
      return !window.isEmpty();
    });
    return window;
  }

  QString Title(const QString& window) const { return Desktop().Run("xdotool", {"getwindowname", window}); }

  // A click of the left button at x, y inside window.
  void ClickIn(const QString& window, int x, int y) const {
    Desktop().Run("xdotool",
                  {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
  }

  // Keys typed into the active window.
  void Type(const QStringList& keys) const { Desktop().Run("xdotool", QStringList{"key"} + keys); }

  // Closes window as its title-bar button does: the window manager's Close
  // (openbox's Alt+F4).
  void CloseByWindowManager(const QString& window) const {
    Desktop().Run("xdotool", {"windowactivate", "--sync", window});
    Desktop().Run("xdotool", {"key", "alt+F4"});
  }

  // The program ended on its own, cleanly, within ms.
  static bool EndsCleanly(QProcess& p, int ms) {
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(ms)) return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  demo::DemoSites demo_;
  TempFolder home_;
  TempFolder runtime_;
  QProcessEnvironment env_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace flickvane::testing
