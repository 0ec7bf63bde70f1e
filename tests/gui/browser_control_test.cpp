#include "platform/qt/browser_control.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/program_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

// One temporary program folder for the run: the shared browser profile keeps
// its storage in the folder it first sees.
const fs::path& TempHome() {
  static const fs::path home = [] {
    fs::path p = fs::temp_directory_path() / ("flickvane-browser-test-" + std::to_string(::getpid()));
    fs::create_directories(p);
    setenv("FLICKVANE_HOME", p.c_str(), 1);
    return p;
  }();
  return home;
}

std::string WritePage(const std::string& name, const std::string& html) {
  const fs::path path = TempHome() / name;
  std::ofstream(path, std::ios::binary) << html;
  return "file://" + path.string();
}

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (done()) return true;
    QTest::qWait(10);
  }
  return done();
}

// A browser with its events recorded.
struct Recorder {
  explicit Recorder(BrowserKind kind = BrowserKind::Display) : browser(kind) {
    TempHome();
    browser.resize(640, 480);
    browser.show();
    browser.OnBeforeNavigate2 = [this](const std::string& address, bool& cancel) {
      asked.push_back(address);
      if (refuse && refuse(address)) cancel = true;
    };
    browser.OnNavigateComplete2 = [this](const std::string& address) { completed.push_back(address); };
  }
  bool Completed(const std::string& address) const {
    return std::find(completed.begin(), completed.end(), address) != completed.end();
  }
  bool Asked(const std::string& address) const {
    return std::find(asked.begin(), asked.end(), address) != asked.end();
  }
  bool Load(const std::string& address) {
    browser.Navigate(address);
    return WaitFor([&] { return Completed(address); });
  }
  BrowserControl browser;
  std::function<bool(const std::string&)> refuse;
  std::vector<std::string> asked, completed;
};

TEST(BrowserControl, CancelledNavigationStopsAndRaisesNoCompletion) {
  Recorder r;
  const std::string first = WritePage("first.html", "<html><body id=b>first</body></html>");
  const std::string second = WritePage("second.html", "<html><body>second</body></html>");
  ASSERT_TRUE(r.Load(first));
  r.refuse = [&](const std::string& a) { return a == second; };

  r.browser.Navigate(second);                                                    // by the program
  r.browser.RunScript("location.href = " + std::string("'") + second + "'; 1");  // by the page
  QTest::qWait(1500);
  EXPECT_TRUE(r.Asked(second));
  EXPECT_FALSE(r.Completed(second));
  EXPECT_EQ(r.browser.Address(), first);
  EXPECT_EQ(r.browser.Document().BodyInnerHtml(), "first");

  r.refuse = nullptr;
  EXPECT_TRUE(r.Load(second));
  EXPECT_EQ(r.browser.Document().BodyInnerHtml(), "second");
}

TEST(BrowserControl, SubFrameNavigationsAreAskedAndCanBeRefused) {
  const std::string inner = WritePage("inner.html", "<html><body>inner text</body></html>");
  const std::string outer =
      WritePage("outer.html", "<html><body><iframe id=f src=\"inner.html\"></iframe></body></html>");
  const std::string frameText =
      "var d = document.getElementById('f').contentDocument; d && d.body ? d.body.innerHTML : 'none'";
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refused" : "allowed");
    Recorder r;
    if (refuse) r.refuse = [&](const std::string& a) { return a == inner; };
    ASSERT_TRUE(r.Load(outer));
    QTest::qWait(500);
    EXPECT_TRUE(r.Asked(inner));
    EXPECT_EQ(r.browser.RunScript(frameText) == "inner text", !refuse);
  }
}

}  // namespace
}  // namespace flickvane
