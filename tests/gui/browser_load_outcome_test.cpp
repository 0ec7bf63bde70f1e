// How the display browser reports a main-frame load that the server answered
// with an error page, an empty page or a usual one: the roads that show a
// site's page in the display judge it by this report.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/qt/browser_control.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

struct Answer {
  const char* name;
  int status;
  const char* body;
  int expectedHttpStatus;  // as LastLoad() reports it
  bool expectedFailed;
};

// As the rows expect, an answer that is not 200 keeps its status and counts as failed, with a body
// or without; a 200 answer, with a page or empty, is reported with httpStatus 0 and not failed.
const Answer kAnswers[] = {
    {"ErrorPage500", 500, "<html><body><h1>Internal Server Error</h1></body></html>", 500, true},
    {"ErrorPage404", 404, "<html><body><h1>Not Found</h1></body></html>", 404, true},
    {"Empty500", 500, "", 500, true},
    {"UsualPage", 200, "<html><body><a href='/episode/1'>Episode 1</a></body></html>", 0, false},
    {"EmptyPage", 200, "", 0, false},
};

class BrowserLoadOutcomeTest : public ::testing::TestWithParam<Answer> {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps test processes running at the same time in separate
    // homes, and setenv with overwrite 1 points FLICKVANE_HOME there for the whole suite before
    // any browser is made.
    home_ = fs::temp_directory_path() / ("flickvane-load-outcome-" + std::to_string(::getpid()));
    fs::create_directories(home_);
    setenv("FLICKVANE_HOME", home_.c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // The error_code overload of remove_all reports failure through that code instead of throwing,
    // so a folder that cannot be removed never fails the suite.
    fs::remove_all(home_, ignored);
  }
  static fs::path home_;
};

fs::path BrowserLoadOutcomeTest::home_;

TEST_P(BrowserLoadOutcomeTest, LastLoadTellsAnErrorPageFromAUsualOne) {
  const Answer& answer = GetParam();
  httplib::Server server;
  // The handler holds the row by reference; the row lives in kAnswers, so it outlives the server.
  server.Get("/page", [&answer](const httplib::Request&, httplib::Response& res) {
    res.status = answer.status;
    res.set_content(answer.body, "text/html; charset=utf-8");
  });
  // Binding to any port on the loopback address picks a free one; a value not above 0 means the
  // bind failed.
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // listen_after_bind blocks until stop(), so it runs on its own thread while this thread turns
  // Qt's event loop inside qWaitFor.
  std::thread serving([&server] { server.listen_after_bind(); });

  BrowserControl browser(BrowserKind::Display);
  browser.resize(320, 240);
  browser.show();
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/page";
  std::vector<std::string> completed;
  browser.OnNavigateComplete2 = [&completed](const std::string& a) { completed.push_back(a); };
  browser.Navigate(address);
  // Only a completion for this very address ends the wait, since every completed address is
  // recorded and the last one is compared; qWaitFor turns events for at most 10000 ms.
  const bool done = QTest::qWaitFor([&] { return !completed.empty() && completed.back() == address; }, 10000);
  // The server is stopped and the thread joined before the assertion, because a failed ASSERT_TRUE
  // returns at once and a still joinable std::thread would call std::terminate as it is destroyed.
  server.stop();
  serving.join();
  ASSERT_TRUE(done);
  const BrowserControl::LoadOutcome& outcome = browser.LastLoad();
  EXPECT_EQ(outcome.address, address);
  EXPECT_EQ(outcome.httpStatus, answer.expectedHttpStatus);
  EXPECT_EQ(outcome.failed, answer.expectedFailed);
}

// Each row's name becomes the test's suffix, e.g.
// Answers/BrowserLoadOutcomeTest.LastLoadTellsAnErrorPageFromAUsualOne/ErrorPage404.
INSTANTIATE_TEST_SUITE_P(Answers, BrowserLoadOutcomeTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
