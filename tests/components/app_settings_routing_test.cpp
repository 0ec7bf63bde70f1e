// The component's caption buttons and background, reached through the real
// hook chain of a form: messages go in where the window's procedure would
// receive them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "components/fake_form.h"
#include "components/lumavex_app_settings.h"

namespace flickvane {
namespace {

using testing::FakeForm;
using testing_support::FakeCaptionHost;
using testing_support::RecordingMenu;

// The fake form: 931 wide at (10, 20), overlapped window with thick frame,
// system menu, minimise and maximise boxes. Its first button, with a 26
// pixel caption width ("Help": 4 x 6 + 2), lies at x 830..872, y 6..20:
// inset 4 + 18 + 2 x 18 - 2 = 56, x0 = 875, left 875 - 18 - 1 - 26.
constexpr CaptionButtonRect kHelpRect{830, 6, 872, 20};

std::intptr_t ScreenPoint(int x, int y) { return MakeLParam(x, y); }

class AppSettingsRouting : public ::testing::Test {
 protected:
  AppSettingsRouting() {
    form_.canvas = PaintImage(931, 30, 0xD4D0C8);
    help_ = &settings_.Buttons().Add();
    help_->SetCaption("Help");
    help_->OnClick = [this](TLumavex_CButton&) { ++clicks_; };
    form_.Send(wm::WM_SIZE);
    form_.reachedWindow.clear();
  }
  ~AppSettingsRouting() override { TLumavex_HookList::Instance().ProcessPosted(); }

  FakeForm form_;
  TLumavex_AppSettings settings_{&form_};
  TLumavex_CButton* help_ = nullptr;
  int clicks_ = 0;
};

TEST_F(AppSettingsRouting, FrameMessagesLayOutAndPaintTheButtons) {
  struct Row {
    const char* name;
    std::uint32_t msg;
    std::vector<std::uint32_t> reachedWindow;
  };
  // WM_SIZE and WM_WINDOWPOSCHANGED ask for the frame to be painted again.
  const Row rows[] = {
      {"size", wm::WM_SIZE, {wm::WM_SIZE, wm::WM_NCPAINT}},
      {"windowposchanged", wm::WM_WINDOWPOSCHANGED, {wm::WM_WINDOWPOSCHANGED, wm::WM_NCPAINT}},
      {"ncpaint", wm::WM_NCPAINT, {wm::WM_NCPAINT}},
      {"ncactivate", wm::WM_NCACTIVATE, {wm::WM_NCACTIVATE}},
      {"wininichange", wm::WM_WININICHANGE, {wm::WM_WININICHANGE}},
  };
  int width = 931;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    width -= 10;  // the rectangle must follow the new width
    form_.width = width;
    form_.canvas = PaintImage(width, 30, 0xD4D0C8);
    form_.reachedWindow.clear();
    const int paints = form_.nonClientPaints;
    form_.Send(row.msg);
    EXPECT_EQ(form_.reachedWindow, row.reachedWindow);
    const CaptionButtonRect r = help_->Rect();
    EXPECT_EQ(r, (CaptionButtonRect{width - 101, 6, width - 59, 20}));
    EXPECT_EQ(form_.nonClientPaints, paints + 1);
    // Raised frame: white top-left, dark grey bottom-right, face inside.
    EXPECT_EQ(form_.canvas.Pixel(r.Left, r.Top), 0xFFFFFFu);
    EXPECT_EQ(form_.canvas.Pixel(r.Right - 1, r.Bottom - 1), 0x404040u);
  }
}

TEST_F(AppSettingsRouting, PressMoveOffReleaseThroughTheChain) {
  ASSERT_EQ(help_->Rect(), kHelpRect);
  // Non-client points are screen points: the form is at (10, 20).
  EXPECT_EQ(form_.Send(wm::WM_NCLBUTTONDOWN, 0, ScreenPoint(10 + 850, 20 + 12)), 0);
  EXPECT_TRUE(form_.reachedWindow.empty());  // handled: the window never saw it
  EXPECT_EQ(form_.captures, 1);
  EXPECT_TRUE(help_->Down());
  EXPECT_EQ(form_.canvas.Pixel(kHelpRect.Left, kHelpRect.Top), 0x808080u);  // drawn pushed

  // Off the button while pressed: the window's own procedure sees the move.
  EXPECT_EQ(form_.Send(wm::WM_NCMOUSEMOVE, 0, ScreenPoint(10 + 500, 20 + 12)), 1);
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_NCMOUSEMOVE});
  EXPECT_FALSE(help_->Down());
  EXPECT_EQ(form_.canvas.Pixel(kHelpRect.Left, kHelpRect.Top), 0xFFFFFFu);  // raised again

  // The release comes in client coordinates (here the window's): no click,
  // passed on once, capture ended.
  form_.Send(wm::WM_LBUTTONUP, 0, MakeLParam(500, 12));
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(form_.reachedWindow, (std::vector<std::uint32_t>{wm::WM_NCMOUSEMOVE, wm::WM_LBUTTONUP}));
  EXPECT_EQ(form_.releases, 1);
  EXPECT_FALSE(help_->Pressed());

  form_.Send(wm::WM_NCLBUTTONDOWN, 0, ScreenPoint(10 + 850, 20 + 12));
  form_.Send(wm::WM_LBUTTONUP, 0, MakeLParam(850, 12));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(AppSettingsRouting, WithoutButtonsOnlyTheMoveAndReleaseRulesAct) {
  settings_.Buttons().Clear();
  form_.reachedWindow.clear();
  EXPECT_EQ(form_.Send(wm::WM_NCLBUTTONDOWN, 0, ScreenPoint(10 + 850, 20 + 12)), 0);
  // The move stops at the handler, with no result of its own.
  EXPECT_EQ(form_.Send(wm::WM_NCMOUSEMOVE, 0, ScreenPoint(10 + 850, 20 + 12)), 0);
  form_.Send(wm::WM_LBUTTONUP, 0, MakeLParam(850, 12));
  EXPECT_EQ(form_.reachedWindow, (std::vector<std::uint32_t>{wm::WM_NCLBUTTONDOWN, wm::WM_LBUTTONUP}));
  EXPECT_EQ(form_.captures, 0);
  EXPECT_EQ(form_.releases, 1);
}

