#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "platform/data_folders.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/player_page.h"
#include "series/eval_script_runner.h"
#include "series/script_page.h"

namespace flickvane {
namespace {

// The number of the newest run on a browser, kept on the browser itself so
// every run over the same browser sees it.
constexpr const char* kRunProperty = "flickvaneScriptRun";

unsigned TakeRunNumber(BrowserControl& browser) {
  const unsigned run = browser.property(kRunProperty).toUInt() + 1;
  browser.setProperty(kRunProperty, run);
  return run;
}

bool Newest(const QPointer<BrowserControl>& browser, unsigned run) {
  return browser && browser->property(kRunProperty).toUInt() == run;
}

// How often a worker waiting for a script looks whether its load was cancelled.
constexpr auto kWorkerLookMs = std::chrono::milliseconds(20);

QCoro::Task<> RunForWorker(QPointer<BrowserControl> browser, std::string script, CancelToken load,
                           std::shared_ptr<std::promise<std::string>> output) {
  std::string text;
  if (browser) {
    try {
      text = co_await RunPackedScriptInBrowser(*browser, std::move(script), load);
    } catch (...) {
    }
  }
  output->set_value(std::move(text));
}

}  // namespace

QCoro::Task<std::string> RunPackedScriptInBrowser(BrowserControl& control, std::string script, CancelToken load) {
  QPointer<BrowserControl> browser(&control);
  const unsigned run = TakeRunNumber(control);
  // Between scripts the engine holds no page, and so no render process: a
  // run gives its page up as it ends, however it ends, unless a newer run
  // has taken the browser over. A stuck page goes with it.
  struct Release {
    QPointer<BrowserControl> browser;
    unsigned run;
    ~Release() {
      if (Newest(browser, run)) browser->ReleasePage();
    }
  } release{browser, run};
  try {
    WriteBufferFile(kScriptBufferName, ScriptPageText(script));
  } catch (const IoError&) {
    co_return "";
  }
  control.SetSilent(true);
  const std::string address = BufferFileAddress(kScriptBufferName);
  control.SetOwnFile(address);

  // Only a completion of this run's page counts: without one, the body in
  // hand is an older page's.
  auto loaded = std::make_shared<bool>(false);
  auto previous = control.OnNavigateComplete2;
  control.OnNavigateComplete2 = [loaded, browser, run, previous](const std::string& shown) {
    if (Newest(browser, run)) *loaded = true;
    if (previous) previous(shown);
  };
  struct Restore {
    QPointer<BrowserControl> browser;
    std::function<void(const std::string&)> handler;
    ~Restore() {
      if (browser) browser->OnNavigateComplete2 = handler;
    }
  } restore{browser, previous};

  control.Navigate(address);
  const bool wanted = co_await Sleep(kScriptRunMs, load);
  if (!wanted) co_return "";
  // The engine's first page starts its render process, which alone can take
  // longer than the script's time; a page still on its way gets until the
  // limit to finish.
  for (unsigned waited = kScriptRunMs; !*loaded && Newest(browser, run) && waited < kScriptLoadLimitMs;
       waited += 20) {
    const bool stillWanted = co_await Sleep(20, load);
    if (!stillWanted) co_return "";
  }
  if (!Newest(browser, run)) co_return "";
  std::string output;
  try {
    if (!*loaded || browser->IsLoading()) throw DocumentError("the script page did not finish");
    output = co_await browser->Document().BodyText();
  } catch (const DocumentError&) {
    co_return "";
  }
  // The file goes after a pause either way; a cancelled load still hands on
  // what the page gave, for nobody to use.
  co_await Sleep(kScriptAfterReadMs, load);
  // A newer run now owns the buffer file.
  if (!Newest(browser, run)) co_return output;
  std::error_code ignored;
  std::filesystem::remove(DataPath(DataKind::Runtime, kScriptBufferName), ignored);
  co_return output;
}

EvalScriptRunner::EvalScriptRunner(BrowserControl& browser, CancelToken load)
    : browser_(&browser), load_(std::move(load)) {}

std::string EvalScriptRunner::RunPackedScript(const std::string& script) {
  // Mirrors resolve side by side, but the engine has one page: a second run
  // would take it over and leave the first with nothing. Runs from workers
  // take turns; a cancelled one leaves the queue.
  static std::timed_mutex oneRunAtATime;
  std::unique_lock<std::timed_mutex> turn(oneRunAtATime, std::defer_lock);
  while (!turn.try_lock_for(kWorkerLookMs))
    if (load_.Cancelled()) return "";
  auto output = std::make_shared<std::promise<std::string>>();
  std::future<std::string> answer = output->get_future();
  QPointer<BrowserControl> browser = browser_;
  CancelToken load = load_;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [browser, script, load, output] { StartRoad(RunForWorker(browser, script, load, output)); },
      Qt::QueuedConnection);
  // The run ends by itself at its time limits; a cancelled load need not
  // wait for it, and a closing program may never run it at all.
  while (answer.wait_for(kWorkerLookMs) != std::future_status::ready)
    if (load_.Cancelled()) return "";
  return answer.get();
}

}  // namespace flickvane
