/*
 * Exercises TLumavex_CButton and TLumavex_CButtons against FakeCaptionHost. It covers defaults,
 * which setters ask the host to recompute the frame, and how loading and destruction suppress
 * that. It also covers copying single buttons and whole collections, clicks, and painting. The
 * painting fixture places one button in the fake window's 400-pixel width and calls PaintAll or
 * sends a mouse press, then reads pixels from host.canvas and rectangles from host.text.drawn.
 * Widths throughout follow RecordingText: 6 pixels a character plus 2.
 */
#include <gtest/gtest.h>

#include "components/caption_button_host.h"
#include "components/lumavex_cbuttons.h"
#include "components/lumavex_form_background.h"

namespace flickvane {
namespace {

using testing_support::FakeCaptionHost;
using testing_support::RecordingMenu;

TEST(CaptionButtonModel, Defaults) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  TLumavex_CButton& b = buttons.Add();
  EXPECT_EQ(b.Color(), clBtnFace);
  EXPECT_EQ(b.DropDownmenu(), nullptr);
  EXPECT_EQ(b.Width(), 0);
  EXPECT_TRUE(b.Enabled());
  EXPECT_TRUE(b.Visible());
  EXPECT_EQ(b.Caption(), "");
  EXPECT_EQ(b.Font().Color, clWindowText);
  EXPECT_EQ(b.Index(), 0);
}

TEST(CaptionButtonModel, SettersChangeTheFrameAndKeepTheirRules) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  TLumavex_CButton& b = buttons.Add();
  EXPECT_EQ(host.frameChanges, 1);  // creating a button

  b.SetWidth(10);
  b.SetWidth(-5);  // refused
  EXPECT_EQ(b.Width(), 10);
  // Only the accepted width counted: 1 from Add plus 1 from SetWidth(10), none for the refused -5.
  EXPECT_EQ(host.frameChanges, 2);

  b.SetCaption("Menu");  // 4 characters of 6 pixels, plus 2
  EXPECT_EQ(b.Width(), 26);
  b.SetColor(clRed);
  b.SetEnabled(false);
  b.SetVisible(false);
  // Caption, colour, enabled and visible each add one recompute: 2 + 4 = 6.
  EXPECT_EQ(host.frameChanges, 6);

  TLumavex_Font font;
  font.Name = "Serif";
  font.Size = 20;
  font.Styles = TLumavex_Font::fsBold;
  b.SetFont(font);
  EXPECT_EQ(b.Font().Size, 9);  // forced to SM_CXSIZE / 2
  EXPECT_EQ(b.Font().Name, "Serif");
  // The font change counts once more, giving 7.
  EXPECT_EQ(host.frameChanges, 7);

  buttons.Delete(0);
  // Deleting a button of a live component recomputes too.
  EXPECT_EQ(host.frameChanges, 8);
}

TEST(CaptionButtonModel, WhileLoadingSettersOnlyStore) {
  FakeCaptionHost host;
  host.loading = true;
  TLumavex_CButtons buttons(host);
  TLumavex_CButton& b = buttons.Add();
  b.SetWidth(7);
  b.SetCaption("Wide caption");
  EXPECT_EQ(b.Width(), 7);  // the stored width stays
  EXPECT_EQ(b.Caption(), "Wide caption");
  // Loading stops every recompute, including the one Add would otherwise make.
  EXPECT_EQ(host.frameChanges, 0);
}

TEST(CaptionButtonModel, RemovingButtonsOfADestroyedComponentLeavesTheFrame) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  buttons.Add();
  buttons.Add();
  // Reset after the two Add calls so only the effect of Clear is counted.
  host.frameChanges = 0;
  host.destroying = true;
  buttons.Clear();
  EXPECT_EQ(buttons.Count(), 0);
  // With the host destroying, clearing removes both buttons without asking for a new frame.
  EXPECT_EQ(host.frameChanges, 0);
}

