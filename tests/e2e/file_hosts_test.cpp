// Every file-host profile resolves its demo host into the address of a
// playable clip: the common packer read without any script engine, other
// packed scripts through the real eval browser.
#include <QTest>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "demo/demo_sites.h"
#include "demo/packer.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/qt_startup.h"
#include "series/eval_script_runner.h"
#include "series/file_host_resolvers.h"
#include "series/packed_script.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

// One row of the host table: its name labels the test case and its failure output, the mirror is
// the page handed to the resolver, and engineRuns is compared exactly with the runner's count, so
// rows that leave it at 0 must resolve without the eval browser.
struct HostRow {
  const char* name;
  std::string mirror;    // "{P}" stands for the demo sites' port
  std::string expected;  // likewise; empty: the mirror cannot be resolved
  int engineRuns = 0;    // scripts the eval browser runs on the way
};
// Gtest prints a failing parameter through this, so a failure names the row instead of dumping its
// strings.
void PrintTo(const HostRow& row, std::ostream* os) { *os << row.name; }

// Counts the scripts given to the engine, and runs them there.
class CountingRunner : public ScriptRunner {
 public:
  // Only a reference is kept, so the wrapped runner must outlive this one; in the test both are
  // locals and the engine is declared first.
  explicit CountingRunner(ScriptRunner& engine) : engine_(engine) {}
  // The count rises before delegating, so a script still counts if the engine throws or fails.
  std::string RunPackedScript(const std::string& script) override {
    ++runs;
    return engine_.RunPackedScript(script);
  }
  // Atomic because the resolver calls RunPackedScript from the worker thread started in Resolve
  // while the test thread later reads the count.
  std::atomic<int> runs = 0;

 private:
  ScriptRunner& engine_;
};

std::string WithPort(std::string text, int port) {
  for (size_t at; (at = text.find("{P}")) != std::string::npos;) text.replace(at, 3, std::to_string(port));
  return text;
}

