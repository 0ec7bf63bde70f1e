#include "series/eval_script_runner.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/qt/browser_control.h"
#include "support/await_road.h"
#include "platform/qt/qt_startup.h"
#include "series/script_page.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

// A liveness bound, not a speed figure: the runner gives up on its own after
// 5000 ms for the page and 250 ms after reading, so a run that is still going
// at three times that was never going to end (an endless script holding the
// road). Its speed is the packed-script benchmark's business.
constexpr qint64 kGivesUpWithinMs = 3 * (5000 + 250);

class EvalScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
  }

  bool BufferFileExists() const { return fs::exists(home_.Path() / "buffertveval"); }

  // Starts script as a resolver does: from a worker thread, which waits
  // while the script runs on the GUI thread.
  std::future<std::string> Start(const std::string& script, CancelToken load = {}) {
    auto runner = std::make_shared<EvalScriptRunner>(browser_, load);
    return std::async(std::launch::async, [runner, script] { return runner->RunPackedScript(script); });
  }

  static std::string Finish(std::future<std::string>& run) {
    while (run.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(5);
    return run.get();
  }

  // Runs script and says how long it took.
  std::string Run(const std::string& script, qint64* elapsedMs = nullptr) {
    QElapsedTimer timer;
    timer.start();
    std::future<std::string> run = Start(script);
    std::string output = Finish(run);
    if (elapsedMs) *elapsedMs = timer.elapsed();
    return output;
  }

  testing::TempFolder home_;
  BrowserControl browser_{BrowserKind::Eval};
};

constexpr const char* kPacked =
    "eval(function(p,a,c,k,e,d){return p.replace('X','file')}('s1.addVariable(\\'X\\',\\'http://c/v.mp4\\');'))";

TEST_F(EvalScriptRunnerTest, WritesTheUnpackedSourceIntoAParagraphAndRemovesTheFile) {
  const std::string output = Run(kPacked);
  EXPECT_EQ(output, "s1.addVariable('file','http://c/v.mp4');") << output;
  EXPECT_FALSE(BufferFileExists());
}

TEST_F(EvalScriptRunnerTest, OutputIsReadAsTextNotMarkup) {
  // A host's query string with "&" and a "<" comes back as the script wrote it.
  const std::string output = Run(
      "eval(function(){return \"s1.addVariable('file','http://c/v.mp4?a=1&b=2');var t='1 &lt; 2';\"}())");
  EXPECT_EQ(output, "s1.addVariable('file','http://c/v.mp4?a=1&b=2');var t='1 < 2';");
}