TEST(CaptionButtonModel, CopyTakesEverythingButTheFontSize) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  RecordingMenu menu, ownMenu;
  TLumavex_CButton& source = buttons.Add();
  source.SetCaption("Go");
  source.SetWidth(30);  // after the caption, so not the text width
  source.SetColor(clYellow);
  source.SetEnabled(false);
  source.SetVisible(false);
  TLumavex_Font font;
  font.Name = "Mono";
  font.Styles = TLumavex_Font::fsItalic;
  font.Color = clRed;
  source.SetFont(font);
  int clicks = 0;
  source.OnClick = [&](TLumavex_CButton&) { ++clicks; };

  TLumavex_CButton& target = buttons.Add();
  target.SetDropDownmenu(&ownMenu);
  target.Assign(source);  // the source has no menu: the target keeps its own
  EXPECT_EQ(target.Caption(), "Go");
  EXPECT_EQ(target.Width(), 30);
  EXPECT_EQ(target.Color(), clYellow);
  EXPECT_FALSE(target.Enabled());
  EXPECT_FALSE(target.Visible());
  EXPECT_EQ(target.Font().Name, "Mono");
  EXPECT_EQ(target.Font().Styles, TLumavex_Font::fsItalic);
  EXPECT_EQ(target.Font().Color, clRed);
  EXPECT_EQ(target.Font().Size, 8);  // the target's own size
  EXPECT_EQ(target.DropDownmenu(), &ownMenu);
  source.SetDropDownmenu(&menu);
  target.Assign(source);
  EXPECT_EQ(target.DropDownmenu(), &menu);
  // The copied rectangle is placed right away: item 1 left of item 0.
  EXPECT_EQ(target.Rect().Right, source.Rect().Left - 1);
  // Re-enabled so Click runs the handler copied from the source, which increments the same
  // counter.
  target.SetEnabled(true);
  target.Click();
  EXPECT_EQ(clicks, 1);
}

TEST(CaptionButtonModel, CopyFromAnotherKindIsRefused) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  TLumavex_FormGradient gradient;
  try {
    buttons.Add().Assign(gradient);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message names both the source's type and the target's type.
    EXPECT_STREQ(e.what(), "Cannot assign a TLumavex_FormGradient to a TLumavex_CButton");
  }
}

TEST(CaptionButtonModel, CollectionCopy) {
  FakeCaptionHost host;
  TLumavex_CButtons from(host), to(host);
  from.Add().SetCaption("A");
  from.Add().SetCaption("BB");
  to.Add();
  // The target's own button is not kept, so the count becomes that of the source.
  to.Assign(from);
  ASSERT_EQ(to.Count(), 2);
  EXPECT_EQ(to.Items(1).Caption(), "BB");
  // The width follows the copied caption: "BB" is 12 + 2 = 14.
  EXPECT_EQ(to.Items(1).Width(), 14);
}

TEST(CaptionButtonModel, ClickOfADisabledButtonShowsTheMenuOnly) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  RecordingMenu menu;
  TLumavex_CButton& b = buttons.Add();
  // Places the rectangle that the menu's popup position is taken from.
  buttons.RecomputeRects();
  b.SetDropDownmenu(&menu);
  b.SetEnabled(false);
  int clicks = 0;
  b.OnClick = [&](TLumavex_CButton&) { ++clicks; };
  b.Click();
  EXPECT_EQ(menu.shownAt.size(), 1u);
  // The menu still pops up while the button is disabled, but OnClick does not run.
  EXPECT_EQ(clicks, 0);
}

// Painting: button 0 at (325, 6)-(341, 20) on the classic palette.
class CaptionButtonPaint : public ::testing::Test {
 protected:
  CaptionButtonPaint() {
    button.SetCaption("Go");
    button.SetColor(clRed);
    // Rectangles are placed after the caption has set width 14, which the expected rectangle below
    // relies on.
    buttons.RecomputeRects();
  }
  FakeCaptionHost host;
  TLumavex_CButtons buttons{host};
  TLumavex_CButton& button = buttons.Add();
};

TEST_F(CaptionButtonPaint, RaisedFrameFaceAndCentredText) {
  // Width 14 ("Go" = 12 + 2): left 344 - 19 - 14 = 311.
  ASSERT_EQ(button.Rect(), (CaptionButtonRect{311, 6, 341, 20}));
  buttons.PaintAll();
  const PaintImage& c = host.canvas;
  EXPECT_EQ(c.Pixel(311, 6), 0xFFFFFFu);   // outer top-left: highlight
  EXPECT_EQ(c.Pixel(340, 19), 0x404040u);  // outer bottom-right: dark shadow
  EXPECT_EQ(c.Pixel(340, 6), 0x404040u);   // the top-right corner belongs to the right edge
  EXPECT_EQ(c.Pixel(312, 7), 0xD4D0C8u);   // inner top-left: 3-D light
  EXPECT_EQ(c.Pixel(339, 18), 0x808080u);  // inner bottom-right: shadow
  EXPECT_EQ(c.Pixel(313, 8), 0xFF0000u);   // face in the button colour
  EXPECT_EQ(c.Pixel(338, 17), 0xFF0000u);
  EXPECT_EQ(c.Pixel(310, 12), 0xD4D0C8u);  // outside untouched
  ASSERT_EQ(host.text.drawn.size(), 1u);
  const auto& d = host.text.drawn[0];
  // Frame less 1, moved 2 right, raised: 1 up and 1 left.
  EXPECT_EQ(d.left, 313);
  EXPECT_EQ(d.top, 6);
  EXPECT_EQ(d.right, 341);
  EXPECT_EQ(d.bottom, 18);
  EXPECT_EQ(d.text, "Go");
  // The drawn size is 9 even though SetFont was never called in this fixture.
  EXPECT_EQ(d.size, 9);
  EXPECT_EQ(d.rgb, 0x000000u);
}