class AppSettingsErase : public ::testing::Test {
 protected:
  AppSettingsErase() {
    form_.width = 40;
    form_.height = 30;
  }
  ~AppSettingsErase() override {
    SetComponentErrorHandler(nullptr);
    TLumavex_HookList::Instance().ProcessPosted();
  }
  std::intptr_t Erase(PaintImage& dc) {
    return form_.Send(wm::WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(static_cast<PaintTarget*>(&dc)));
  }

  FakeForm form_;
  TLumavex_AppSettings settings_{&form_};
};

TEST_F(AppSettingsErase, GradientIsPaintedOverTheFormsSize) {
  TLumavex_FormBackground& background = settings_.Background();
  background.Gradient().SetBeginColor(clRed);
  background.Gradient().SetEndColor(clBlue);
  background.Gradient().SetColorCount(2);
  background.SetBackgroundStyle(TLumavex_FormBackStyle::bGradient);
  PaintImage dc(40, 30, 0x00FF00);
  form_.reachedWindow.clear();
  EXPECT_EQ(Erase(dc), 1);
  EXPECT_TRUE(form_.reachedWindow.empty());  // handled: no usual erase
  // Horizontal, sh = 31: step 0 (red, zero parts raised to 1) covers rows
  // 0 to 30, step 1 (blue, raised) rows M(1, 31) = 16 to 46.
  EXPECT_EQ(dc.Pixel(0, 0), 0xFF0101u);
  EXPECT_EQ(dc.Pixel(39, 15), 0xFF0101u);
  EXPECT_EQ(dc.Pixel(0, 16), 0x0101FFu);
  EXPECT_EQ(dc.Pixel(39, 29), 0x0101FFu);
}

TEST_F(AppSettingsErase, NormalOrFailedPaintLeavesTheUsualErase) {
  std::vector<std::string> reported;
  SetComponentErrorHandler([&reported](const std::string& m) { reported.push_back(m); });
  PaintImage dc(40, 30, 0x00FF00);
  EXPECT_EQ(Erase(dc), 0);  // bNormal
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_ERASEBKGND});
  EXPECT_TRUE(reported.empty());
  settings_.Background().Gradient().SetColorsInBetween({"notAColour"});
  settings_.Background().SetBackgroundStyle(TLumavex_FormBackStyle::bGradient);
  form_.reachedWindow.clear();
  EXPECT_EQ(Erase(dc), 0);
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_ERASEBKGND});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("notAColour"), std::string::npos) << reported[0];
  EXPECT_EQ(dc.Pixel(5, 5), 0x00FF00u);
}

TEST_F(AppSettingsErase, ChangedBackgroundInvalidatesTheForm) {
  const int before = form_.invalidations;
  form_.reachedWindow.clear();
  settings_.Background().SetBackgroundStyle(TLumavex_FormBackStyle::bGradient);
  EXPECT_EQ(form_.invalidations, before + 1);
  // The erase it sends carries no device context: the window erases itself.
  EXPECT_EQ(form_.reachedWindow, std::vector<std::uint32_t>{wm::WM_ERASEBKGND});
}

TEST(AppSettingsRemoval, MenuGoingAwayLeavesItsButtons) {
  FakeForm form;
  RecordingMenu menu;
  {
    TLumavex_AppSettings settings(&form);
    TLumavex_CButton& view = settings.Buttons().Add();
    TLumavex_CButton& other = settings.Buttons().Add();
    view.SetDropDownmenu(&menu);
    other.SetDropDownmenu(&menu);
    ASSERT_EQ(form.watchedMenus.size(), 2u);
    EXPECT_EQ(form.watchedMenus[0].first, &menu);
    form.watchedMenus[0].second();
    EXPECT_EQ(view.DropDownmenu(), nullptr);
    EXPECT_EQ(other.DropDownmenu(), nullptr);

    // Setting the collection copies it.
    FakeCaptionHost host;
    TLumavex_CButtons source(host);
    source.Add().SetCaption("Save");
    settings.SetButtons(source);
    ASSERT_EQ(settings.Buttons().Count(), 1);
    EXPECT_EQ(settings.Buttons().Items(0).Caption(), "Save");
  }
  form.watchedMenus[1].second();  // after the component is gone: nothing happens
  TLumavex_HookList::Instance().ProcessPosted();
}

}  // namespace
}  // namespace flickvane
