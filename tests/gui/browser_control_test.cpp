/*
 * Checks the browser control against the real web engine: navigation and completion events, vetoes
 * of page- and program-started navigations, case-insensitive document access, style sheet
 * insertion, silent dialogs, popup windows, the eval browser's isolation and the context-menu
 * handler. Recorder ties one control to vectors of asked and completed addresses and an optional
 * refuse predicate that cancels navigations. Pages are written as files into one per-process
 * temporary folder, or served by small local HTTP servers on threads, and WaitFor polls while Qt
 * events keep running.
 */
#include "platform/qt/browser_control.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/program_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;

// One temporary program folder for the run: the shared browser profile keeps
// its storage in the folder it first sees.
const fs::path& TempHome() {
  // The static initialiser runs once per process, so FLICKVANE_HOME is set before the first
  // browser is created and every page lands in the same folder.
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

// Polls every 10 ms while qWait processes events, then checks once more after the loop; the
// default 10000 ms gives up to 1000 polls plus the final one.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (done()) return true;
    QTest::qWait(10);
  }
  return done();
}

// A browser with its events recorded.
struct Recorder {
  // Display is the default kind; TempHome is called before showing so the folder and environment
  // exist first.
  explicit Recorder(BrowserKind kind = BrowserKind::Display) : browser(kind) {
    TempHome();
    browser.resize(640, 480);
    browser.show();
    // Every asked address is recorded before the predicate runs, so refused navigations still show
    // in asked; cancel is only ever set to true.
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
  // Succeeds only when a completion arrives for exactly this address.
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

  // The same address is tried twice, once by the program and once by the page's own script, and
  // both must be vetoed.
  r.browser.Navigate(second);                                                    // by the program
  testsupport::RunScriptNow(r.browser, "location.href = " + std::string("'") + second + "'; 1");  // by the page
  // A refused navigation raises no event to wait for, so a fixed wait lets any stray load happen
  // first.
  QTest::qWait(1500);
  EXPECT_TRUE(r.Asked(second));
  EXPECT_FALSE(r.Completed(second));
  // The address and the body still belong to the first page.
  EXPECT_EQ(r.browser.Address(), first);
  EXPECT_EQ(testsupport::Await(r.browser.Document().BodyInnerHtml()), "first");

  // With the predicate cleared, the same address loads normally.
  r.refuse = nullptr;
  EXPECT_TRUE(r.Load(second));
  EXPECT_EQ(testsupport::Await(r.browser.Document().BodyInnerHtml()), "second");
}

TEST(BrowserControl, SubFrameNavigationsAreAskedAndCanBeRefused) {
  const std::string inner = WritePage("inner.html", "<html><body>inner text</body></html>");
  const std::string outer =
      WritePage("outer.html", "<html><body><iframe id=f src=\"inner.html\"></iframe></body></html>");
  const std::string frameText =
      "var d = document.getElementById('f').contentDocument; d && d.body ? d.body.innerHTML : 'none'";
  // The same page runs once with the frame allowed and once with it refused; in both runs the
  // frame's address must be asked.
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refused" : "allowed");
    Recorder r;
    r.browser.SetLocalFiles({inner});  // a display page loads only the local files it was given
    if (refuse) r.refuse = [&](const std::string& a) { return a == inner; };
    ASSERT_TRUE(r.Load(outer));
    QTest::qWait(500);
    EXPECT_TRUE(r.Asked(inner));
    // The frame shows its text only when its navigation was allowed.
    EXPECT_EQ(testsupport::RunScriptNow(r.browser, frameText) == "inner text", !refuse);
  }
}

// Loads a page with one head style sheet, a body scrolling on x and an absolutely placed div with
// id box.
class DocumentAccess : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        r.Load(WritePage("document.html",
                         "<html><head><style>p { color: red; }</style></head>"
                         "<body style=\"overflow-x: scroll\"><div id=\"box\" style=\"position: absolute\">"
                         "</div></body></html>")));
  }
  PageDocument& doc() { return r.browser.Document(); }
  Recorder r;
};

