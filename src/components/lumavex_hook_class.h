#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/window_procedures.h"

namespace flickvane {

// A control whose window a hook can take over. The Qt bridge implements it
// for a real window; tests implement it with a plain registered window.
class HookControl {
 public:
  virtual ~HookControl() = default;
  virtual bool HasWindow() const = 0;
  // The control's own window, created when it has none yet.
  virtual WindowHandle Handle() = 0;
  // The MDI client window of a frame form that has one, else the own window.
  virtual WindowHandle ClientHandle() { return Handle(); }
  // The control is going away (its WM_DESTROY is final, not a re-creation).
  virtual bool Destroying() const = 0;
};

// What a hook needs to know of the component it serves.
class HookOwner {
 public:
  virtual ~HookOwner() = default;
  virtual bool OwnerDestroying() const = 0;
};

using TLumavex_HookMsg = std::function<void(WindowMessage& msg, bool& handled)>;

// Takes over one window's procedure: messages go to BeforeMessage (which may
// mark them handled), then to the procedure that was in place, then to
// AfterMessage. A WM_DESTROY of a window that is only being re-created takes
// the hook off and asks the hook list to put it back once the new window
// exists.
class TLumavex_HookClass {
 public:
  // windowKind 0: the control's own window; 1: its client window.
  TLumavex_HookClass(HookControl* control, HookOwner* owner, int windowKind);
  ~TLumavex_HookClass();
  TLumavex_HookClass(const TLumavex_HookClass&) = delete;
  TLumavex_HookClass& operator=(const TLumavex_HookClass&) = delete;

  TLumavex_HookMsg AfterMessage;
  std::function<void(TLumavex_HookClass*)> OnReloadHook;
  TLumavex_HookMsg BeforeMessage;
  std::function<void(TLumavex_HookClass*)> BeforeReload;

  void Install();
  // Takes the hook off; a hook further out on the same window is re-pointed
  // past it, so the chain closes over the gap.
  void Remove();
  bool Installed() const { return installed_; }

  WindowHandle Handle() const { return handle_; }
  int WindowKind() const { return windowKind_; }
  HookControl* Control() const { return control_; }
  HookOwner* Owner() const { return owner_; }
  const WindowProcPtr& Stub() const { return stub_; }
  const WindowProcPtr& Previous() const { return previous_; }
  void SetPrevious(WindowProcPtr previous) { previous_ = std::move(previous); }
  // The control or owner is gone: the next message removes the hook.
  void Detach() {
    control_ = nullptr;
    owner_ = nullptr;
  }

 private:
  void RefreshHandle();
  void WindowProcedure(WindowMessage& msg);
  void CallPrevious(WindowMessage& msg);

  HookControl* control_;
  HookOwner* owner_;
  int windowKind_;
  WindowHandle handle_ = 0;
  WindowProcPtr stub_;
  WindowProcPtr previous_;
  bool installed_ = false;
};

// Every hook of the process, with the utility window that re-hooks a
// re-created window by a posted message (WM_LUMAVEX_REHOOK, LParam naming
// the hook). Posted messages wait until ProcessPosted; the Qt bridge sets a
// waker that runs it from the event loop.
class TLumavex_HookList {
 public:
  static TLumavex_HookList& Instance();

  TLumavex_HookClass* Add(std::unique_ptr<TLumavex_HookClass> hook);
  // Takes the hook out of the list and frees it (which removes it).
  void Delete(TLumavex_HookClass* hook);
  // The component's hooks, last first, each re-pointing the hooks that
  // called it and then freed.
  void RemoveAllOf(const HookOwner* owner);
  const std::vector<std::unique_ptr<TLumavex_HookClass>>& Hooks() const { return hooks_; }
  bool Contains(const TLumavex_HookClass* hook) const;

  void PostUtilityMessage(const WindowMessage& msg);
  // Handles the messages posted so far (not those they post in turn).
  void ProcessPosted();
  std::size_t PendingMessages() const { return posted_.size(); }
  // The utility window's procedure.
  void UtilityWindowProcedure(WindowMessage& msg);

  void SetWaker(std::function<void()> waker) { waker_ = std::move(waker); }
  // While the application shuts down no re-hook is posted.
  void SetApplicationDestroying(bool destroying) { applicationDestroying_ = destroying; }
  bool ApplicationDestroying() const { return applicationDestroying_; }

 private:
  std::vector<std::unique_ptr<TLumavex_HookClass>> hooks_;
  std::deque<WindowMessage> posted_;
  std::function<void()> waker_;
  bool applicationDestroying_ = false;
};

}  // namespace flickvane
