// The external player's command: split as the user typed it, set in the
// settings dialog, and the display menu's items in the user's language.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "app/ui/external_player_commands.h"
#include "app/ui/settings_form.h"
#include "gui/main_window_fixture.h"
#include "player/external_player.h"

namespace flickvane::testing {
namespace {

// The query's "&" shows that the address is passed as a single argument, untouched.
const std::string kUrl = "http://cdn.example/v.mp4?a=1&b=2";
const std::string kReferer = "http://host.example/watch/1";
// The three fields are the address, the referer and the user agent; the expected arguments show
// the last one turning into --user-agent=UA/1.
const VideoRequest kVideo{kUrl, kReferer, "UA/1"};

TEST(PlayerCommandSplitTest, TheCommandTextIsSplitIntoWordsWithoutAShell) {
  struct Case {
    const char* name;
    QString command;
    std::string program;
    std::vector<std::string> arguments;
  };
  // As the rows show, the typed words come first, then the options that mpv or vlc take for the
  // referer and user agent, then "--" and the address, while totem gets the address alone; inside
  // quotes, each """ gives one literal quote and the blanks stay in the word, and single quotes
  // group nothing, so 'a b' splits into 'a and b'.
  const std::vector<Case> cases = {
      {"a bare name", "mpv", "mpv", {"--referrer=" + kReferer, "--user-agent=UA/1", "--", kUrl}},
      {"surrounding blanks",
       "  vlc  ",
       "vlc",
       {"--http-referrer=" + kReferer, "--http-user-agent=UA/1", "--", kUrl}},
      {"double quotes keep a path with spaces together",
       "\"/opt/my players/mpv\" --fs",
       "/opt/my players/mpv",
       {"--fs", "--referrer=" + kReferer, "--user-agent=UA/1", "--", kUrl}},
      {"three double quotes stand for one",
       "mpv \"--title=a \"\"\"b\"\"\" c\"",
       "mpv",
       {"--title=a \"b\" c", "--referrer=" + kReferer, "--user-agent=UA/1", "--", kUrl}},
      {"shell characters stay text",
       "totem ;rm -rf ~ $(id) | cat 'a b'",
       "totem",
       {";rm", "-rf", "~", "$(id)", "|", "cat", "'a", "b'", kUrl}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayerLaunch launch = PlayerLaunchForCommand(c.command, kVideo);
    EXPECT_EQ(launch.refusal, LaunchRefusal::None);
    EXPECT_EQ(launch.program, c.program);
    EXPECT_EQ(launch.arguments, c.arguments);
  }
  // Empty and blank commands are refused with NoCommand, not started.
  EXPECT_EQ(PlayerLaunchForCommand("", kVideo).refusal, LaunchRefusal::NoCommand);
  EXPECT_EQ(PlayerLaunchForCommand("   ", kVideo).refusal, LaunchRefusal::NoCommand);
  // A video whose address is "-v", with an empty referer and agent, is refused with NotWebAddress.
  EXPECT_EQ(PlayerLaunchForCommand("mpv", {"-v", "", ""}).refusal, LaunchRefusal::NotWebAddress);
}

class PlayerCommandSettingTest : public MainWindowTest {
 protected:
  // Triggering the action has to open the dialog without blocking; if no settings form is the
  // modal widget, qobject_cast gives null, which the callers check.
  Tsettings_form* OpenDialog(MainWindow& w) {
    w.advancedSettingsAction->trigger();
    return qobject_cast<Tsettings_form*>(QApplication::activeModalWidget());
  }
  void CloseDialog(Tsettings_form* d) {
    // A QPointer turns null once the dialog is deleted, so the wait shows that OK both closes the
    // dialog and deletes it.
    QPointer<Tsettings_form> dialog(d);
    QTest::mouseClick(d->OKBut, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
  }
};

TEST_F(PlayerCommandSettingTest, DialogShowsStoresAndKeepsTheCommand) {
  // Written before Start, so the dialog starts from the saved command.
  WriteSettings({{"ExternalPlayer", "vlc --fullscreen"}});
  MainWindow& w = Start();
  Tsettings_form* d = OpenDialog(w);
  ASSERT_NE(d, nullptr);
  auto* edit = d->findChild<QLineEdit*>("player_command_edit");
  auto* label = d->findChild<QLabel*>("player_command_label");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "External player :");
  EXPECT_EQ(edit->text(), "vlc --fullscreen");
  // Its row inside the frame, below the log file's box, lined up with the
  // combo boxes above; the note and Close below the frame.
  EXPECT_EQ(edit->geometry().left(), d->languageCombo->geometry().left());
  // The edit's fixed width, the same on every run.
  EXPECT_EQ(edit->width(), 171);
  EXPECT_GT(edit->y(), d->logCheck->geometry().bottom());
  // The edit lies inside Bevel1, the frame, while the note and the OK button lie below it.
  EXPECT_LT(edit->geometry().bottom(), d->Bevel1->geometry().bottom());
  EXPECT_GT(d->languageNote->y(), d->Bevel1->geometry().bottom());
  EXPECT_GT(d->OKBut->y(), d->languageNote->geometry().bottom());
  EXPECT_LT(d->OKBut->geometry().bottom(), d->height());

  // selectAll makes the typed keys replace the old command instead of adding to it.
  edit->selectAll();
  QTest::keyClicks(edit, "\"/opt/my players/mpv\" --fs");
  CloseDialog(d);
  EXPECT_EQ(w.configStore.ReadString(kExternalPlayerKey, "<none>"), "\"/opt/my players/mpv\" --fs");
  CloseWindow();
  // Read from the saved settings after the window has closed, so the command must outlast the
  // session.
  EXPECT_EQ(SavedValue("ExternalPlayer"), "\"/opt/my players/mpv\" --fs");

  // The next start shows it again; emptied, the desktop's default is back.
  Start();
  // A new window reads the command back from the settings it saved.
  d = OpenDialog(Window());
  ASSERT_NE(d, nullptr);
  edit = d->findChild<QLineEdit*>("player_command_edit");
  EXPECT_EQ(edit->text(), "\"/opt/my players/mpv\" --fs");
  edit->clear();
  CloseDialog(d);
  CloseWindow();
  // An emptied field is stored as an empty string, not left as the old command.
  EXPECT_EQ(SavedValue("ExternalPlayer"), "");
}

TEST_F(PlayerCommandSettingTest, MenuItemsSpeakTheChosenLanguage) {
  WriteSettings({{"Language", "German"}});
  MainWindow& w = Start();
  // The menu is popped up first, and the texts and enabled states are read while it shows.
  w.displayMenu->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.displayMenu->isVisible(); }));
  EXPECT_EQ(w.externalPlayer->copyAddressAction->text(), "Videoadresse kopieren");
  EXPECT_EQ(w.externalPlayer->openPlayerAction->text(), "In externem Player öffnen");
  // Right after start, both items are disabled.
  EXPECT_FALSE(w.externalPlayer->copyAddressAction->isEnabled());
  EXPECT_FALSE(w.externalPlayer->openPlayerAction->isEnabled());
  // Hidden so the menu does not stay open into the fixture's teardown.
  w.displayMenu->hide();
}

}  // namespace
}  // namespace flickvane::testing