class FileHostsTest : public ::testing::TestWithParam<HostRow> {
 protected:
  // One temporary home, one demo server and one eval browser serve every row and the base test;
  // Start(0) must return a positive value or the suite stops.
  static void SetUpTestSuite() {
    home_ = new testing::TempFolder;
    demo_ = new demo::DemoSites;
    ASSERT_GT(demo_->Start(0), 0);
    browser_ = new BrowserControl(BrowserKind::Eval);
  }
  // The browser goes first, then the server is stopped before it is deleted, and the home folder
  // last.
  static void TearDownTestSuite() {
    delete browser_;
    demo_->Stop();
    delete demo_;
    delete home_;
  }
  // Each test points FLICKVANE_HOME at the shared folder, with a trailing slash, and installs the
  // demo server's site table.
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_->Path().string() + "/"));
    UseSites(demo_->Sites());
  }

  // As the window resolves a mirror: on a worker thread, with packed
  // scripts run in the eval browser on this (the GUI) thread meanwhile.
  static std::string Resolve(const std::string& mirror, ScriptRunner& runner) {
    // The worker is polled with a zero wait and qWait(5) between polls, so the GUI thread keeps
    // handling events; a plain get() would block the thread the eval browser runs on.
    auto resolving =
        std::async(std::launch::async, [&] { return ResolveMirror(mirror, HttpFetcher(), runner, Sites()); });
    while (resolving.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(5);
    // get() also rethrows any exception the resolver threw on the worker.
    return resolving.get();
  }
  static std::string RunInEngine(const std::string& script) {
    // A new engine with a fresh CancelToken per call, driven from a worker exactly as Resolve
    // drives the resolver.
    EvalScriptRunner engine(*browser_, CancelToken());
    auto running = std::async(std::launch::async, [&] { return engine.RunPackedScript(script); });
    while (running.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(5);
    return running.get();
  }

  // Status and content type of a GET of address on the demo server.
  static std::pair<int, std::string> Fetch(const std::string& address) {
    const std::string rest = address.substr(address.find("://") + 3);
    const std::string host = rest.substr(0, rest.find('/'));
    httplib::Client client("127.0.0.1", demo_->Port());
    auto res = client.Get(rest.substr(rest.find('/')), {{"Host", host}});
    // No response at all comes back as status 0 and an empty type, which fails both checks in the
    // test.
    if (!res) return {0, ""};
    return {res->status, res->get_header_value("Content-Type")};
  }

  // Static so that SetUpTestSuite and the static helpers share them; the definitions below start
  // them null.
  static testing::TempFolder* home_;
  static demo::DemoSites* demo_;
  static BrowserControl* browser_;
};

testing::TempFolder* FileHostsTest::home_ = nullptr;
demo::DemoSites* FileHostsTest::demo_ = nullptr;
BrowserControl* FileHostsTest::browser_ = nullptr;

TEST_P(FileHostsTest, ResolvesToAPlayableClip) {
  const int port = demo_->Port();
  EvalScriptRunner engine(*browser_, CancelToken());
  CountingRunner runner(engine);
  const std::string mirror = WithPort(GetParam().mirror, port);
  // Resolution goes through the counting wrapper, so every packed script the resolver hands to the
  // engine is counted.
  const std::string file = Resolve(mirror, runner);
  const std::string expected = WithPort(GetParam().expected, port);
  EXPECT_EQ(file, expected);
  EXPECT_EQ(runner.runs, GetParam().engineRuns);
  // Rows that cannot be resolved end here, after the empty result and the run count are checked.
  if (expected.empty()) return;
  const auto [status, type] = Fetch(file);
  EXPECT_EQ(status, 200);
  // rfind from position 0 is a prefix test: the content type must begin with "video/".
  EXPECT_EQ(type.rfind("video/", 0), 0u) << type;
}

// What the resolver reads from the packer's output is what the engine gets
// from running it, in every base the packer writes.
TEST_F(FileHostsTest, TheEngineAgreesWithTheReaderInEveryBase) {
  // The source holds a setup call and a handler with a loop, so the packer has repeated words to
  // replace; both the reader and the engine must give it back byte for byte.
  const std::string setup =
      "var player=jwplayer(\"vplayer\");"
      "player.setup({sources:[{file:\"http://cdn.example/hls/x7/master.m3u8\",type:\"hls\"}],"
      "image:\"http://cdn.example/i/x7.jpg\",width:\"100%\",height:\"100%\"});\n"
      "player.on('ready',function(){var t=0;for(var i=0;i<20;i++){t+=i*7}window.top_=t});";
  // Bases 10, 36 and 62, then base 95 with a double quote, escaped high characters and spacing,
  // the form the high-ASCII row of the table also uses.
  for (const demo::PackOptions& options :
       {demo::PackOptions{.base = 10}, demo::PackOptions{.base = 36}, demo::PackOptions{.base = 62},
        demo::PackOptions{.base = 95, .quote = '"', .escapeHighAscii = true, .spaced = true}}) {
    // Labels any failure in this pass with its base.
    SCOPED_TRACE("base " + std::to_string(options.base));
    const std::string packed = demo::PackScriptWith(setup, options);
    const auto read = UnpackPackedScript(packed);
    // ASSERT ends the test at once, so *read is never used without a value.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, setup);
    // The same packed text run in the eval browser must equal the source too, so reader and engine
    // agree.
    EXPECT_EQ(RunInEngine(packed), setup);
  }
}

// The lambda turns each row's name into the test name; gtest accepts only letters, digits and
// underscores there, hence names such as PackedForm1_embed.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileHostsTest,
    ::testing::Values(
        HostRow{"PlayerApi1", "http://playerapi1.localhost:{P}/video/demo01",
                "http://playerapi1.localhost:{P}/media/river.webm"},
        HostRow{"PlayerApi2", "http://playerapi2.localhost:{P}/video/demo02",
                "http://playerapi2.localhost:{P}/media/meadow.webm"},
        HostRow{"PlayerApi3", "http://playerapi3.localhost:{P}/video/demo03",
                "http://playerapi3.localhost:{P}/media/harbour.mp4"},
        HostRow{"PlayerApi4", "http://playerapi4.localhost:{P}/video/demo04",
                "http://playerapi4.localhost:{P}/media/lighthouse.mp4"},
        HostRow{"PlayerApi5", "http://playerapi5.localhost:{P}/video/demo05",
                "http://playerapi5.localhost:{P}/media/river.webm"},
        HostRow{"PackedForm1", "http://packedform1.localhost:{P}/demo01",
                "http://packedform1.localhost:{P}/media/river.webm"},
        HostRow{"PackedForm1_embed", "http://packedform1.localhost:{P}/embed-demo02-640x360.html",
                "http://packedform1.localhost:{P}/media/meadow.webm"},
        HostRow{"PackedForm1_maintenance", "http://packedform1.localhost:{P}/maint01", ""},
        HostRow{"PackedForm2", "http://packedform2.localhost:{P}/demo02",
                "http://packedform2.localhost:{P}/media/meadow.webm"},
        HostRow{"PackedForm2_maintenance", "http://packedform2.localhost:{P}/embed-maint01-640x360.html", ""},
        HostRow{"FreeForm1", "http://freeform1.localhost:{P}/demo01", "http://freeform1.localhost:{P}/media/river.webm"},
        HostRow{"FreeForm2_embed", "http://freeform2.localhost:{P}/embed-demo03-640x360.html",
                "http://freeform2.localhost:{P}/media/harbour.mp4"},
        HostRow{"FreeForm3", "http://freeform3.localhost:{P}/demo04",
                "http://freeform3.localhost:{P}/media/lighthouse.mp4"},
        HostRow{"FreeForm3_deleted_file", "http://freeform3.localhost:{P}/gone01", ""},
        HostRow{"SlowForm", "http://slowform.localhost:{P}/demo02/demo02.avi.html",
                "http://slowform.localhost:{P}/media/meadow.webm"},
        HostRow{"PackedPage", "http://packedpage.localhost:{P}/demo03",
                "http://packedpage.localhost:{P}/media/harbour.mp4"},
        HostRow{"PackedPage_form_handler_and_analytics_before_the_packer_base10",
                "http://packedpage.localhost:{P}/watch/10/demo01",
                "http://packedpage.localhost:{P}/media/river.webm?st=k7f3Qx&e=1718000000"},
        HostRow{"PackedPage_form_handler_and_analytics_before_the_packer_base36",
                "http://packedpage.localhost:{P}/watch/36/demo02",
                "http://packedpage.localhost:{P}/media/meadow.webm?st=k7f3Qx&e=1718000000"},
        HostRow{"PackedPage_form_handler_and_analytics_before_the_packer_base62",
                "http://packedpage.localhost:{P}/watch/62/demo03",
                "http://packedpage.localhost:{P}/media/harbour.mp4?st=k7f3Qx&e=1718000000"},
        HostRow{"PackedPage_form_handler_and_analytics_before_the_packer_high_ascii",
                "http://packedpage.localhost:{P}/watch/95/demo04",
                "http://packedpage.localhost:{P}/media/lighthouse.mp4?st=k7f3Qx&e=1718000000"},
        HostRow{"PackedPage_other_obfuscator_in_the_engine", "http://packedpage.localhost:{P}/other/demo02",
                "http://packedpage.localhost:{P}/media/meadow.webm", 1},
        HostRow{"ConfigChain", "http://configchain.localhost:{P}/watch/demo04",
                "http://configchain.localhost:{P}/media/lighthouse.mp4"},
        HostRow{"unknown_host", "http://nohost.localhost:{P}/demo01", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flickvane
