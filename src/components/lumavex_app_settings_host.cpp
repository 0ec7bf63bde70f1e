/*
 * Adapts the application-settings component and its form to the caption buttons' host interface.
 * Window state, text measuring, capture and painting requests go to the form, and the destroying
 * flag comes from the component. A drop-down menu's removal is watched through the form, and the
 * callback reaches the component only while this host's alive_ token exists.
 */
#include "components/lumavex_app_settings_host.h"

#include "components/lumavex_app_settings.h"

namespace flickvane {

AppSettingsCaptionHost::AppSettingsCaptionHost(TLumavex_AppSettings& settings, FormWindow& form)
    : settings_(settings), form_(form) {}

CaptionWindowState AppSettingsCaptionHost::WindowState() const {
  return {form_.Style(), form_.ExStyle(), form_.Left(), form_.Top(), form_.Width(), form_.Height()};
}

bool AppSettingsCaptionHost::IsDestroying() const { return settings_.OwnerDestroying(); }

int AppSettingsCaptionHost::CaptionTextWidth(const std::string& text, const TLumavex_Font& font) {
  return form_.CanvasText().TextWidth(text, font);
}

void AppSettingsCaptionHost::CallPreviousProc(WindowMessage& msg) {
  TLumavex_HookClass* hook = settings_.FrameHook();
  // The hook, its previous-procedure holder and the stored callable may each be empty; in that
  // case the message is not passed on.
  if (hook && hook->Previous() && *hook->Previous()) (*hook->Previous())(msg);
}

void AppSettingsCaptionHost::RequestRemovalNotice(TLumavex_DropDownMenu* menu) {
  // The lambda captures a weak copy of the token and a raw pointer, so it can safely run after
  // this host is gone.
  std::weak_ptr<int> alive = alive_;
  TLumavex_AppSettings* settings = &settings_;
  form_.WatchMenuRemoval(menu, [alive, settings, menu] {
    if (!alive.expired()) settings->Notification(menu);
  });
}

}  // namespace flickvane
