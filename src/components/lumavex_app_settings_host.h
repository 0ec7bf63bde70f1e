#pragma once

#include <memory>

#include "components/form_window.h"
#include "components/lumavex_cbuttons.h"

namespace flickvane {

class TLumavex_AppSettings;

// The caption buttons' view of the application-settings component and its
// form: window requests go to the form, the window's own procedure is the
// one the frame hook replaced, and a drop-down menu that goes away comes
// back to the component as a removal notice.
class AppSettingsCaptionHost : public TLumavex_CButtonsHost {
 public:
  AppSettingsCaptionHost(TLumavex_AppSettings& settings, FormWindow& form);

  CaptionWindowState WindowState() const override;
  // Components made in code are never loading: a caption sets the width.
  bool IsLoading() const override { return false; }
  bool IsDestroying() const override;
  int CaptionTextWidth(const std::string& text, const TLumavex_Font& font) override;
  void RecomputeFrame() override { form_.FrameChanged(); }
  void ClientToScreen(int& x, int& y) const override { form_.ClientToScreen(x, y); }
  void SetCapture() override { form_.SetCapture(); }
  void ReleaseCapture() override { form_.ReleaseCapture(); }
  void CallPreviousProc(WindowMessage& msg) override;
  PaintImage* WindowCanvas() override { return form_.NonClientCanvas(); }
  void ButtonsPainted() override { form_.NonClientPainted(); }
  TextPainter& Text() override { return form_.CanvasText(); }
  const SystemPalette& Palette() const override { return form_.Palette(); }
  void RequestRemovalNotice(TLumavex_DropDownMenu* menu) override;

 private:
  TLumavex_AppSettings& settings_;
  FormWindow& form_;
  // A notice that arrives after the component is gone is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace flickvane