TEST_F(CaptionButtonPaint, PushedTextSinks) {
  WindowMessage down{wm::WM_NCLBUTTONDOWN, 0, MakeLParam(430, 60), 0};
  // Screen (430, 60) is window (330, 10), on the button; the press repaints it pushed without a
  // PaintAll.
  buttons.HandleMessage(down);
  EXPECT_EQ(host.canvas.Pixel(311, 6), 0x808080u);   // sunken: shadow outside
  EXPECT_EQ(host.canvas.Pixel(312, 7), 0x404040u);   // then dark shadow
  EXPECT_EQ(host.canvas.Pixel(340, 19), 0xFFFFFFu);  // highlight bottom-right
  ASSERT_EQ(host.text.drawn.size(), 1u);
  // Pushed text skips the raise: 311 + 1 + 2 = 314, 6 + 1 = 7, 341 - 1 + 2 = 342, 20 - 1 = 19.
  EXPECT_EQ(host.text.drawn[0].left, 314);
  EXPECT_EQ(host.text.drawn[0].top, 7);
  EXPECT_EQ(host.text.drawn[0].right, 342);
  EXPECT_EQ(host.text.drawn[0].bottom, 19);
}

TEST_F(CaptionButtonPaint, DisabledTextIsEmbossed) {
  button.SetEnabled(false);
  buttons.PaintAll();
  // Two draws: a white copy first, then the grey text over it.
  ASSERT_EQ(host.text.drawn.size(), 2u);
  const auto& light = host.text.drawn[0];
  const auto& grey = host.text.drawn[1];
  EXPECT_EQ(light.rgb, 0xFFFFFFu);
  EXPECT_EQ(light.left, 314);
  // The white copy sits 1 right and 2 lower at the top than the grey one, yet both end at bottom
  // 18.
  EXPECT_EQ(light.top, 8);
  EXPECT_EQ(light.right, 342);
  EXPECT_EQ(light.bottom, 18);
  EXPECT_EQ(grey.rgb, 0x808080u);
  EXPECT_EQ(grey.left, 313);
  EXPECT_EQ(grey.top, 6);
  EXPECT_EQ(grey.right, 341);
  EXPECT_EQ(grey.bottom, 18);
}

TEST_F(CaptionButtonPaint, SkippingRules) {
  // Each of the next three calls is skipped: while loading, with the only button hidden, and when
  // the style has no caption bar.
  host.loading = true;
  buttons.PaintAll();
  host.loading = false;
  button.SetVisible(false);
  buttons.PaintAll();
  button.SetVisible(true);
  host.state.Style &= ~wm::WS_BORDER;  // no caption bar
  buttons.PaintAll();
  // None of the three reached ButtonsPainted.
  EXPECT_EQ(host.paints, 0);
  // A window so narrow that the left edge is 4 or less: 56 + 19 + 14 + 4 = 93.
  host.state.Style |= wm::WS_BORDER;
  host.state.Width = 93;
  buttons.RecomputeRects();
  // 93 - 56 - 19 - 14 = 4, a left edge at which painting is still skipped.
  ASSERT_EQ(button.Rect().Left, 4);
  buttons.PaintAll();
  EXPECT_EQ(host.paints, 0);
  // One pixel wider moves the left edge to 5, which is painted; its top-left frame pixel turns
  // white.
  host.state.Width = 94;
  buttons.RecomputeRects();
  buttons.PaintAll();
  EXPECT_EQ(host.paints, 1);
  EXPECT_EQ(host.canvas.Pixel(5, 6), 0xFFFFFFu);
}

}  // namespace
}  // namespace flickvane
