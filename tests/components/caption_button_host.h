/*
 * Test doubles for the caption-button code. RecordingText measures text at a fixed 6 pixels a
 * character and logs each centred drawing. RecordingMenu logs popup positions instead of showing a
 * menu. FakeCaptionHost answers the TLumavex_CButtonsHost queries from plain public fields and
 * counts each callback. Tests set state, loading or destroying directly, then read the counters,
 * passedOn, canvas and text.drawn to see what the buttons asked for.
 */
#pragma once

#include <string>
#include <vector>

#include "components/lumavex_cbuttons.h"

namespace flickvane::testing_support {

// Text of 6 pixels a character; every drawing is recorded.
class RecordingText : public TextPainter {
 public:
  // One centred text call: the rectangle passed, the string, the font size at the time of drawing
  // and the colour.
  struct Drawn {
    int left, top, right, bottom;
    std::string text;
    int size;
    std::uint32_t rgb;
  };
  int TextWidth(const std::string& text, const TLumavex_Font&) override {
    // Fixed advance, so "Go" measures 12 and "Menu" 24; the tests expect each button's width to be
    // this plus 2.
    return 6 * static_cast<int>(text.size());
  }
  void DrawCentred(PaintImage&, int left, int top, int right, int bottom, const std::string& text,
                   const TLumavex_Font& font, std::uint32_t rgb) override {
    drawn.push_back({left, top, right, bottom, text, font.Size, rgb});
  }
  std::vector<Drawn> drawn;
};

class RecordingMenu : public TLumavex_DropDownMenu {
 public:
  void Popup(int x, int y) override { shownAt.push_back({x, y}); }
  std::vector<std::pair<int, int>> shownAt;
};

// A 400 x 300 overlapped window at (100, 50) whose client area starts at
// screen (104, 77); it counts what the buttons ask of it.
class FakeCaptionHost : public TLumavex_CButtonsHost {
 public:
  static constexpr std::uint32_t kOverlapped =
      wm::WS_CAPTION | wm::WS_SYSMENU | wm::WS_THICKFRAME | wm::WS_MINIMIZEBOX | wm::WS_MAXIMIZEBOX;

  CaptionWindowState state{kOverlapped, 0, 100, 50, 400, 300};
  bool loading = false;
  bool destroying = false;
  int frameChanges = 0, captures = 0, releases = 0, paints = 0;
  std::vector<std::uint32_t> passedOn;
  std::vector<TLumavex_DropDownMenu*> noticeRequests;
  // A caption-height strip as wide as the window, filled with 0xD4D0C8, so any pixel a test finds
  // still at that value was not painted.
  PaintImage canvas{400, 30, 0xD4D0C8};
  RecordingText text;

  CaptionWindowState WindowState() const override { return state; }
  bool IsLoading() const override { return loading; }
  bool IsDestroying() const override { return destroying; }
  int CaptionTextWidth(const std::string& t, const TLumavex_Font& f) override { return text.TextWidth(t, f); }
  void RecomputeFrame() override { ++frameChanges; }
  // Fixed offset for the client origin at screen (104, 77), whatever the state holds, so changing
  // state.Left does not move client coordinates.
  void ClientToScreen(int& x, int& y) const override {
    x += 104;
    y += 77;
  }
  void SetCapture() override { ++captures; }
  void ReleaseCapture() override { ++releases; }
  // Only the message id is kept, which is enough for tests to check which messages the buttons
  // passed on.
  void CallPreviousProc(WindowMessage& msg) override { passedOn.push_back(msg.Msg); }
  PaintImage* WindowCanvas() override { return &canvas; }
  void ButtonsPainted() override { ++paints; }
  TextPainter& Text() override { return text; }
  const SystemPalette& Palette() const override { return ClassicPalette(); }
  void RequestRemovalNotice(TLumavex_DropDownMenu* menu) override { noticeRequests.push_back(menu); }
};

}  // namespace flickvane::testing_support
