#include <QVariant>
#include <filesystem>

#include "net/wait.h"
#include "platform/data_folders.h"
#include "platform/qt/browser_control.h"
#include "player/player_page.h"
#include "series/eval_script_runner.h"
#include "series/script_page.h"

namespace flickvane {
namespace {

// The number of the newest run on a browser, kept on the browser itself so
// every runner over the same browser sees it.
constexpr const char* kRunProperty = "flickvaneScriptRun";

unsigned TakeRunNumber(BrowserControl& browser) {
  const unsigned run = browser.property(kRunProperty).toUInt() + 1;
  browser.setProperty(kRunProperty, run);
  return run;
}

bool Newest(BrowserControl& browser, unsigned run) { return browser.property(kRunProperty).toUInt() == run; }

}  // namespace

std::string EvalScriptRunner::RunPackedScript(const std::string& script) {
  const unsigned run = TakeRunNumber(browser_);
  try {
    WriteBufferFile(kScriptBufferName, ScriptPageText(script));
  } catch (const IoError&) {
    return "";
  }
  try {
    browser_.SetSilent(true);
  } catch (...) {
  }
  const std::string address = BufferFileAddress(kScriptBufferName);
  browser_.SetOwnFile(address);

  // Only a completion of this run's page counts: without one, the body in
  // hand is an older page's.
  bool loaded = false;
  auto previous = browser_.OnNavigateComplete2;
  browser_.OnNavigateComplete2 = [&loaded, &browser = browser_, run, previous](const std::string& shown) {
    if (Newest(browser, run)) loaded = true;
    if (previous) previous(shown);
  };
  struct Restore {
    BrowserControl& browser;
    std::function<void(const std::string&)> handler;
    ~Restore() { browser.OnNavigateComplete2 = handler; }
  } restore{browser_, previous};

  browser_.Navigate(address);
  WaitWithMessages(kScriptRunMs);
  // The engine's first page starts its render process, which alone can take
  // longer than the script's time; a page still on its way gets until the
  // limit to finish.
  for (unsigned waited = kScriptRunMs; !loaded && Newest(browser_, run) && !ApplicationTerminating() &&
                                       waited < kScriptLoadLimitMs;
       waited += 20)
    WaitWithMessages(20);
  if (!Newest(browser_, run)) return "";
  std::string output;
  try {
    if (!loaded || browser_.IsLoading()) throw DocumentError("the script page did not finish");
    output = browser_.Document().BodyText();
  } catch (const DocumentError&) {
      if (Newest(browser_, run)) browser_.ResetPage();
    return "";
  }
  WaitWithMessages(kScriptAfterReadMs);
  // A newer run now owns the buffer file.
  if (!Newest(browser_, run)) return output;
  std::error_code ignored;
  std::filesystem::remove(DataPath(DataKind::Runtime, kScriptBufferName), ignored);
  return output;
}

}  // namespace flickvane