TEST_F(DocumentAccess, NamesMatchWithoutRegardToCase) {
  // Each row writes a name in one letter case and reads it back in another; the expected value is
  // the form the engine reports, such as "#000000" read as "rgb(0, 0, 0)".
  const struct {
    std::function<void(PageDocument&)> set;
    std::function<std::string(PageDocument&)> get;
    std::string expected;
  } rows[] = {
      {[](PageDocument& d) { testsupport::Await(d.SetBodyStyle("OVERFLOWX", "hidden")); },
       [](PageDocument& d) { return testsupport::Await(d.BodyStyle("overflow-x")); }, "hidden"},
      {[](PageDocument& d) { testsupport::Await(d.SetBodyStyle("borderstyle", "none")); },
       [](PageDocument& d) { return testsupport::Await(d.BodyStyle("borderStyle")); }, "none"},
      {[](PageDocument& d) { testsupport::Await(d.SetElementStyle("box", "BackgroundColor", "#000000")); },
       [](PageDocument& d) { return testsupport::Await(d.ElementStyle("box", "backgroundcolor")); }, "rgb(0, 0, 0)"},
      {[](PageDocument& d) { testsupport::Await(d.SetElementStyle("box", "WIDTH", "100%")); },
       [](PageDocument& d) { return testsupport::Await(d.ElementStyle("box", "width")); }, "100%"},
      {[](PageDocument& d) { testsupport::Await(d.SetElementStyle("box", "background", "")); },
       [](PageDocument& d) { return testsupport::Await(d.ElementStyle("box", "Background")); }, ""},
      {[](PageDocument& d) { testsupport::Await(d.SetBodyAttribute("scroll", "no")); },
       [](PageDocument& d) { return testsupport::Await(d.BodyAttribute("SCROLL")); }, "no"},
  };
  for (const auto& row : rows) {
    row.set(doc());
    EXPECT_EQ(row.get(doc()), row.expected);
  }
  // A document property set under an upper-case name is seen by the page's script as bgColor.
  testsupport::Await(doc().SetDocumentProperty("BGCOLOR", "#000000"));
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "document.bgColor"), "#000000");
}

TEST_F(DocumentAccess, MissingThingsAndRejectedValuesRaise) {
  // Each row names a missing element, an unknown property, a value the engine rejects, an unknown
  // document property or an absent attribute, and each must throw DocumentError.
  const std::function<void(PageDocument&)> rows[] = {
      [](PageDocument& d) { testsupport::Await(d.SetElementStyle("missing", "width", "1px")); },
      [](PageDocument& d) { testsupport::Await(d.ElementStyle("missing", "width")); },
      [](PageDocument& d) { testsupport::Await(d.ElementStyle("box", "noSuchProperty")); },
      [](PageDocument& d) { testsupport::Await(d.SetBodyStyle("noSuchProperty", "1")); },
      [](PageDocument& d) { testsupport::Await(d.SetElementStyle("box", "position", "float")); },
      [](PageDocument& d) { testsupport::Await(d.SetDocumentProperty("noSuchThing", "x")); },
      [](PageDocument& d) { testsupport::Await(d.BodyAttribute("data-none")); },
  };
  for (const auto& row : rows) EXPECT_THROW(row(doc()), DocumentError);
  EXPECT_EQ(testsupport::Await(doc().ElementStyle("box", "position")), "absolute");  // the rejected value changed nothing

  // With the body removed, both reading and writing through the body throw.
  testsupport::RunScriptNow(r.browser, "document.documentElement.removeChild(document.body); 1");
  EXPECT_THROW(testsupport::Await(doc().BodyInnerHtml()), DocumentError);
  EXPECT_THROW(testsupport::Await(doc().SetBodyStyle("height", "100%")), DocumentError);
}

TEST_F(DocumentAccess, CreatesStyleSheetsAtAPosition) {
  // The head's style element is the only sheet at first.
  EXPECT_EQ(testsupport::Await(doc().StyleSheetCount()), 1);
  testsupport::Await(doc().CreateStyleSheet(0, "#box { color: rgb(1, 2, 3); }"));
  // Position 5 is past the end of two sheets, and the sheet lands last, at index 2, as the next
  // checks show.
  testsupport::Await(doc().CreateStyleSheet(5, "#box { z-index: 7; }"));
  EXPECT_EQ(testsupport::Await(doc().StyleSheetCount()), 3);
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "document.styleSheets[0].cssRules[0].selectorText"), "#box");
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "document.styleSheets[2].cssRules[0].cssText"), "#box { z-index: 7; }");
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "getComputedStyle(document.getElementById('box')).color"), "rgb(1, 2, 3)");
  // The body markup is unchanged, so added sheets do not show up in the body.
  EXPECT_EQ(testsupport::Await(doc().BodyInnerHtml()), "<div id=\"box\" style=\"position: absolute\"></div>");
}

