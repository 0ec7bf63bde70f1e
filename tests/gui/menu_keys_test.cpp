// The window's keys beside a focused text field, and the menus' accelerators.
#include <QLineEdit>
#include <QMenu>
#include <map>

#include "gui/main_window_fixture.h"

namespace flickvane::testing {
namespace {

class MenuKeysTest : public MainWindowTest {};

// A text field keeps the Ctrl keys it edits with; the window's other Ctrl
// keys still work from it.
TEST_F(MenuKeysTest, TheSearchBoxKeepsCtrlAAndTheWindowKeepsItsOtherKeys) {
  MainWindow& w = Start();
  w.showSearchBox->setEnabled(true);
  w.showSearchBox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.showSearchBox; }));
  QTest::keyClicks(w.showSearchBox, "harbour");

  QTest::keyClick(w.showSearchBox, Qt::Key_A, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(w.listPanel->isHidden());
  EXPECT_EQ(w.showSearchBox->selectedText(), "harbour");

  const QSize before = w.size();
  QTest::keyClick(w.showSearchBox, Qt::Key_3, Qt::ControlModifier);
  Settle();
  const QSize byKey = w.size();
  EXPECT_NE(byKey, before);
  EXPECT_EQ(w.showSearchBox->text(), "harbour");
  w.Size640x480Clicked();  // the "640x480" command
  Settle();
  EXPECT_EQ(w.size(), byKey);
}

// Every item of every menu of the window (context, tray, list and system
// menus, their submenus, shown or hidden) has an accelerator of its own menu.
TEST_F(MenuKeysTest, EveryMenusAcceleratorsAreUnique) {
  MainWindow& w = Start();
  const QList<QMenu*> menus = w.findChildren<QMenu*>();
  ASSERT_GE(menus.size(), 4);
  int accelerators = 0;
  for (QMenu* menu : menus) {
    std::map<int, QString> seen;
    for (QAction* item : menu->actions()) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
      if (mnemonic.isEmpty()) continue;
      ++accelerators;
      const int key = mnemonic[0].key();
      const auto [at, added] = seen.emplace(key, item->text());
      EXPECT_TRUE(added) << menu->objectName().toStdString() << ": \"" << item->text().toStdString()
                         << "\" and \"" << at->second.toStdString() << "\"";
    }
  }
  EXPECT_GT(accelerators, 0);
}

}  // namespace
}  // namespace flickvane::testing
