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
  MainWindow& w = Start();
  Settle();
  EXPECT_FALSE(w.skinEngine->Active());
  const QColor plainButton = ColourAt(w.loadSubtitleButton, QPoint(4, 12));

  std::vector<Unskinned> tagged;
  for (QWidget* widget : std::initializer_list<QWidget*>{w.displayPanel, w.displayBrowser, w.coverPanel,
                                                         w.facebookLikeButton, w.waitPanel, w.waitTitleLabel,
                                                         w.shareLabel, w.adStripPanel, w.facebookShareButton})
    tagged.push_back({widget, widget->styleSheet(), widget->palette().color(QPalette::Window)});

  QAction* const items[] = {w.aquaSkinAction,         w.coolSkinAction,    w.lightWhiteSkinAction,
                            w.longhornBlueSkinAction, w.vistaXpSkinAction, w.lightGreenSkinAction,
                            w.lightSilverSkinAction};
  std::set<QString> panelSheets;
  std::set<QRgb> buttonColours;
  for (int number = 0; number < 7; ++number) {
    SCOPED_TRACE(number);
    items[number]->trigger();
    Settle();
    EXPECT_TRUE(w.skinEngine->Active());
    EXPECT_EQ(w.skinEngine->LoadedSkin(), number);
    EXPECT_EQ(w.configStore.ReadInteger("Settings\\UsedSkin", 0), number);
    EXPECT_EQ(w.palette().brush(QPalette::Window).style(), Qt::LinearGradientPattern);
    EXPECT_FALSE(w.displayMenu->styleSheet().isEmpty());
    EXPECT_FALSE(w.trayMenu->styleSheet().isEmpty());
    panelSheets.insert(w.listPanel->styleSheet());
    const QColor button = ColourAt(w.loadSubtitleButton, QPoint(4, 12));
    EXPECT_NE(button, plainButton);
    buttonColours.insert(button.rgb());

    for (const Unskinned& u : tagged) {
      SCOPED_TRACE(u.widget->objectName().toStdString());
      EXPECT_EQ(u.widget->styleSheet(), u.sheet);
      EXPECT_EQ(u.widget->palette().color(QPalette::Window), u.window);
    }
    // The cover as the user sees it: still black.
    EXPECT_EQ(ColourAt(w.coverPanel, QPoint(w.coverPanel->width() - 5, w.coverPanel->height() - 5)),
              QColor(Qt::black));
  }
  EXPECT_EQ(panelSheets.size(), 7u);
  EXPECT_EQ(buttonColours.size(), 7u);
  // A skin item leaves SkinEnabled alone.
  EXPECT_FALSE(w.state.SkinEnabled);

  w.noSkinAction->trigger();
  Settle();
  EXPECT_FALSE(w.skinEngine->Active());
  EXPECT_EQ(w.palette().brush(QPalette::Window).style(), Qt::SolidPattern);
  EXPECT_TRUE(w.listPanel->styleSheet().isEmpty());
  EXPECT_TRUE(w.displayMenu->styleSheet().isEmpty());
  EXPECT_EQ(ColourAt(w.loadSubtitleButton, QPoint(4, 12)), plainButton);
  for (const Unskinned& u : tagged) EXPECT_EQ(u.widget->styleSheet(), u.sheet);
  CloseWindow();
  EXPECT_EQ(SavedValue("UsedSkin"), "-1");
}

// A display-mode change asks for a re-skin, which comes 250 ms later and
// covers controls made meanwhile.
TEST_F(MainWindowTest, DisplayModeChangeReskinsAQuarterSecondLater) {
  MainWindow& w = Start();
  ASSERT_TRUE(w.state.SkinEnabled);
  QTest::qWait(300);
  const QString sheet = w.listPanel->styleSheet();
  ASSERT_FALSE(sheet.isEmpty());
  w.listPanel->setStyleSheet(QString());  // as if a control had lost its look
  w.FrameModeClicked();
  EXPECT_TRUE(w.skinEngine->ReskinPending());
  EXPECT_TRUE(w.listPanel->styleSheet().isEmpty());
  QTest::qWait(350);
  EXPECT_FALSE(w.skinEngine->ReskinPending());
  EXPECT_EQ(w.listPanel->styleSheet(), sheet);
}

}  // namespace
}  // namespace flickvane::testing