// Sites keep sheets in their body too: a sheet added after all of them wins
// over every one, wherever they stand.
TEST(BrowserControl, StyleSheetAddedLastFollowsSheetsInTheBody) {
  // The page holds three sheets, one in the head and two in the body, the third loaded from a
  // data: link.
  Recorder r;
  const std::string page = WritePage(
      "body-sheets.html",
      "<html><head><style>.tt span{display:none}</style></head><body>"
      "<div class=\"tt\"><span id=\"tip\">tip</span></div><div id=\"popup\" class=\"popup_login\">x</div>"
      "<style>.tt span{display:block}</style><link rel=\"stylesheet\" href=\"data:text/css,.popup_login{visibility:visible}\">"
      "<p>after</p></body></html>");
  ASSERT_TRUE(r.Load(page));
  // The linked sheet arrives later, so the test waits until all three are counted before adding
  // its own.
  ASSERT_TRUE(WaitFor([&] { return testsupport::RunScriptNow(r.browser, "document.styleSheets.length") == "3"; }));
  PageDocument& doc = r.browser.Document();
  // Inserting at the current count puts the new sheet after all the others, so its rules win over
  // the body's.
  testsupport::Await(doc.CreateStyleSheet(testsupport::Await(doc.StyleSheetCount()), ".tt span{display:none} .popup_login{visibility:hidden}"));
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "getComputedStyle(document.getElementById('tip')).display"), "none");
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "getComputedStyle(document.getElementById('popup')).visibility"), "hidden");
}

// Closes every dialog that shows up and counts them.
struct DialogWatch {
  // Every 50 ms, each visible dialog is counted and rejected, which also unblocks a page waiting
  // on it.
  DialogWatch() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible()) {
          ++seen;
          box->reject();
        }
      }
    });
    timer.start(50);
  }
  QTimer timer;
  int seen = 0;
};

TEST(BrowserControl, SilentModeSwallowsAlerts) {
  const std::string page = WritePage("alert.html",
                                     "<html><body><script>alert('hello'); confirm('sure?'); prompt('name?');"
                                     " document.title = 'after';</script></body></html>");
  // Silent mode must raise no dialogs; without it, alert, confirm and prompt give three.
  for (bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "not silent");
    DialogWatch watch;
    Recorder r;
    r.browser.SetSilent(silent);
    EXPECT_EQ(r.browser.Silent(), silent);
    r.browser.Navigate(page);
    EXPECT_TRUE(WaitFor([&] {
      try {
        // A 200 ms limit keeps each poll short while a dialog still blocks the page.
        return testsupport::RunScriptNow(r.browser, "document.title", 200) == "after";
      } catch (const DocumentError&) {
        return false;  // the page waits for a dialog
      }
    }));
    EXPECT_EQ(watch.seen, silent ? 0 : 3);
  }
}

// Popup windows are found by their object name and must be visible.
std::vector<QWidget*> PopupWindows() {
  std::vector<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "BrowserPopupWindow" && w->isVisible()) found.push_back(w);
  return found;
}

TEST(BrowserControl, NewWindowCanBeCancelledOrOpensInAPlainWindow) {
  const std::string popup = WritePage("popup.html", "<html><body>popup</body></html>");
  const std::string opener =
      WritePage("opener.html", "<html><body><script>window.open('popup.html');</script></body></html>");
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "allowed");
    Recorder r;
    int asked = 0;
    // The handler is asked once per window.open and sets cancel from the loop variable.
    r.browser.OnNewWindow3 = [&](bool& c) {
      ++asked;
      c = cancel;
    };
    ASSERT_TRUE(r.Load(opener));
    ASSERT_TRUE(WaitFor([&] { return asked == 1; }));
    if (cancel) {
      // After a cancel there is nothing to wait for, so a fixed wait gives a wrongly opened window
      // time to show.
      QTest::qWait(500);
      EXPECT_TRUE(PopupWindows().empty());
    } else {
      ASSERT_TRUE(WaitFor([&] { return PopupWindows().size() == 1; }));
      auto* control = PopupWindows().front()->findChild<BrowserControl*>();
      ASSERT_NE(control, nullptr);
      EXPECT_TRUE(WaitFor([&] { return control->Address() == popup; }));
      // The popup is closed and must disappear before the next loop round.
      PopupWindows().front()->close();
      EXPECT_TRUE(WaitFor([&] { return PopupWindows().empty(); }));
    }
  }
}

