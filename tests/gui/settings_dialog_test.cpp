// The settings dialog, the Settings button's menu and the skins on the real window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <set>

#include "app/ui/settings_form.h"
#include "components/translate.h"
#include "gui/main_window_fixture.h"
#include "platform/log.h"
#include "platform/qt/skin_engine.h"
#include "platform/qt/window_frame.h"

namespace flickvane::testing {
namespace {

class SettingsDialogTest : public MainWindowTest {
 protected:
  // Opens the dialog by its command, runs look on it while it is open, then
  // closes it with "Close" as the user does. The command returns at once:
  // the dialog is modal, but nothing waits inside the command.
  void WithDialog(MainWindow& w, const std::function<void(Tsettings_form&)>& look) {
    w.advancedSettingsAction->trigger();
    QPointer<Tsettings_form> dialog = qobject_cast<Tsettings_form*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no settings dialog";
      return;
    }
    look(*dialog);
    QTest::mouseClick(dialog->OKBut, Qt::LeftButton);
    // The closed dialog is deleted on the loop's next turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
  }
};

TEST_F(SettingsDialogTest, DialogHasItsCaptionSizeAndControlsInPlace) {
  MainWindow& w = Start();
  WithDialog(w, [](Tsettings_form& d) {
    EXPECT_EQ(d.windowTitle(), "Flickvane - Settings");
    // Taller than the classic dialog by the next-mirror box and the
    // external player's command row.
    EXPECT_EQ(d.size(), QSize(358, 332));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.frameGeometry().center(), d.screen()->availableGeometry().center());
    EXPECT_EQ(d.Bevel1->geometry(), QRect(13, 10, 332, 251));
    EXPECT_EQ(d.Label1->pos(), QPoint(31, 27));
    EXPECT_EQ(d.Label1->text(), "Interface Skin :");
    EXPECT_EQ(d.ComboBox1->pos(), QPoint(156, 25));
    EXPECT_EQ(d.ComboBox1->width(), 171);
    EXPECT_EQ(d.Label2->pos(), QPoint(31, 63));
    EXPECT_EQ(d.Label2->text(), "Display Channels List : ");
    EXPECT_EQ(d.ComboBox2->pos(), QPoint(156, 61));
    EXPECT_EQ(d.ComboBox2->width(), 171);
    EXPECT_EQ(d.CheckBox1->geometry(), QRect(31, 98, 293, 17));
    EXPECT_EQ(d.CheckBox1->text(), "Flickvane window always on top");
    EXPECT_EQ(d.CheckBox1->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.languageLabel->text(), "Language :");
    EXPECT_EQ(d.logCheck->text(), "Write a log file");
    EXPECT_FALSE(d.languageNote->isVisible());
    EXPECT_EQ(d.nextMirrorCheck->text(), "When a mirror fails, try the next one");
    EXPECT_EQ(d.nextMirrorCheck->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d.OKBut->geometry(), QRect(126, 289, 106, 28));
    EXPECT_EQ(d.OKBut->text(), "Close");
    QStringList skins;
    for (int i = 0; i < d.ComboBox1->count(); ++i) skins << d.ComboBox1->itemText(i);
    EXPECT_EQ(skins, QStringList({"No Skin", "Aqua", "Cool Skin", "Light White", "Longhorn Blue", "Vista XP",
                                  "Light Green", "Light Silver"}));
    EXPECT_EQ(d.ComboBox2->itemText(0), "On the right side");
    EXPECT_EQ(d.ComboBox2->itemText(1), "On the left side");
    EXPECT_FALSE(d.ComboBox1->isEditable());
  });
}

// A fresh configuration wears skin 4 without a key in the file: the dialog
// shows the skin on screen; merely showing writes nothing.
TEST_F(SettingsDialogTest, FreshConfigurationShowsTheSkinOnScreenAndWritesNothing) {
  MainWindow& w = Start();
  EXPECT_EQ(w.skinEngine->LoadedSkin(), 4);
  WithDialog(w, [](Tsettings_form& d) {
    EXPECT_EQ(d.ComboBox1->currentText(), "Vista XP");
    EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
    EXPECT_FALSE(d.CheckBox1->isChecked());
  });
  EXPECT_EQ(w.skinEngine->LoadedSkin(), 4);
  CloseWindow();
  EXPECT_EQ(SavedValue("UsedSkin"), "<absent>");
}

// Every shipped language is offered; a choice is stored, used for the next
// message at once, and the dialog says the rest follows at the next start.
TEST_F(SettingsDialogTest, LanguageAndLogAreChosenInTheDialog) {
  MainWindow& w = Start();
  WithDialog(w, [&](Tsettings_form& d) {
    QStringList languages;
    for (int i = 0; i < d.languageCombo->count(); ++i) languages << d.languageCombo->itemText(i);
    EXPECT_EQ(languages, QStringList({"English", "German", "Spanish"}));
    EXPECT_EQ(d.languageCombo->currentText(), "English");
    EXPECT_FALSE(d.logCheck->isChecked());
    d.languageCombo->setCurrentIndex(1);
    EXPECT_TRUE(d.languageNote->isVisible());
    EXPECT_EQ(Translate("Watching"), "Sie sehen");
    d.logCheck->click();
    EXPECT_TRUE(LogEnabled());
  });
  CloseWindow();
  EXPECT_EQ(SavedValue("Language"), "German");
  EXPECT_EQ(SavedValue("LogFile"), "TRUE");
}