TEST_F(EvalScriptRunnerTest, ScriptReachesNoNetworkNoFileNoWindow) {
  std::atomic<int> requests{0};
  httplib::Server server;
  server.Get(".*", [&requests](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content("LEAKED-FROM-SERVER", "text/html");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&server] { server.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  const std::string script =
      "eval(function(){var out=[];"
      "function xhr(u){try{var x=new XMLHttpRequest();x.open('GET',u,false);x.send();return 'x:'+x.responseText}"
      "catch(e){return 'x-refused'}}"
      "out.push(xhr('file:///etc/passwd'));out.push(xhr('" + base + "/xhr'));"
      "fetch('" + base + "/fetch').then(function(r){return r.text()}).then(function(t){"
      "document.body.insertAdjacentText('beforeend','F:'+t)},function(){});"
      "fetch('file:///etc/passwd').then(function(r){return r.text()}).then(function(t){"
      "document.body.insertAdjacentText('beforeend','P:'+t)},function(){});"
      "var i=new Image();i.src='" + base + "/image';"
      "document.write('<iframe src=\"file:///etc/passwd\"></iframe><iframe src=\"" + base + "/frame\"></iframe>');"
      "var w=window.open('" + base + "/popup');out.push(w?'window-opened':'no-window');"
      "return out.join(',')}())";
  const std::string output = Run(script);
  QTest::qWait(500);  // anything still on its way has had time to arrive
  server.stop();
  serving.join();

  // Nothing was added after the paragraph.
  EXPECT_EQ(output, "x-refused,x-refused,no-window") << output;
  EXPECT_EQ(requests.load(), 0);
  EXPECT_EQ(output.find("LEAKED"), std::string::npos);
  EXPECT_EQ(output.find("root:"), std::string::npos);
}

TEST_F(EvalScriptRunnerTest, EndlessOrThrowingScriptGivesNothingAndTheNextRunWorks) {
  struct Case {
    const char* name;
    std::string script;
  };
  for (const Case& c : {Case{"endless", "eval(function(){while(true){}}())"},
                        Case{"throws", "eval(function(){throw new Error('broken host')}())"}}) {
    SCOPED_TRACE(c.name);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    qint64 elapsed = 0;
    const std::string output = Run(c.script, &elapsed);
    ticker.stop();
    EXPECT_EQ(output, "") << output;
    EXPECT_LE(elapsed, kGivesUpWithinMs);
    EXPECT_GE(ticks, 5);  // the event loop kept running meanwhile
    EXPECT_EQ(Run(kPacked), "s1.addVariable('file','http://c/v.mp4');");
  }
}

// Two roads on the GUI thread share the one page: the later takes it over,
// and the earlier gives up empty rather than read the later's output.
TEST_F(EvalScriptRunnerTest, ALaterRunTakesOverAndNeitherGetsTheOthersOutput) {
  auto state = std::make_shared<testsupport::AwaitState<std::string>>();
  QTimer::singleShot(150, [this, state] {
    testsupport::DriveToEnd<std::string>(
        RunPackedScriptInBrowser(browser_, "eval(function(){return 'INNER'}())", {}), state);
  });
  const std::string outer =
      testsupport::Await(RunPackedScriptInBrowser(browser_, "eval(function(){return 'OUTER'}())", {}));
  while (!state->done) QTest::qWait(5);
  ASSERT_TRUE(state->value.has_value());
  EXPECT_EQ(*state->value, "INNER") << *state->value;
  EXPECT_EQ(outer, "");
  EXPECT_FALSE(BufferFileExists());
  // The browser is fine for the next run.
  EXPECT_EQ(Run("eval(function(){return 'AFTER'}())"), "AFTER");
}

// Resolvers on workers take turns instead: mirrors resolved side by side
// each get their own script's output.
TEST_F(EvalScriptRunnerTest, WorkersTakeTurnsAndEachGetsItsOwnOutput) {
  std::future<std::string> later;
  QTimer::singleShot(150, [this, &later] { later = Start("eval(function(){return 'SECOND'}())"); });
  const std::string first = Run("eval(function(){return 'FIRST'}())");
  ASSERT_TRUE(later.valid());
  EXPECT_EQ(first, "FIRST");
  EXPECT_EQ(Finish(later), "SECOND");
  EXPECT_FALSE(BufferFileExists());
}

// A load cancelled while its script runs (Stop, a newer choice, closing)
// gives the waiting worker an empty text at once, and the browser is fine
// for the next run.
TEST_F(EvalScriptRunnerTest, ACancelledLoadEndsItsRunAtOnce) {
  CancelSource load;
  std::future<std::string> run = Start("eval(function(){return 'CANCELLED'}())", load.Token());
  QTimer::singleShot(100, [&load] { load.Cancel(); });
  EXPECT_EQ(Finish(run), "");
  EXPECT_EQ(Run(kPacked), "s1.addVariable('file','http://c/v.mp4');");
}

// Past what a page handed over as content may hold: the page comes from a
// copy of the buffer file, which is gone afterwards.
TEST_F(EvalScriptRunnerTest, FiveMegabyteScriptRuns) {
  const std::string script = "eval(function(p){return p.length}('" + std::string(5 << 20, 'a') + "'))";
  qint64 elapsed = 0;
  EXPECT_EQ(Run(script, &elapsed), std::to_string(5 << 20));
  EXPECT_LE(elapsed, kGivesUpWithinMs);
  EXPECT_FALSE(fs::exists(home_.Path() / "buffertveval.html"));
  EXPECT_EQ(Run(kPacked), "s1.addVariable('file','http://c/v.mp4');");
}

// Whether the process has ended (gone, or a zombie no longer running).
bool ProcessEnded(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// An idle engine costs nothing: no page before the first script, a page
// with its render process while a script runs, and neither once the run has
// ended, whichever way it ended; the next script still resolves.
TEST_F(EvalScriptRunnerTest, HoldsAPageAndRenderProcessOnlyWhileAScriptRuns) {
  EXPECT_FALSE(browser_.HasPage());
  EXPECT_TRUE(browser_.findChildren<QWebEnginePage*>().isEmpty());
  struct Case {
    const char* name;
    std::string script;
    std::string output;
    int cancelAfterMs;  // 0: the load stays wanted
  };
  for (const Case& c : {Case{"resolves", kPacked, "s1.addVariable('file','http://c/v.mp4');", 0},
                        Case{"endless", "eval(function(){while(true){}}())", "", 0},
                        Case{"cancelled", "eval(function(){while(true){}}())", "", 300}}) {
    SCOPED_TRACE(c.name);
    bool pageWhileRunning = false;
    qint64 renderPid = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      for (QWebEnginePage* page : browser_.findChildren<QWebEnginePage*>()) {
        pageWhileRunning = pageWhileRunning || browser_.HasPage();
        if (page->renderProcessPid() > 0) renderPid = page->renderProcessPid();
      }
    });
    probe.start(10);
    CancelSource load;
    if (c.cancelAfterMs > 0) QTimer::singleShot(c.cancelAfterMs, [&load] { load.Cancel(); });
    std::future<std::string> run = Start(c.script, load.Token());
    EXPECT_EQ(Finish(run), c.output);
    // A cancelled run hands back at once and lets its page go at its next wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !browser_.HasPage(); }, 5000));
    probe.stop();
    EXPECT_TRUE(pageWhileRunning);
    ASSERT_GT(renderPid, 0);
    EXPECT_TRUE(browser_.findChildren<QWebEnginePage*>().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([renderPid] { return ProcessEnded(renderPid); }, 5000)) << renderPid;
  }
  EXPECT_EQ(Run(kPacked), "s1.addVariable('file','http://c/v.mp4');");
  EXPECT_FALSE(browser_.HasPage());
}

TEST_F(EvalScriptRunnerTest, UnwritableFolderGivesNothing) {
  qputenv("FLICKVANE_HOME", QByteArray::fromStdString((home_.Path() / "missing").string() + "/"));
  EXPECT_EQ(Run(kPacked), "");
}

}  // namespace
}  // namespace flickvane