TEST(BrowserControl, EvalBrowserLoadsOnlyItsOwnFile) {
  std::atomic<int> hits{0};
  httplib::Server server;
  // Counts every request of any path; the CORS header lets a file page's fetch and script reach
  // it.
  server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content("document.title = 'fetched';", "text/javascript");
  });
  // The server binds a free local port and listens on its own thread; stop and join at the end end
  // that thread.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  const std::string net = "http://127.0.0.1:" + std::to_string(port);
  const std::string secret = WritePage("secret.txt", "SECRET");
  const std::string other = WritePage("other.html", "<html><body>other</body></html>");
  const std::string picture =
      WritePage("picture.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"></svg>");
  // Tries the network and the disk every way a page can.
  const std::string own =
      WritePage("buffertveval",
                "<html><body><script>document.write('own page ran');</script>"
                "<img src=\"" +
                    net + "/img\"><img id=p src=\"" + picture + "\"><script src=\"" + net +
                    "/script.js\"></script>"
                    "<iframe id=f src=\"" +
                    secret + "\"></iframe><iframe src=\"" + net +
                    "/frame\"></iframe>"
                    "<script>fetch('" +
                    net +
                    "/fetch').catch(function () {});"
                    "var x = new XMLHttpRequest();"
                    "try { x.open('GET', '" +
                    secret +
                    "', false); x.send(); document.title = x.responseText; }"
                    " catch (e) {}"
                    "window.open('" +
                    net + "/window');</script></body></html>");
  const std::string readFrame =
      "try { var d = document.getElementById('f').contentDocument; d && d.body ? d.body.innerText : '' }"
      " catch (e) { '' }";

  const std::string pictureWidth = "String(document.getElementById('p').naturalWidth)";

  {  // The same page in a display browser given these files reaches both: the page is a fair test.
    Recorder display;
    display.browser.SetLocalFiles({picture, secret});
    display.browser.OnNewWindow3 = [](bool& cancel) { cancel = true; };
    ASSERT_TRUE(display.Load(own));
    EXPECT_TRUE(WaitFor([&] { return hits > 0; }));
    EXPECT_TRUE(WaitFor([&] { return testsupport::RunScriptNow(display.browser, pictureWidth) == "10"; }));
  }
  // The counter is reset so only the eval browser's requests count below.
  hits = 0;

  Recorder eval(BrowserKind::Eval);
  eval.browser.SetOwnFile(own);
  int windows = 0;
  // Counts new-window requests; the eval browser must not even ask.
  eval.browser.OnNewWindow3 = [&](bool&) { ++windows; };
  ASSERT_TRUE(eval.Load(own));
  EXPECT_NE(testsupport::Await(eval.browser.Document().BodyInnerHtml()).find("own page ran"), std::string::npos);
  // Both navigations away, to the network and to another file, must be ignored, leaving the own
  // file shown.
  eval.browser.Navigate(net + "/page");
  eval.browser.Navigate(other);
  QTest::qWait(1500);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(windows, 0);
  EXPECT_EQ(eval.browser.Address(), own);
  EXPECT_EQ(testsupport::RunScriptNow(eval.browser, "document.title").find("SECRET"), std::string::npos);
  EXPECT_EQ(testsupport::RunScriptNow(eval.browser, readFrame).find("SECRET"), std::string::npos);
  // A natural width of 0 means the local picture was not loaded.
  EXPECT_EQ(testsupport::RunScriptNow(eval.browser, pictureWidth), "0");
  EXPECT_TRUE(eval.browser.Silent());

  server.stop();
  thread.join();
}

// Counts each context-menu request and returns handled, which decides whether the engine still
// shows its own menu.
struct CountingUiHandler : BrowserUiHandler {
  bool ShowContextMenu() override {
    ++asked;
    return handled;
  }
  bool handled = true;
  int asked = 0;
};

QWidget* VisibleMenu() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QMenu") && w->isVisible()) return w;
  return nullptr;
}

