// A frameless form whose caption strip and background belong to its
// application-settings component: clicks and paints go from Qt through the
// form window's hook chain to the component's buttons and background.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>

#include "components/lumavex_app_settings.h"
#include "components/qt/caption_strip.h"
#include "components/qt/qt_form_window.h"

namespace flickvane {
namespace {

using namespace wm;

constexpr std::uint32_t kOverlapped =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class SettingsForm : public QWidget {
 public:
  SettingsForm() {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle("Wired caption buttons");
    resize(460, 280);
    strip = new CaptionStrip(this, kOverlapped, 0);
    menu = new QMenu(this);
    menu->addAction("Details");
    dropDown = QtDropDownMenu(menu);
    bridge = std::make_unique<QtFormWindow>(this, "CaptionForm");
    bridge->SetCaptionStrip(strip);
    settings = std::make_unique<TLumavex_AppSettings>(bridge.get());
    settings->Loaded();

    TLumavex_CButtons& buttons = settings->Buttons();
    TLumavex_CButton& help = buttons.Add();
    help.SetCaption("Help");
    help.OnClick = [this](TLumavex_CButton&) { ++helpClicks; };
    TLumavex_CButton& view = buttons.Add();
    view.SetCaption("View");
    view.SetDropDownmenu(&dropDown);
    TLumavex_CButton& save = buttons.Add();
    save.SetCaption("Save");
    save.SetEnabled(false);
    save.OnClick = [this](TLumavex_CButton&) { ++saveClicks; };

    TLumavex_FormBackground& background = settings->Background();
    background.Gradient().SetFillStyle(TLumavex_FormFillStyle::RoundMiddle);
    background.Gradient().SetBeginColor(clNavy);
    background.Gradient().SetEndColor(clWhite);
    background.Gradient().SetColorCount(64);
    background.SetBackgroundStyle(TLumavex_FormBackStyle::bGradient);
  }
  ~SettingsForm() override {
    settings.reset();
    bridge.reset();
  }

  CaptionStrip* strip;
  QMenu* menu;
  QtDropDownMenu dropDown{nullptr};
  std::unique_ptr<QtFormWindow> bridge;
  std::unique_ptr<TLumavex_AppSettings> settings;
  int helpClicks = 0, saveClicks = 0;

 protected:
  void resizeEvent(QResizeEvent*) override { strip->FollowForm(); }
};

class AppSettingsCaption : public ::testing::Test {
 protected:
  void SetUp() override {
    form.move(40, 40);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
  }
  void TearDown() override { TLumavex_HookList::Instance().ProcessPosted(); }
  TLumavex_CButton& Button(int index) { return form.settings->Buttons().Items(index); }
  QPoint Centre(int index) {
    const CaptionButtonRect& r = Button(index).Rect();
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  SettingsForm form;
};

TEST_F(AppSettingsCaption, ClicksOnTheStripReachTheComponentsButtons) {
  // Laid out by the strip's paint (WM_NCPAINT): Help rightmost, left of the
  // three system buttons (inset 4 + 18 + 34 = 56, so it ends at 460 - 59).
  ASSERT_EQ(Button(0).Rect().Right, 401);
  QTest::mouseClick(form.strip, Qt::LeftButton, {}, Centre(0));
  EXPECT_EQ(form.helpClicks, 1);
  QTest::mouseClick(form.strip, Qt::LeftButton, {}, Centre(2));
  EXPECT_EQ(form.saveClicks, 0);

  // Press, slide off, release: no click, and the capture ends.
  QTest::mousePress(form.strip, Qt::LeftButton, {}, Centre(0));
  EXPECT_TRUE(Button(0).Down());
  EXPECT_EQ(QWidget::mouseGrabber(), form.strip);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), form.strip->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(form.strip, &move);
  EXPECT_FALSE(Button(0).Down());
  QTest::mouseRelease(form.strip, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form.helpClicks, 1);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(AppSettingsCaption, DropDownOpensUnderTheButtonAndGoesWithItsMenu) {
  QTest::mouseClick(form.strip, Qt::LeftButton, {}, Centre(1));
  ASSERT_TRUE(form.menu->isVisible());
  const CaptionButtonRect& r = Button(1).Rect();
  const QPoint origin = form.mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(form.menu->pos(), QPoint(origin.x() + r.Left, origin.y() + r.Bottom));
  form.menu->close();
  delete form.menu;  // the removal notice clears the button's menu
  form.menu = nullptr;
  EXPECT_EQ(Button(1).DropDownmenu(), nullptr);
}

TEST_F(AppSettingsCaption, EraseAndCaptionPaintThroughTheHooks) {
  const QImage picture = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const CaptionButtonRect help = Button(0).Rect();
  EXPECT_EQ(picture.pixel(help.Left, help.Top) & 0xFFFFFF, 0xFFFFFFu);              // raised frame
  EXPECT_EQ(picture.pixel(help.Right - 1, help.Bottom - 1) & 0xFFFFFF, 0x404040u);  // dark edge
  EXPECT_EQ(picture.pixel(help.Left + 3, help.Top + 3) & 0xFFFFFF, 0xD4D0C8u);      // face
  // RoundMiddle leaves the corners in the first colour, navy; the middle
  // is near the last colour, white.
  EXPECT_EQ(picture.pixel(0, 279) & 0xFFFFFF, 0x000080u);
  EXPECT_EQ(picture.pixel(459, 279) & 0xFFFFFF, 0x000080u);
  EXPECT_GT(qRed(picture.pixel(230, 150)), 200);

  // Back to the normal background: the window's own colour again.
  form.settings->Background().SetBackgroundStyle(TLumavex_FormBackStyle::bNormal);
  const QImage plain = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(plain.pixel(0, 279), form.palette().color(QPalette::Window).rgb());
}

}  // namespace
}  // namespace flickvane
