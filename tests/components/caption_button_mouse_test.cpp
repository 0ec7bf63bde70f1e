#include <gtest/gtest.h>

#include <vector>

#include "components/caption_button_host.h"
#include "components/lumavex_cbuttons.h"

namespace flickvane {
namespace {

using namespace wm;
using testing_support::FakeCaptionHost;
using testing_support::RecordingMenu;

// Button 0 of the 400-wide window at (100, 50) sits at window (325, 6)-(341, 20),
// screen (425, 56)-(441, 70). The client area starts at screen (104, 77).
WindowMessage Nc(std::uint32_t msg, int screenX, int screenY) {
  return {msg, 0, MakeLParam(screenX, screenY), 0};
}
WindowMessage Client(std::uint32_t msg, int clientX, int clientY) {
  return {msg, 0, MakeLParam(clientX, clientY), 0};
}

class CaptionButtonMouse : public ::testing::Test {
 protected:
  CaptionButtonMouse() {
    button = &buttons.Add();
    button->OnClick = [this](TLumavex_CButton& sender) { clicked.push_back(&sender); };
    buttons.RecomputeRects();
    host.paints = 0;
  }
  bool Send(WindowMessage msg) {
    last = msg;
    return buttons.HandleMessage(last);
  }
  // Top-left frame pixel: white when raised, shadow grey when pushed.
  std::uint32_t FrameCorner() const { return host.canvas.Pixel(325, 6); }

  FakeCaptionHost host;
  TLumavex_CButtons buttons{host};
  TLumavex_CButton* button = nullptr;
  std::vector<TLumavex_CButton*> clicked;
  WindowMessage last;
};

TEST_F(CaptionButtonMouse, PressAndReleaseOnTheButtonClicks) {
  EXPECT_TRUE(Send(Nc(WM_NCLBUTTONDOWN, 430, 60)));
  EXPECT_EQ(host.captures, 1);
  EXPECT_TRUE(button->Pressed());
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(FrameCorner(), 0x808080u);
  // Client (330, -15) is screen (434, 62): still on the button.
  EXPECT_TRUE(Send(Client(WM_LBUTTONUP, 330, -15)));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], button);
  EXPECT_FALSE(button->Pressed());
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(FrameCorner(), 0xFFFFFFu);
  EXPECT_EQ(host.passedOn, (std::vector<std::uint32_t>{WM_LBUTTONUP}));
  EXPECT_EQ(host.releases, 1);
}

TEST_F(CaptionButtonMouse, PressMoveOffReleaseGivesNoClickAndLeavesItRaised) {
  Send(Nc(WM_NCLBUTTONDOWN, 430, 60));
  // Off the right edge (window x 341 is outside): the window's own procedure
  // gets the move, the result says there are buttons.
  EXPECT_FALSE(Send(Nc(WM_NCMOUSEMOVE, 441, 60)));
  EXPECT_EQ(last.Result, 1);
  EXPECT_TRUE(button->Pressed());
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(FrameCorner(), 0xFFFFFFu);
  // Back on it: drawn pushed again.
  EXPECT_FALSE(Send(Nc(WM_NCMOUSEMOVE, 440, 69)));
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(FrameCorner(), 0x808080u);
  // Off the bottom edge, release there.
  Send(Nc(WM_NCMOUSEMOVE, 430, 70));
  EXPECT_TRUE(Send(Client(WM_LBUTTONUP, 326, -7)));  // screen (430, 70)
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(FrameCorner(), 0xFFFFFFu);
  EXPECT_EQ(host.releases, 1);
}

TEST_F(CaptionButtonMouse, DisabledButtonCapturesButIsNeitherPushedNorClicked) {
  button->SetEnabled(false);
  host.paints = 0;
  EXPECT_TRUE(Send(Nc(WM_NCLBUTTONDOWN, 430, 60)));
  EXPECT_EQ(host.captures, 1);
  EXPECT_FALSE(button->Pressed());
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(host.paints, 0);
  // Nothing pressed: the move stops at the handler.
  EXPECT_TRUE(Send(Nc(WM_NCMOUSEMOVE, 431, 61)));
  EXPECT_TRUE(Send(Client(WM_LBUTTONUP, 330, -15)));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(host.paints, 0);
  EXPECT_EQ(host.releases, 1);
}