TEST(BrowserControl, AsksTheUiHandlerBeforeAContextMenu) {
  const std::string page = WritePage("menu.html", "<html><body style=\"height: 400px\">menu</body></html>");
  for (bool handled : {true, false}) {
    SCOPED_TRACE(handled ? "handled" : "not handled");
    Recorder r;
    CountingUiHandler handler;
    handler.handled = handled;
    r.browser.SetUiHandler(&handler);
    ASSERT_TRUE(r.Load(page));
    QWidget* surface = &r.browser;
    // The right click goes to the last child focus proxy found, or the control itself when none
    // has one.
    for (QWidget* w : r.browser.findChildren<QWidget*>())
      if (w->focusProxy()) surface = w->focusProxy();
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(WaitFor([&] { return handler.asked == 1; }, 3000));
    // A menu may appear only when the handler returned false.
    EXPECT_EQ(WaitFor([&] { return VisibleMenu() != nullptr; }, 500), !handled);
    if (QWidget* menu = VisibleMenu()) menu->close();
  }
}


// Pages served over HTTP: an outer page whose frame answers later than the
// page itself, and script links in the page and in a same-site frame.
class FramePages {
 public:
  // Starts a local server with four pages and listens on a thread; the destructor stops the server
  // and joins the thread.
  FramePages() {
    server_.Get("/outer", [](const httplib::Request&, httplib::Response& res) {
      // As ad frames do, the frame comes in after the page has loaded.
      res.set_content(
          "<html><body>outer<script>window.onload = function () { setTimeout(function () {"
          " var f = document.createElement('iframe'); f.src = '/late'; document.body.appendChild(f); }, 300); };"
          "</script></body></html>",
          "text/html");
    });
    // The 600 ms delay makes the frame complete well after the outer page, which adds the frame
    // 300 ms after its own load.
    server_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("<html><body>late frame</body></html>", "text/html");
    });
    server_.Get("/links", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(
          "<html><body><a id=ok href=\"javascript:document.title='admitted'\">ok</a>"
          "<a id=no href=\"javascript:document.title='refused'\">no</a>"
          "<iframe id=f src=\"/frame-links\"></iframe></body></html>",
          "text/html");
    });
    server_.Get("/frame-links", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body><a id=ok href=\"javascript:document.title='admitted'\">ok</a></body></html>",
                      "text/html");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FramePages() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// The completion list must hold exactly the outer page and then the late frame, in that order.
TEST(BrowserControl, SubFrameCompletionsAreRaised) {
  FramePages pages;
  Recorder r;
  ASSERT_TRUE(r.Load(pages.Url("/outer")));
  // The frame completes after the page itself and still raises the event.
  EXPECT_TRUE(WaitFor([&] { return r.Completed(pages.Url("/late")); }));
  EXPECT_EQ(r.completed, (std::vector<std::string>{pages.Url("/outer"), pages.Url("/late")}));
}

TEST(BrowserControl, ScriptLinksAskFirstAndRunOnlyWhenAdmitted) {
  FramePages pages;
  Recorder r;
  const std::string admitted = "javascript:document.title='admitted'";
  // The rfind at position 0 tests the prefix: every javascript: link is refused except the
  // admitted one.
  r.refuse = [&](const std::string& a) { return a.rfind("javascript:", 0) == 0 && a != admitted; };
  ASSERT_TRUE(r.Load(pages.Url("/links")));
  // Waiting for the frame makes sure its link exists before it is clicked.
  ASSERT_TRUE(WaitFor([&] { return r.Completed(pages.Url("/frame-links")); }));

  testsupport::RunScriptNow(r.browser, "document.getElementById('no').click(); 1");
  EXPECT_TRUE(WaitFor([&] { return r.Asked("javascript:document.title='refused'"); }));
  QTest::qWait(300);
  // The refused link ran no script, so the title stays empty.
  EXPECT_EQ(testsupport::RunScriptNow(r.browser, "document.title"), "");

  testsupport::RunScriptNow(r.browser, "document.getElementById('ok').click(); 1");
  EXPECT_TRUE(WaitFor([&] { return testsupport::RunScriptNow(r.browser, "document.title") == "admitted"; }));

  // A link in a frame goes the same way.
  const std::string frameTitle = "document.getElementById('f').contentDocument.title";
  // The frame is served from the same origin, so the outer page's script can reach its document
  // and click its link.
  testsupport::RunScriptNow(r.browser, "document.getElementById('f').contentDocument.getElementById('ok').click(); 1");
  EXPECT_TRUE(WaitFor([&] { return testsupport::RunScriptNow(r.browser, frameTitle) == "admitted"; }));
}

}  // namespace
}  // namespace flickvane
