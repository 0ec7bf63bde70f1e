// Every skin on the real window: the list panel, the window and the menus
// change, the display area and the cover keep their own look.
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <set>

#include "gui/main_window_fixture.h"
#include "platform/qt/skin_engine.h"

namespace flickvane::testing {
namespace {

// The look of a widget as the user sees it: its colour at a point.
QColor ColourAt(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

struct Unskinned {
  QWidget* widget;
  QString sheet;
  QColor window;
};

TEST_F(MainWindowTest, EverySkinRestylesTheWindowButNotTheTaggedControls) {
  WriteSettings({{"UsedSkin", "-1"}});
  TMovie_Main& w = Start();
  Settle();
  EXPECT_FALSE(w.SkinData1->Active());
  const QColor plainButton = ColourAt(w.Button8, QPoint(4, 12));

  std::vector<Unskinned> tagged;
  for (QWidget* widget : std::initializer_list<QWidget*>{w.display_panel, w.WebBrowser1, w.Panel6, w.JvImage5,
                                                         w.Wait_Panel2, w.JvLabel5, w.JvLabel11, w.Panel22,
                                                         w.FlatSpeedButton2})
    tagged.push_back({widget, widget->styleSheet(), widget->palette().color(QPalette::Window)});

  QAction* const items[] = {w.Default1, w.CoolSkin1, w.LightWhite1, w.Longhorn1,
                            w.Vista1,   w.LightGreen1, w.LightSilver1};
  std::set<QString> panelSheets;
  std::set<QRgb> buttonColours;
  for (int number = 0; number < 7; ++number) {
    SCOPED_TRACE(number);
    items[number]->trigger();
    Settle();
    EXPECT_TRUE(w.SkinData1->Active());
    EXPECT_EQ(w.SkinData1->LoadedSkin(), number);
    EXPECT_EQ(w.inifile.ReadInteger("Settings\\UsedSkin", 0), number);
    EXPECT_EQ(w.palette().brush(QPalette::Window).style(), Qt::LinearGradientPattern);
    EXPECT_FALSE(w.PopupMenu1->styleSheet().isEmpty());
    EXPECT_FALSE(w.PopupMenu2->styleSheet().isEmpty());
    panelSheets.insert(w.Panel3->styleSheet());
    const QColor button = ColourAt(w.Button8, QPoint(4, 12));
    EXPECT_NE(button, plainButton);
    buttonColours.insert(button.rgb());

    for (const Unskinned& u : tagged) {
      SCOPED_TRACE(u.widget->objectName().toStdString());
      EXPECT_EQ(u.widget->styleSheet(), u.sheet);
      EXPECT_EQ(u.widget->palette().color(QPalette::Window), u.window);
    }
    // The cover as the user sees it: still black.
    EXPECT_EQ(ColourAt(w.Panel6, QPoint(w.Panel6->width() - 5, w.Panel6->height() - 5)), QColor(Qt::black));
  }
  EXPECT_EQ(panelSheets.size(), 7u);
  EXPECT_EQ(buttonColours.size(), 7u);
  // A skin item leaves SkinEnabled alone.
  EXPECT_FALSE(w.state.SkinEnabled);

  w.NoSkin1->trigger();
  Settle();
  EXPECT_FALSE(w.SkinData1->Active());
  EXPECT_EQ(w.palette().brush(QPalette::Window).style(), Qt::SolidPattern);
  EXPECT_TRUE(w.Panel3->styleSheet().isEmpty());
  EXPECT_TRUE(w.PopupMenu1->styleSheet().isEmpty());
  EXPECT_EQ(ColourAt(w.Button8, QPoint(4, 12)), plainButton);
  for (const Unskinned& u : tagged) EXPECT_EQ(u.widget->styleSheet(), u.sheet);
  CloseWindow();
  EXPECT_EQ(SavedValue("UsedSkin"), "-1");
}

// A display-mode change asks for a re-skin, which comes 250 ms later and
// covers controls made meanwhile.
TEST_F(MainWindowTest, DisplayModeChangeReskinsAQuarterSecondLater) {
  TMovie_Main& w = Start();
  ASSERT_TRUE(w.state.SkinEnabled);
  QTest::qWait(300);
  const QString sheet = w.Panel3->styleSheet();
  ASSERT_FALSE(sheet.isEmpty());
  w.Panel3->setStyleSheet(QString());  // as if a control had lost its look
  w.VFrame1Click();
  EXPECT_TRUE(w.SkinData1->ReskinPending());
  EXPECT_TRUE(w.Panel3->styleSheet().isEmpty());
  QTest::qWait(350);
  EXPECT_FALSE(w.SkinData1->ReskinPending());
  EXPECT_EQ(w.Panel3->styleSheet(), sheet);
}

}  // namespace
}  // namespace flickvane::testing
