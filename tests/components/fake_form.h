/*
 * Implements FormWindow with plain public fields and counters so form components can be tested
 * without a screen. Its window is a registered message window whose procedure logs each message id
 * in reachedWindow, so tests can see what passes through any hooks. Send delivers a message
 * through SendWindowMessage and returns its result. Recreate copies a real window's replacement:
 * the old handle gets WM_DESTROY and is unregistered, then a new handle is registered.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/caption_button_host.h"
#include "components/form_window.h"
#include "platform/window_procedures.h"

namespace flickvane::testing {

// A form without a screen: its window is a registered message window whose
// own procedure records what reaches it; re-creating the window sends
// WM_DESTROY to the old one as a real window does.
class FakeForm : public FormWindow {
 public:
  FakeForm() { Create(); }
  ~FakeForm() override {
    // Set before unregistering, so anything reacting to the teardown sees Destroying() as true.
    destroying = true;
    UnregisterMessageWindow(handle_);
  }

  void Create() {
    // The procedure captures this, so the form must outlive its registration; the destructor
    // unregisters it.
    handle_ = RegisterMessageWindow(std::make_shared<const WindowProc>([this](WindowMessage& m) {
      reachedWindow.push_back(m.Msg);
      if (m.Msg == wm::WM_QUERYENDSESSION) m.Result = 0;  // this form alone would refuse
    }));
  }
  void Recreate() {
    WindowMessage destroy{wm::WM_DESTROY, 0, 0, 0};
    // WM_DESTROY goes to the old handle before it is unregistered, so whatever is hooked into it
    // still receives the message.
    SendWindowMessage(handle_, destroy);
    UnregisterMessageWindow(handle_);
    Create();
  }
  std::intptr_t Send(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    WindowMessage m{msg, wParam, lParam, 0};
    return SendWindowMessage(handle_, m);
  }

  // A zero handle means no window.
  bool HasWindow() const override { return handle_ != 0; }
  WindowHandle Handle() override { return handle_; }
  bool Destroying() const override { return destroying; }
  std::string Name() const override { return "Movie_Main"; }
  int Left() const override { return left; }
  int Top() const override { return top; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void SetLeft(int v) override { left = v; }
  void SetTop(int v) override { top = v; }
  void SetWidth(int v) override { width = v; }
  void SetHeight(int v) override { height = v; }
  bool Visible() const override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  TWindowState WindowState() const override { return state; }
  void SetWindowState(TWindowState s) override { state = s; }
  bool IsActiveForm() const override { return active; }
  void Invalidate(bool) override { ++invalidations; }
  void PostMessageToWindow(const WindowMessage& m) override { posted.push_back(m); }
  std::uint32_t Style() const override { return style; }
  std::uint32_t ExStyle() const override { return exStyle; }
  void SetStyles(std::uint32_t s, std::uint32_t ex) override {
    style = s;
    exStyle = ex;
  }
  void AcceptDroppedFiles(bool accept) override { acceptsFiles = accept; }
  void SetTopMostBand(bool on) override { topMostCalls.push_back(on); }
  // Only ownPanel counts as a direct child; while it is unset, a null panel matches.
  bool IsDirectChild(const FormPanel* panel) const override { return panel == ownPanel; }
  void EmbedIn(FormPanel* panel) override { embeddedIn = panel; }
  void SetAlign(TAlign a) override { align = a; }
  TColor Color() const override { return color; }
  // Returns null while the canvas is empty, so painting code finds no canvas until a test sizes
  // one.
  PaintImage* NonClientCanvas() override { return canvas.Empty() ? nullptr : &canvas; }
  void NonClientPainted() override { ++nonClientPaints; }
  TextPainter& CanvasText() override { return text; }
  void FrameChanged() override { ++frameChanges; }
  void SetCapture() override { ++captures; }
  void ReleaseCapture() override { ++releases; }
  // Callbacks are stored, not called; a test runs one to act out the menu's removal.
  void WatchMenuRemoval(TLumavex_DropDownMenu* menu, std::function<void()> removed) override {
    watchedMenus.emplace_back(menu, std::move(removed));
  }

  int left = 10, top = 20, width = 931, height = 554;
  bool visible = true, active = true, destroying = false, acceptsFiles = false;
  TWindowState state = TWindowState::wsNormal;
  // The same style bits as FakeCaptionHost::kOverlapped.
  std::uint32_t style =
      wm::WS_CAPTION | wm::WS_SYSMENU | wm::WS_THICKFRAME | wm::WS_MINIMIZEBOX | wm::WS_MAXIMIZEBOX;
  std::uint32_t exStyle = wm::WS_EX_APPWINDOW;
  int invalidations = 0;
  // Message ids in arrival order, including WM_DESTROY sent by Recreate.
  std::vector<std::uint32_t> reachedWindow;
  std::vector<WindowMessage> posted;
  std::vector<bool> topMostCalls;
  FormPanel* ownPanel = nullptr;
  FormPanel* embeddedIn = nullptr;
  TAlign align = TAlign::alNone;
  TColor color = clBtnFace;
  // The non-client picture: none unless a test gives the form one.
  PaintImage canvas;
  testing_support::RecordingText text;
  int nonClientPaints = 0, frameChanges = 0, captures = 0, releases = 0;
  std::vector<std::pair<TLumavex_DropDownMenu*, std::function<void()>>> watchedMenus;

 private:
  WindowHandle handle_ = 0;
};

}  // namespace flickvane::testing