// Off in a fresh configuration; a click takes effect for the next failure
// at once and is kept for the next start.
TEST_F(SettingsDialogTest, TryingTheNextMirrorIsChosenInTheDialogAndKept) {
  MainWindow& w = Start();
  EXPECT_FALSE(w.mirrorRoad->TriesNextMirror());
  WithDialog(w, [&](Tsettings_form& d) {
    EXPECT_FALSE(d.nextMirrorCheck->isChecked());
    d.nextMirrorCheck->click();
    EXPECT_TRUE(w.mirrorRoad->TriesNextMirror());
  });
  CloseWindow();
  EXPECT_EQ(SavedValue("TryNextMirror"), "TRUE");
  window_.reset();
  MainWindow& again = Start();
  EXPECT_TRUE(again.mirrorRoad->TriesNextMirror());
  WithDialog(again, [&](Tsettings_form& d) {
    EXPECT_TRUE(d.nextMirrorCheck->isChecked());
    d.nextMirrorCheck->click();
    EXPECT_FALSE(again.mirrorRoad->TriesNextMirror());
  });
}

TEST_F(SettingsDialogTest, StoredValuesAreShown) {
  WriteSettings({{"UsedSkin", "2"}, {"AlignChannelList", "1"}, {"AlwaysOnTop", "TRUE"}});
  MainWindow& w = Start();
  WithDialog(w, [](Tsettings_form& d) {
    EXPECT_EQ(d.ComboBox1->currentText(), "Light White");
    EXPECT_EQ(d.ComboBox2->currentText(), "On the left side");
    EXPECT_TRUE(d.CheckBox1->isChecked());
  });
}

TEST_F(SettingsDialogTest, EachChangeTakesEffectAtOnce) {
  MainWindow& w = Start();
  Settle();
  WithDialog(w, [&](Tsettings_form& d) {
    d.ComboBox1->setCurrentIndex(0);  // "No Skin"
    EXPECT_FALSE(w.skinEngine->Active());
    EXPECT_FALSE(w.state.SkinEnabled);
    EXPECT_TRUE(w.listPanel->styleSheet().isEmpty());

    d.ComboBox1->setCurrentIndex(3);  // "Light White"
    EXPECT_TRUE(w.skinEngine->Active());
    EXPECT_TRUE(w.state.SkinEnabled);
    EXPECT_EQ(w.skinEngine->LoadedSkin(), 2);
    EXPECT_FALSE(w.listPanel->styleSheet().isEmpty());

    d.ComboBox2->setCurrentIndex(1);
    Settle();
    EXPECT_TRUE(ListShownLeft(w));

    // The check mark follows at once, the window only when the dialog closes.
    d.CheckBox1->click();
    EXPECT_TRUE(w.alwaysOnTopAction->isChecked());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  });
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  CloseWindow();
  EXPECT_EQ(SavedValue("UsedSkin"), "2");
  EXPECT_EQ(SavedValue("AlignChannelList"), "1");
  EXPECT_EQ(SavedValue("AlwaysOnTop"), "TRUE");
}

TEST_F(SettingsDialogTest, NoSkinStaysThroughALaterDisplayModeChange) {
  MainWindow& w = Start();
  WithDialog(w, [](Tsettings_form& d) { d.ComboBox1->setCurrentIndex(0); });
  w.FrameModeClicked();
  EXPECT_FALSE(w.skinEngine->ReskinPending());
  QTest::qWait(300);
  EXPECT_FALSE(w.skinEngine->Active());
  EXPECT_TRUE(w.listPanel->styleSheet().isEmpty());
}

struct StoredSkinCase {
  const char* stored;
  int loaded;        // skin the window wears
  bool engineOn;
  int listIndex;     // settings dialog selection
  const char* saved;  // key after close
};

TEST_F(SettingsDialogTest, StoredSkinNumbersOutsideTheStore) {
  const StoredSkinCase rows[] = {
      {"7", -1, true, -1, "7"},   // passes the range check, names no skin
      {"-5", 4, true, 5, "4"},    // rewritten to 4
      {"99", 4, true, 5, "4"},
      {"-1", -1, false, 0, "-1"},
  };
  for (const StoredSkinCase& row : rows) {
    SCOPED_TRACE(row.stored);
    WriteSettings({{"UsedSkin", row.stored}});
    MainWindow& w = Start();
    EXPECT_EQ(w.skinEngine->LoadedSkin(), row.loaded);
    EXPECT_EQ(w.skinEngine->Active(), row.engineOn);
    EXPECT_EQ(w.listPanel->styleSheet().isEmpty(), row.loaded < 0);
    WithDialog(w, [&](Tsettings_form& d) { EXPECT_EQ(d.ComboBox1->currentIndex(), row.listIndex); });
    CloseWindow();
    EXPECT_EQ(SavedValue("UsedSkin"), row.saved);
    window_.reset();
  }
}

TEST_F(SettingsDialogTest, SettingsButtonMenuLacksMinimiseAndClose) {
  MainWindow& w = Start();
  Settle();
  QTest::mouseClick(w.settingsButton, Qt::LeftButton);
  // The menu pops up and the click returns; nothing waits inside it.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(menu, w.displayMenu);
  EXPECT_FALSE(w.minimizeAction->isVisible());
  EXPECT_FALSE(w.closeAction->isVisible());
  EXPECT_TRUE(w.advancedSettingsAction->isVisible());
  EXPECT_EQ(menu->pos(), w.settingsButton->mapToGlobal(QPoint(0, 0)) + QPoint(5, 25));
  menu->close();
  EXPECT_TRUE(w.minimizeAction->isVisible());
  EXPECT_TRUE(w.closeAction->isVisible());
}

}  // namespace
}  // namespace flickvane::testing