TEST_F(CaptionButtonMouse, DoubleClicksCountAsPressAndRelease) {
  EXPECT_TRUE(Send(Nc(WM_NCLBUTTONDBLCLK, 430, 60)));
  EXPECT_TRUE(button->Pressed());
  EXPECT_TRUE(Send(Client(WM_LBUTTONDBLCLK, 330, -15)));
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(host.passedOn, (std::vector<std::uint32_t>{WM_LBUTTONDBLCLK}));
}

TEST_F(CaptionButtonMouse, PressBesideTheButtonsIsNotHandled) {
  EXPECT_FALSE(Send(Nc(WM_NCLBUTTONDOWN, 424, 60)));
  EXPECT_EQ(host.captures, 0);
  EXPECT_FALSE(button->Pressed());
  // Moves with buttons but none pressed stop here, result 1.
  EXPECT_TRUE(Send(Nc(WM_NCMOUSEMOVE, 424, 60)));
  EXPECT_EQ(last.Result, 1);
  EXPECT_TRUE(host.passedOn.empty());
}

TEST_F(CaptionButtonMouse, InvisibleButtonIsNeverHit) {
  button->SetVisible(false);
  EXPECT_FALSE(Send(Nc(WM_NCLBUTTONDOWN, 430, 60)));
  EXPECT_EQ(host.captures, 0);
}

TEST_F(CaptionButtonMouse, OtherMessagesAreLeftAlone) {
  WindowMessage size{WM_SIZE, 0, MakeLParam(430, 60), 0};
  EXPECT_FALSE(buttons.HandleMessage(size));
  EXPECT_EQ(host.captures + host.releases, 0);
}

// Coordinates are signed 16-bit halves: a window left of the primary screen.
TEST_F(CaptionButtonMouse, NegativeScreenCoordinatesHit) {
  host.state.Left = -500;  // button at screen x -175 .. -160
  EXPECT_TRUE(Send(Nc(WM_NCLBUTTONDOWN, -170, 60)));
  EXPECT_TRUE(button->Pressed());
}

TEST_F(CaptionButtonMouse, DropDownMenuPopsUpUnderTheButtonThenOnClick) {
  RecordingMenu menu;
  button->SetDropDownmenu(&menu);
  EXPECT_EQ(host.noticeRequests, (std::vector<TLumavex_DropDownMenu*>{&menu}));
  Send(Nc(WM_NCLBUTTONDOWN, 430, 60));
  Send(Client(WM_LBUTTONUP, 330, -15));
  // Owner left + rectangle left, owner top + rectangle bottom.
  EXPECT_EQ(menu.shownAt, (std::vector<std::pair<int, int>>{{425, 70}}));
  EXPECT_EQ(clicked.size(), 1u);
  buttons.MenuRemoved(&menu);
  EXPECT_EQ(button->DropDownmenu(), nullptr);
}

TEST_F(CaptionButtonMouse, WithoutCaptionBarButtonsAreHitButNotDrawn) {
  host.state.Style = wm::WS_THICKFRAME | wm::WS_BORDER | wm::WS_SYSMENU | FakeCaptionHost::kOverlapped;
  host.state.Style &= ~wm::WS_DLGFRAME;
  buttons.RecomputeRects();
  EXPECT_TRUE(Send(Nc(WM_NCLBUTTONDOWN, 430, 60)));
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(host.paints, 0);
  EXPECT_EQ(FrameCorner(), 0xD4D0C8u);
}

TEST(CaptionButtonsWithoutButtons, MovesStopAndEveryReleaseEndsTheCapture) {
  FakeCaptionHost host;
  TLumavex_CButtons buttons(host);
  WindowMessage move = Nc(WM_NCMOUSEMOVE, 430, 60);
  EXPECT_TRUE(buttons.HandleMessage(move));
  EXPECT_EQ(move.Result, 0);
  EXPECT_TRUE(host.passedOn.empty());
  WindowMessage up = Client(WM_LBUTTONUP, 10, 10);
  EXPECT_TRUE(buttons.HandleMessage(up));
  EXPECT_EQ(host.passedOn, (std::vector<std::uint32_t>{WM_LBUTTONUP}));
  EXPECT_EQ(host.releases, 1);
}

}  // namespace
}  // namespace flickvane
