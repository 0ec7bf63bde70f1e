#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/form_window.h"
#include "components/lumavex_app_settings_host.h"
#include "components/lumavex_cbuttons.h"
#include "components/lumavex_form_background.h"
#include "components/lumavex_form_store.h"
#include "components/lumavex_hook_class.h"

namespace flickvane {

class ELumavex_DuplicateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ELumavex_OwnerFormNeeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Window-style switches, one bit each (bit n = element n).
enum TLumavex_FormProperties : int {
  dsgnPreview,
  wsDlgFrame,
  wsThickframe,
  wsBorder,
  wsCaption,
  wsMinimizeBox,
  wsMaximizeBox,
  wsSysMenu,
  wsexAppWindow,
  wsexClientEdge,
  wsexDlgModalFrame,
  wsexStaticEdge,
  wsexToolwindow,
  wsexContextHelp,
  wsexTransparent,
  wsexAcceptFiles,
};
using TLumavex_FormPropertySet = std::uint16_t;
constexpr TLumavex_FormPropertySet PropertyBit(TLumavex_FormProperties p) {
  return static_cast<TLumavex_FormPropertySet>(1u << p);
}
// wsDlgFrame through wsSysMenu.
inline constexpr TLumavex_FormPropertySet kDefaultFormProperties = 0x00FE;

// The switches a window's styles stand for (wsCaption when any caption bit
// is set; dsgnPreview never).
TLumavex_FormPropertySet PropertiesFromStyles(std::uint32_t style, std::uint32_t exStyle);
struct StylePair {
  std::uint32_t style;
  std::uint32_t exStyle;
};
// The styles after applying the switches to the current ones (without
// WS_EX_ACCEPTFILES, which follows wsexAcceptFiles separately, and with
// WS_DLGFRAME dropped when embedded).
StylePair StylesFromProperties(TLumavex_FormPropertySet props, std::uint32_t style, std::uint32_t exStyle,
                               bool embedded);

// Where the component's handler errors go (the application's error report);
// none: they are dropped.
void SetComponentErrorHandler(std::function<void(const std::string& message)> handler);
void ReportComponentError(const std::string& message);

// A form's companion that takes over its window procedure through two hooks
// (frame and client; on a form without an MDI client both sit on the same
// window, the client hook outermost) and turns messages into events. It
// keeps the form top-most, applies window-style switches, embeds the form in
// a panel, applies tracking limits and saves and restores the geometry.
class TLumavex_AppSettings : public HookOwner {
 public:
  using Notify = std::function<void(TLumavex_AppSettings* sender)>;

  // owner null (not a window control): ELumavex_OwnerFormNeeded. A second
  // component on the same form: ELumavex_DuplicateError, nothing left hooked.
  explicit TLumavex_AppSettings(FormWindow* owner);
  ~TLumavex_AppSettings() override;
  TLumavex_AppSettings(const TLumavex_AppSettings&) = delete;
  TLumavex_AppSettings& operator=(const TLumavex_AppSettings&) = delete;

  // After the form's settings are applied: restore the geometry when the
  // marker is there, then apply Properties.
  void Loaded();

  // Caption-bar buttons; setting them copies the given collection.
  TLumavex_CButtons& Buttons() { return *buttons_; }
  void SetButtons(const TLumavex_CButtons& value) { buttons_->Assign(value); }
  // The client background; its settings are filled in place.
  TLumavex_FormBackground& Background() { return *background_; }
  TLumavex_FormStore& FormStore() { return *formStore_; }
  TLumavex_FormConstraints& Constraints() { return constraints_; }

  bool TopMost() const { return topMost_; }
  void SetTopMost(bool value);
  TLumavex_FormPropertySet Properties() const { return properties_; }
  void SetProperties(TLumavex_FormPropertySet value);
  FormPanel* Parent() const { return parent_; }
  void SetParent(FormPanel* panel);
  TAlign ParentAlign() const { return parentAlign_; }
  void SetParentAlign(TAlign align);
  // A component this one points to is going away (a button's drop-down
  // menu, the form store's data store, the panel).
  void Notification(const void* removed);

  std::function<void(TLumavex_AppSettings*, int x, int y, const std::vector<std::string>& files,
                     int fileCount)>
      OnDropFiles;
  std::function<void(TLumavex_AppSettings*, const std::string& fileAndPath)> OnEachDroppedFile;
  std::function<void(TLumavex_AppSettings*, std::uintptr_t compactRatio)> OnSysMemLow;
  std::function<void(TLumavex_AppSettings*, WindowMessage& msg)> OnMessage;
  std::function<void(TLumavex_AppSettings*, int& minWidth, int& maxWidth, int& minHeight, int& maxHeight)>
      OnGetConstraints;
  Notify OnMove;
  Notify OnSysClose, OnSysMove, OnSysMaximize, OnSysMinimize, OnSysHotkey, OnSysContextHelp, OnSysDefault,
      OnSysMonitorPower, OnSysNextWindow, OnSysPrevWindow, OnSysRestore, OnSysScreenSave, OnSysSize,
      OnSysTasklist, OnSysOther;

  bool OwnerDestroying() const override { return destroying_; }
  TLumavex_HookClass* FrameHook() const { return frameHook_; }
  TLumavex_HookClass* ClientHook() const { return clientHook_; }

  // The two message handlers (public so the messages without a source on
  // this platform can be fed to them directly).
  void FrameHandler(WindowMessage& msg, bool& handled);
  void ClientHandler(WindowMessage& msg, bool& handled);

 private:
  void ApplyProperties();
  void DroppedFiles(WindowMessage& msg, bool& handled);
  void SystemCommand(std::uintptr_t command);
  void ApplyTrackingLimits(WindowMessage& msg);
  void Guard(const std::function<void()>& body, bool& handled);
  void ReleaseHooks();
  void EraseBackground(WindowMessage& msg, bool& handled);

  FormWindow* owner_;
  WindowHandle clientHandle_ = 0;
  std::unique_ptr<AppSettingsCaptionHost> captionHost_;
  std::unique_ptr<TLumavex_CButtons> buttons_;
  std::unique_ptr<TLumavex_FormBackground> background_;
  std::unique_ptr<TLumavex_FormStore> formStore_;
  TLumavex_FormConstraints constraints_;
  TLumavex_HookClass* frameHook_ = nullptr;
  TLumavex_HookClass* clientHook_ = nullptr;
  bool topMost_ = false;
  TLumavex_FormPropertySet properties_ = kDefaultFormProperties;
  FormPanel* parent_ = nullptr;
  TAlign parentAlign_ = TAlign::alNone;
  bool destroying_ = false;
};

}  // namespace flickvane
