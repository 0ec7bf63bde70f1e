// Subtitles and troubleshooting through the real window, the demo sites and
// the real web engine.
#include <gtest/gtest.h>

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/ui/browser_slots.h"
#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_startup.h"
#include "player/player_page.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"
#include "support/await_road.h"

namespace flickvane {
namespace {

using testsupport::WaitFor;

// Two cues with CRLF line ends: 0.1 s to 1.5 s "First line" and 1.6 s to 60 s "Second", which the
// last check expects back as [[0.1,1.5,"First line"],[1.6,60,"Second"]].
const std::string kSrt =
    "1\r\n00:00:00,100 --> 00:00:01,500\r\nFirst line\r\n\r\n2\r\n00:00:01,600 --> 00:01:00,000\r\nSecond\r\n";

// Each test gets a fresh home folder, running demo sites and a shown main window that uses those
// sites; TearDown puts the previous site config and the dialog answers back.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The home folder is set before the window is created, so the window reads and writes only
    // this test's temporary folder.
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    ResetLogForNewRun();
    // Any message box fails the test but still answers Ok, so the code that raised it can go on
    // and the test reports all later failures too.
    SetMessageBoxAnswer([](QMessageBox::Icon, const QString&, const QString& text) {
      ADD_FAILURE() << "message box: " << text.toStdString();
      return QMessageBox::Ok;
    });
    // The demo sites must report a start result above zero before their addresses replace the
    // configured ones.
    ASSERT_GT(demo_.Start(0), 0);
    // The configured sites are kept here so TearDown can restore them for the tests that follow.
    saved_ = Sites();
    UseSites(demo_.Sites());
    window_ = CreateMainWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    // The window goes first, while the demo sites still answer, then the sites and the message-box
    // and file-dialog answers are put back.
    window_.reset();
    demo_.Stop();
    UseSites(saved_);
    SetMessageBoxAnswer({});
    SetFileDialogAnswer({});
  }

  // A script that raises DocumentError yields an empty string, so a WaitFor poll treats a page
  // that is not ready yet as "not done" rather than failing.
  std::string Script(const std::string& script) {
    try {
      return testsupport::RunScriptNow(*window_->displayBrowser, script);
    } catch (const DocumentError&) {
      return "";
    }
  }
  // The expressions passed in refer to the page's video element as v, as in "v.currentSrc".
  std::string Video(const std::string& expression) { return Script(testsupport::VideoScript(expression)); }

  testing::TempFolder home_;
  demo::DemoSites demo_;
  SiteConfig saved_;
  std::unique_ptr<MainWindow> window_;
};

// A movie plays; "Load subtitle" uploads the file to the product server, and
// the rebuilt page plays the same video with the cues of the stored copy.
TEST_F(ShellTest, SubtitleIsUploadedStoredAndShownWithTheMovie) {
  MainWindow& w = *window_;
  // The movie list fills after start-up, so the test waits until exactly one item is named "River"
  // before it selects that item.
  ASSERT_TRUE(WaitFor([&] { return w.movieList->findItems("River", Qt::MatchExactly).size() == 1; }));
  w.movieList->setCurrentItem(w.movieList->findItems("River", Qt::MatchExactly)[0]);
  w.MovieListDoubleClicked();
  ASSERT_TRUE(testsupport::WaitForRoads());
  const std::string river = demo_.Sites().VideoNetworkURL + "/media/river.webm";
  // The movie must play from the demo video site's river.webm, and the same address is checked
  // again after the subtitle is loaded.
  ASSERT_EQ(w.nowPlaying.CurrentVideoAddress, river);
  ASSERT_TRUE(testsupport::Plays([&](const std::string& e) { return Video(e); }));

  testing::WriteFileBytes(home_.File("talk.srt"), kSrt);
  // The file dialog is answered with the subtitle written just above, so the click runs without
  // user input.
  SetFileDialogAnswer([&](const QString&, const QString&) { return std::optional(home_.File("talk.srt")); });
  QTest::mouseClick(w.loadSubtitleButton, Qt::LeftButton);
  ASSERT_TRUE(testsupport::WaitForRoads());
  EXPECT_EQ(w.displayBrowser->Address(), BufferFileAddress("buffertv"));

  // The page names the copy the server stored; the server hands it back.
  std::string scripts;
  WaitFor([&] {
    scripts = Script("Array.prototype.map.call(document.scripts, function (s) { return s.text; }).join('')");
    return scripts.find("captions-2") != std::string::npos;
  });
  // The stored name is the text after this prefix up to the next quote: for "captions-2": {"file":
  // "<SubtitleBaseURL>abc.srt", stored is "abc.srt".
  const std::string base = "\"captions-2\": {\"file\": \"" + demo_.Sites().SubtitleBaseURL;
  const auto at = scripts.find(base);
  ASSERT_NE(at, std::string::npos) << scripts;
  const std::string stored = scripts.substr(at + base.size(), scripts.find("\"", at + base.size()) - at - base.size());
  // A name of four characters or fewer compares as "", which fails the check.
  EXPECT_EQ(stored.size() > 4 ? stored.substr(stored.size() - 4) : "", ".srt");
  // The name must differ from the sample subtitle, so the page points at the uploaded copy.
  EXPECT_NE(stored, "sample-en.srt");

  EXPECT_TRUE(testsupport::Plays([&](const std::string& e) { return Video(e); }));
  EXPECT_EQ(Video("v.currentSrc"), river);
  // Exactly one text track must be attached before its cues are read.
  ASSERT_TRUE(WaitFor([&] { return Video("v.textTracks.length") == "1"; }));
  EXPECT_EQ(Video("JSON.stringify(Array.prototype.map.call(v.textTracks[0].cues,"
                  " function (c) { return [c.startTime, c.endTime, c.text]; }))"),
            R"([[0.1,1.5,"First line"],[1.6,60,"Second"]])");
}

TEST_F(ShellTest, TroubleshootingShowsTheProductPageUntilStop) {
  MainWindow& w = *window_;
  // Set first so that the next checks prove the troubleshooting command clears it.
  w.nowPlaying.PlaybackStopped = true;
  QTest::mouseClick(w.troubleshootingButton, Qt::LeftButton);
  EXPECT_EQ(w.windowTitle(), "Flickvane - Troubleshooting");
  EXPECT_FALSE(w.coverPanel->isVisible());
  EXPECT_FALSE(w.nowPlaying.PlaybackStopped);
  EXPECT_FALSE(BrowserSilent(w.displayBrowser));
  ASSERT_TRUE(WaitFor([&] { return Script("document.title") == "Flickvane - Troubleshooting"; }));
  EXPECT_NE(Script("document.body.innerText").find("A video does not start? Try another mirror"),
            std::string::npos);
  EXPECT_EQ(w.displayBrowser->Address(), demo_.Sites().ProductServerURL + "/lmvo/trouble_flickvane.html");

  w.StopDisplay();
  EXPECT_EQ(w.windowTitle(), "Flickvane");
  EXPECT_TRUE(w.coverPanel->isVisible());
  // The menu item runs the same command.
  w.troubleshootingAction->trigger();
  EXPECT_EQ(w.windowTitle(), "Flickvane - Troubleshooting");
}

}  // namespace
}  // namespace flickvane
