// "Copy video address" and "Open in external player" in the display area's
// menu, on the real window against the demo file hosts: the items are there
// and usable only while a video plays, the copied address is the playing one,
// and a player started by the command gets exactly the expected arguments.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/external_player_commands.h"
#include "app/ui/main_window.h"
#include "demo/demo_sites.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "platform/qt/open_url.h"
#include "platform/qt/qt_startup.h"
#include "series/mirror_road.h"
#include "support/await_road.h"
#include "support/player_probe.h"
#include "support/temp_folder.h"

namespace flickvane {
namespace {

namespace fs = std::filesystem;
using testsupport::WaitFor;

const std::string kAgent = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)";

// The arguments the recording player was started with, once it has written them.
std::vector<std::string> RecordedArguments(const std::string& file) {
  if (!WaitFor([&] { return fs::exists(file); }, 10000)) return {"<the player did not start>"};
  const std::string bytes = testing::ReadFileBytes(file);
  std::vector<std::string> arguments;
  size_t start = 0;
  for (size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

class ExternalPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("FLICKVANE_HOME", QByteArray::fromStdString(home_.Path().string() + "/"));
    SetMessageBoxAnswer([this](QMessageBox::Icon, const QString&, const QString& text) {
      boxes_.push_back(text.toStdString());
      return QMessageBox::Ok;
    });
    SetOpenUrlHookForTest([this](const std::string& address) { opened_.push_back(address); });
    // A folder with a space, so the command needs its quotes; the recording
    // script under the names of the players we know and one we do not.
    fs::create_directories(players_);
    for (const char* name : {"mpv", "vlc", "record-argv"}) {
      fs::copy_file(FLICKVANE_FIXTURES_DIR "/external_player/record-argv", players_ / name,
                    fs::copy_options::overwrite_existing);
      fs::permissions(players_ / name, fs::perms::owner_all);
    }
    qputenv("FLICKVANE_RECORDED_ARGV", QByteArray::fromStdString(recorded_));
    ASSERT_GT(demo_.Start(0), 0);
    UseSites(demo_.Sites());
    window_ = CreateMainWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    demo_.Stop();
    SetMessageBoxAnswer({});
    SetOpenUrlHookForTest({});
    qunsetenv("FLICKVANE_RECORDED_ARGV");
  }

  MainWindow& W() { return *window_; }
  std::string Host(const std::string& name) {
    return "http://" + name + ".localhost:" + std::to_string(demo_.Port());
  }

  QAction* Item(const char* name) {
    for (QAction* item : W().displayMenu->actions())
      if (item->objectName() == QLatin1String(name)) return item;
    return nullptr;
  }

  // Plays the one mirror as the mirror list builder starts it.
  void PlayMirror(const std::string& address) {
    W().mirrorRoad->SetAddresses({address});
    W().topSeriesMirrorCombo->clear();
    W().topSeriesMirrorCombo->addItem("Mirror 1");
    W().topSeriesMirrorCombo->setCurrentIndex(0);
    StartRoad(W().mirrorRoad->PlayChosen(SeriesGroup::TopSeries, W().BeginDisplayLoad()));
    ASSERT_TRUE(testsupport::WaitForRoads());
  }
  bool Plays() {
    return testsupport::Plays([this](const std::string& e) {
      try {
        return testsupport::RunScriptNow(*W().displayBrowser, testsupport::VideoScript(e));
      } catch (const DocumentError&) {
        return std::string();
      }
    });
  }

  // Opens the menu as a right click on the display area does and reads
  // which of the two items it offers enabled.
  std::pair<bool, bool> MenuOnDisplayArea() {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                            W().displayPanel->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(W().displayPanel, &click);
    EXPECT_TRUE(WaitFor([&] { return W().displayMenu->isVisible(); }));
    const std::pair<bool, bool> enabled{Item("CopyVideoAddress1")->isEnabled(),
                                        Item("OpenExternalPlayer1")->isEnabled()};
    W().displayMenu->hide();
    return enabled;
  }

  // Opens the menu as a right click on the display area does and picks the
  // item, as the user does.
  void Choose(const char* name) {
    W().displayMenu->popup(W().displayPanel->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(WaitFor([&] { return W().displayMenu->isVisible(); }));
    Item(name)->trigger();
    W().displayMenu->hide();
  }

  void SetCommand(const std::string& command) {
    W().configStore.WriteString(kExternalPlayerKey, command);
    fs::remove(recorded_);
  }

  testing::TempFolder home_;
  fs::path players_ = home_.Path() / "my players";
  std::string recorded_ = home_.File("argv.bin");
  demo::DemoSites demo_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> boxes_;
  std::vector<std::string> opened_;
};

TEST_F(ExternalPlayerTest, MenuOffersBothItemsOnlyWhileAVideoPlays) {
  ASSERT_NE(Item("CopyVideoAddress1"), nullptr);
  ASSERT_NE(Item("OpenExternalPlayer1"), nullptr);
  EXPECT_EQ(Item("CopyVideoAddress1")->text(), "Copy video address");
  EXPECT_EQ(Item("OpenExternalPlayer1")->text(), "Open in external player");
  // Together after the window sizes, before the settings.
  const QList<QAction*> items = W().displayMenu->actions();
  const auto at = [&](const char* name) { return items.indexOf(Item(name)); };
  EXPECT_EQ(at("CopyVideoAddress1"), at("Size1") + 2);
  EXPECT_EQ(at("OpenExternalPlayer1"), at("CopyVideoAddress1") + 1);
  EXPECT_EQ(at("N3"), at("OpenExternalPlayer1") + 1);

  // Nothing played yet: both there, neither usable; a trigger does nothing.
  EXPECT_EQ(MenuOnDisplayArea(), std::make_pair(false, false));
  QApplication::clipboard()->setText("before");
  Choose("CopyVideoAddress1");
  EXPECT_EQ(QApplication::clipboard()->text(), "before");

  PlayMirror(Host("packedpage") + "/watch/95/demo03");
  const std::string playing = Host("packedpage") + "/media/harbour.mp4?st=k7f3Qx&e=1718000000";
  ASSERT_EQ(W().nowPlaying.CurrentVideoAddress, playing);
  ASSERT_TRUE(Plays());

  // A right click on the playing video itself opens the menu with both usable.
  auto* view = W().displayBrowser->findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->focusProxy(), nullptr);
  QTest::mouseClick(view->focusProxy(), Qt::RightButton, {}, QPoint(40, 40));
  ASSERT_TRUE(WaitFor([&] { return W().displayMenu->isVisible(); }));
  EXPECT_TRUE(Item("CopyVideoAddress1")->isEnabled());
  EXPECT_TRUE(Item("OpenExternalPlayer1")->isEnabled());
  W().displayMenu->hide();

  Choose("CopyVideoAddress1");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), playing);

  // Stop: the items go out of use again.
  W().StopByUser();
  ASSERT_TRUE(WaitFor([&] { return W().displayBrowser->Address() == "about:blank"; }));
  EXPECT_EQ(MenuOnDisplayArea(), std::make_pair(false, false));
  QApplication::clipboard()->setText("after");
  Choose("CopyVideoAddress1");
  Choose("OpenExternalPlayer1");
  EXPECT_EQ(QApplication::clipboard()->text(), "after");
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExternalPlayerTest, OpenStartsTheCommandWithTheHostsHeadersAsSeparateArguments) {
  PlayMirror(Host("packedpage") + "/watch/95/demo03");
  const std::string playing = Host("packedpage") + "/media/harbour.mp4?st=k7f3Qx&e=1718000000";
  const std::string hostPage = Host("packedpage") + "/watch/95/demo03";
  ASSERT_EQ(W().nowPlaying.CurrentVideoAddress, playing);
  ASSERT_TRUE(Plays());
  const std::string folder = players_.string();

  struct Case {
    const char* name;
    std::string command;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"mpv with arguments of its own, quoted",
       "\"" + folder + "/mpv\" --no-terminal \"--title=Late \"\"\"film\"\"\"; rm -rf ~\" \"two words\"",
       {"--no-terminal", "--title=Late \"film\"; rm -rf ~", "two words", "--referrer=" + hostPage,
        "--user-agent=" + kAgent, "--", playing}},
      {"vlc",
       "\"" + folder + "/vlc\"",
       {"--http-referrer=" + hostPage, "--http-user-agent=" + kAgent, "--", playing}},
      {"a player we do not know gets the address alone",
       "\"" + folder + "/record-argv\" --flag",
       {"--flag", playing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCommand(c.command);
    Choose("OpenExternalPlayer1");
    EXPECT_EQ(RecordedArguments(recorded_), c.arguments);
  }
  EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
  EXPECT_TRUE(opened_.empty());

  // No command: the desktop's default for the address, which takes no headers.
  SetCommand("");
  Choose("OpenExternalPlayer1");
  EXPECT_EQ(opened_, std::vector<std::string>{playing});

  // A command that names no program says so and starts nothing.
  SetCommand("\"" + folder + "/no-such-player\" --fs");
  Choose("OpenExternalPlayer1");
  EXPECT_EQ(boxes_,
            std::vector<std::string>{"The player \"" + folder +
                                     "/no-such-player\" could not be started. Check the command in the "
                                     "settings."});
  EXPECT_FALSE(fs::exists(recorded_));
}

// An address a page gave that is no web address never reaches a player nor
// the desktop.
TEST_F(ExternalPlayerTest, AnAddressThatIsNoWebAddressIsRefused) {
  PlayMirror(Host("freeform1") + "/demo01");
  ASSERT_TRUE(Plays());
  for (const char* address : {"--script=/tmp/x.lua", "file:///etc/passwd"}) {
    SCOPED_TRACE(address);
    boxes_.clear();
    W().nowPlaying.CurrentVideoAddress = address;
    for (const std::string& command : {"\"" + players_.string() + "/mpv\"", std::string()}) {
      SetCommand(command);
      Choose("OpenExternalPlayer1");
    }
    EXPECT_EQ(boxes_,
              std::vector<std::string>(2, "The address of this video cannot be given to another player."));
    EXPECT_FALSE(fs::exists(recorded_));
    EXPECT_TRUE(opened_.empty());
  }
}

}  // namespace
}  // namespace flickvane
