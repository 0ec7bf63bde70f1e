// The caption buttons and the painted background on a frameless test form:
// three buttons (Help, a View drop-down menu, a disabled Save) over a
// gradient. With FLICKVANE_SCREENSHOT_DIR set, the form's picture is saved
// there as caption-buttons.png (the one in docs/ comes from here).

#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "components/lumavex_form_background.h"
#include "components/qt/caption_strip.h"
#include "components/qt/lumavex_paint.h"

namespace flickvane {
namespace {

using namespace wm;

// The style bits handed to the caption strip: caption, system menu, sizing frame and both the
// minimize and maximize boxes.
constexpr std::uint32_t kOverlapped =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class DemoForm : public QWidget {
 public:
  DemoForm() {
    // Without the system frame, the picture test sees only what the strip and the background
    // paint.
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle("Caption buttons");
    resize(460, 280);
    strip = new CaptionStrip(this, kOverlapped, 0);
    menu = new QMenu(this);
    menu->addAction("Large icons");
    menu->addAction("Details");

    // Buttons are added in order, so index 0 is Help, 1 is View and 2 is Save, the indices the
    // tests pass to Items() and Centre().
    TLumavex_CButtons& buttons = strip->Buttons();
    TLumavex_CButton& help = buttons.Add();
    help.SetCaption("Help");
    help.OnClick = [this](TLumavex_CButton&) { ++helpClicks; };
    TLumavex_CButton& view = buttons.Add();
    view.SetCaption("View \u25BE");
    // View keeps the address of the dropDown member; SetUp later assigns that member in place, so
    // the address stays valid and then reaches the menu.
    view.SetDropDownmenu(&dropDown);
    view.OnClick = [this](TLumavex_CButton&) { ++viewClicks; };
    TLumavex_CButton& save = buttons.Add();
    save.SetCaption("Save");
    // Disabled, Save must neither call its OnClick nor stay pressed when clicked, as the first
    // test checks.
    save.SetEnabled(false);
    save.OnClick = [this](TLumavex_CButton&) { ++saveClicks; };

    background.SetBackgroundStyle(TLumavex_FormBackStyle::bGradient);
    background.Gradient().SetFillStyle(TLumavex_FormFillStyle::RoundMiddle);
    background.Gradient().SetBeginColor(clNavy);
    background.Gradient().SetColorsInBetween({"clSkyBlue"});
    background.Gradient().SetEndColor(clWhite);
    background.Gradient().SetColorCount(64);
  }

  CaptionStrip* strip;
  QMenu* menu;
  // Members are set up before the constructor body makes menu, so dropDown starts with no menu and
  // SetUp fills it in.
  QtDropDownMenu dropDown{nullptr};
  TLumavex_FormBackground background;
  // Counters the OnClick handlers raise, so the tests can count clicks that reached each button.
  int helpClicks = 0, viewClicks = 0, saveClicks = 0;

 protected:
  void resizeEvent(QResizeEvent*) override { strip->FollowForm(); }
  // The erase of the client window: the painter's picture, or the plain colour.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPainterTarget dc(painter);
    // A WM_ERASEBKGND message with zero parameters drives Erase the way a window's erase would; a
    // false result means nothing was painted.
    WindowMessage erase{WM_ERASEBKGND, 0, 0, 0};
    if (!background.Erase(erase, dc, width(), height(), {}, nullptr))
      painter.fillRect(rect(), palette().window());
  }
};

class CaptionButtonsDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assignment replaces the value in place, keeping the address that the View button already
    // holds.
    form.dropDown = QtDropDownMenu(form.menu);
    form.move(40, 40);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The rects are recomputed once the form is shown at its real size, before Centre and the
    // pixel checks read them.
    form.strip->Buttons().RecomputeRects();
  }
  // The midpoint of a button's rect in the strip's coordinates, with integer division: Left 10,
  // Right 61, Top 4, Bottom 21 give (35, 12).
  QPoint Centre(int index) {
    const CaptionButtonRect& r = form.strip->Buttons().Items(index).Rect();
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  DemoForm form;
};

TEST_F(CaptionButtonsDemo, ClicksReachTheEnabledButtonsOnly) {
  QTest::mouseClick(form.strip, Qt::LeftButton, {}, Centre(0));
  EXPECT_EQ(form.helpClicks, 1);
  QTest::mouseClick(form.strip, Qt::LeftButton, {}, Centre(2));
  EXPECT_EQ(form.saveClicks, 0);
  EXPECT_FALSE(form.strip->Buttons().Items(2).Pressed());
  // Press, slide off, release: no click.
  QTest::mousePress(form.strip, Qt::LeftButton, {}, Centre(0));
  EXPECT_TRUE(form.strip->Buttons().Items(0).Down());
  // The move carries LeftButton among its held buttons, so the strip sees a drag with the button
  // still down, to (5, 5), off Help.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), form.strip->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(form.strip, &move);
  EXPECT_FALSE(form.strip->Buttons().Items(0).Down());
  QTest::mouseRelease(form.strip, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form.helpClicks, 1);
  // After the release no widget may still be grabbing the mouse.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(CaptionButtonsDemo, DropDownOpensUnderTheButton) {
  QTest::mouseClick(form.strip, Qt::LeftButton, {}, Centre(1));
  ASSERT_TRUE(form.menu->isVisible());
  const CaptionButtonRect& r = form.strip->Buttons().Items(1).Rect();
  const QPoint origin = form.mapToGlobal(QPoint(0, 0));
  // The menu's top-left should sit at the button's bottom-left: the form's global origin plus the
  // rect's Left and Bottom.
  EXPECT_EQ(form.menu->pos(), QPoint(origin.x() + r.Left, origin.y() + r.Bottom));
  // Opening the drop-down also counts as one click on View.
  EXPECT_EQ(form.viewClicks, 1);
  // Closed here so the menu does not stay open while the form is destroyed.
  form.menu->close();
}

TEST_F(CaptionButtonsDemo, PictureShowsButtonsAndGradient) {
  // Format_RGB32 makes pixel() give 0xffRRGGBB; the checks below mask off the top byte with
  // 0xFFFFFF.
  const QImage picture = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The picture is saved before any check, so a failing run still leaves it behind.
  if (const char* dir = std::getenv("FLICKVANE_SCREENSHOT_DIR"))
    picture.save(QString::fromLocal8Bit(dir) + "/caption-buttons.png");
  const CaptionButtonRect help = form.strip->Buttons().Items(0).Rect();
  EXPECT_EQ(picture.pixel(help.Left, help.Top) & 0xFFFFFF, 0xFFFFFFu);              // raised frame
  EXPECT_EQ(picture.pixel(help.Right - 1, help.Bottom - 1) & 0xFFFFFF, 0x404040u);  // dark edge
  EXPECT_EQ(picture.pixel(help.Left + 3, help.Top + 3) & 0xFFFFFF, 0xD4D0C8u);      // face
  EXPECT_EQ(picture.pixel(200, 6) & 0xFFFFFF, 0x0A246Au);                           // caption bar
  // RoundMiddle leaves the corners in the first colour, navy (not raised).
  EXPECT_EQ(picture.pixel(0, 279) & 0xFFFFFF, 0x000080u);
  // (459, 279) is the bottom-right pixel of the 460×280 form, just as (0, 279) above is the
  // bottom-left one.
  EXPECT_EQ(picture.pixel(459, 279) & 0xFFFFFF, 0x000080u);
  // The middle is near the last colour, white.
  EXPECT_GT(qRed(picture.pixel(230, 150)), 200);
}

}  // namespace
}  // namespace flickvane
