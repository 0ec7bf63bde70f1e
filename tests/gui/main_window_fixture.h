#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/main_window.h"
#include "app/ui/splitter_bar.h"
#include "platform/log.h"
#include "platform/qt/message_box.h"
#include "platform/qt/road_waits.h"
#include "support/temp_folder.h"

namespace flickvane::testing {

// The real main window, offscreen, in a fresh program folder. A test writes
// the configuration it needs, starts the window once and looks at it.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    ResetLogForNewRun();
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      messages_.push_back(text.toStdString());
      return QMessageBox::Ok;
    });
  }

  void TearDown() override {
    window_.reset();
    SetMessageBoxAnswer({});
    SetLogEnabled(false);
  }

  // Writes "Flickvane.xml" with these elements under "Settings".
  void WriteSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string xml = "<?xml version=\"1.0\"?>\n<Configuration>\n  <Settings>\n";
    for (const auto& [key, value] : settings) xml += "    <" + key + ">" + value + "</" + key + ">\n";
    xml += "  </Settings>\n</Configuration>\n";
    WriteFileBytes(home_.File("Flickvane.xml"), xml);
  }

  // Creates, then shows the window and waits until it can take keys.
  MainWindow& Start() {
    window_ = CreateMainWindow();
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
  }

  MainWindow& Window() { return *window_; }

  // Runs the event loop until every road the window started has ended
  // (its fetches, waits and the page it shows).
  static void WaitForRoads(int ms = 30000) {
    EXPECT_TRUE(QTest::qWaitFor([] { return RunningRoads() == 0; }, ms)) << RunningRoads() << " roads still running";
  }

  // Lets pending layout and resize events run.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // The elements under "Settings" of the file on disk, in order.
  std::vector<std::pair<std::string, std::string>> SavedSettings() const {
    std::vector<std::pair<std::string, std::string>> result;
    pugi::xml_document doc;
    if (!doc.load_file(home_.File("Flickvane.xml").c_str())) return result;
    for (pugi::xml_node node : doc.child("Configuration").child("Settings").children())
      result.emplace_back(node.name(), node.text().get());
    return result;
  }

  std::string SavedValue(const std::string& key) const {
    for (const auto& [name, value] : SavedSettings())
      if (name == key) return value;
    return "<absent>";
  }

  void CloseWindow() { window_->close(); }

  std::string LogText() const { return ReadFileBytes(home_.File("Flickvane.log")); }

  TempFolder home_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> messages_;
};

// True when the list panel lies left of the display area.
inline bool ListShownLeft(MainWindow& w) {
  return w.listPanel->geometry().x() < w.displayPanel->geometry().x();
}

}  // namespace flickvane::testing
