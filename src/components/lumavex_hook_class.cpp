/*
 * Replaces a window's procedure with a stub that sends each message through BeforeMessage, the
 * procedure it replaced and AfterMessage, and keeps every hook in one process-wide list. Hooks on
 * one window form a chain: a later hook's Previous is the earlier hook's Stub, so Remove and
 * RemoveAllOf find a hook's caller by comparing with its stub and re-point it past the gap. When a
 * window is destroyed only to be re-created, the hook comes off and posts WM_LUMAVEX_REHOOK;
 * ProcessPosted later hands it to UtilityWindowProcedure, which reinstalls the hook once the
 * control has a window again.
 */
#include "components/lumavex_hook_class.h"

#include <algorithm>

namespace flickvane {

TLumavex_HookClass::TLumavex_HookClass(HookControl* control, HookOwner* owner, int windowKind)
    : control_(control), owner_(owner), windowKind_(windowKind) {}

TLumavex_HookClass::~TLumavex_HookClass() { Remove(); }

void TLumavex_HookClass::RefreshHandle() {
  if (!control_) {
    handle_ = 0;
    return;
  }
  handle_ = windowKind_ == 1 ? control_->ClientHandle() : control_->Handle();
}

void TLumavex_HookClass::Install() {
  RefreshHandle();
  if (!control_ || handle_ == 0 || !owner_ || !IsMessageWindow(handle_)) return;
  stub_ = std::make_shared<const WindowProc>([this](WindowMessage& msg) { WindowProcedure(msg); });
  // Read before the stub goes in, so messages can still be passed on to what was in place.
  previous_ = GetWindowProc(handle_);
  SetWindowProc(handle_, stub_);
  installed_ = true;
}

void TLumavex_HookClass::Remove() {
  if (!installed_) return;
  installed_ = false;
  bool repointed = false;
  // A hook on the same window whose Previous is this stub sits outside this one; re-pointing it
  // past this hook closes the chain, and the window's procedure stays as it is.
  for (const auto& other : TLumavex_HookList::Instance().Hooks()) {
    if (other.get() != this && other->Installed() && other->Handle() == handle_ &&
        other->Previous() == stub_) {
      other->SetPrevious(previous_);
      repointed = true;
      break;
    }
  }
  if (!repointed && GetWindowProc(handle_) == stub_) SetWindowProc(handle_, previous_);
  stub_.reset();
}

void TLumavex_HookClass::CallPrevious(WindowMessage& msg) {
  // The local copy keeps the procedure object alive if previous_ is replaced while it runs.
  WindowProcPtr previous = previous_;
  if (previous && *previous) (*previous)(msg);
}

void TLumavex_HookClass::WindowProcedure(WindowMessage& msg) {
  // Logoff and shutdown always get consent, whatever the form would say.
  if (msg.Msg == wm::WM_QUERYENDSESSION) {
    msg.Result = 1;
    return;
  }
  try {
    if (!control_ || !owner_) {
      Remove();
      return;
    }
    // A WM_DESTROY while the control is not Destroying means re-creation; the old procedure still
    // gets it before the hook comes off.
    if (msg.Msg == wm::WM_DESTROY && !control_->Destroying()) {
      // The window is being re-created: off the old one now, back onto the
      // new one once it exists.
      CallPrevious(msg);
      Remove();
      RefreshHandle();
      TLumavex_HookList& list = TLumavex_HookList::Instance();
      if (!list.ApplicationDestroying())
        list.PostUtilityMessage({wm::WM_LUMAVEX_REHOOK, 0, reinterpret_cast<std::intptr_t>(this), 0});
      return;
    }
    bool handled = false;
    if (BeforeMessage) BeforeMessage(msg, handled);
    // A handled message reaches neither the previous procedure nor AfterMessage.
    if (handled) return;
    CallPrevious(msg);
    if (AfterMessage) AfterMessage(msg, handled);
  } catch (...) {
    // Any exception takes the hook off and goes no further.
    Remove();
  }
}

TLumavex_HookList& TLumavex_HookList::Instance() {
  static TLumavex_HookList list;
  return list;
}

TLumavex_HookClass* TLumavex_HookList::Add(std::unique_ptr<TLumavex_HookClass> hook) {
  hooks_.push_back(std::move(hook));
  return hooks_.back().get();
}

bool TLumavex_HookList::Contains(const TLumavex_HookClass* hook) const {
  return std::any_of(hooks_.begin(), hooks_.end(), [hook](const auto& h) { return h.get() == hook; });
}

void TLumavex_HookList::Delete(TLumavex_HookClass* hook) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [hook](const auto& h) { return h.get() == hook; });
  if (it == hooks_.end()) return;
  // Moved out first, so the destructor, whose Remove walks the list, runs after the erase.
  std::unique_ptr<TLumavex_HookClass> owned = std::move(*it);
  hooks_.erase(it);
  owned.reset();
}

void TLumavex_HookList::RemoveAllOf(const HookOwner* owner) {
  for (;;) {
    auto it =
        std::find_if(hooks_.rbegin(), hooks_.rend(), [owner](const auto& h) { return h->Owner() == owner; });
    if (it == hooks_.rend()) return;
    TLumavex_HookClass* hook = it->get();
    if (hook->Installed())
      for (const auto& other : hooks_)
        if (other.get() != hook && other->Previous() == hook->Stub()) other->SetPrevious(hook->Previous());
    // Its callers no longer reach it, so removal leaves their chain alone.
    if (hook->Installed() && GetWindowProc(hook->Handle()) == hook->Stub())
      SetWindowProc(hook->Handle(), hook->Previous());
    Delete(hook);
  }
}

void TLumavex_HookList::PostUtilityMessage(const WindowMessage& msg) {
  posted_.push_back(msg);
  if (waker_) waker_();
}

void TLumavex_HookList::ProcessPosted() {
  // n is fixed at the start, so messages posted meanwhile, such as the retry below, wait for the
  // next call instead of looping here.
  for (std::size_t n = posted_.size(); n > 0 && !posted_.empty(); --n) {
    WindowMessage msg = posted_.front();
    posted_.pop_front();
    UtilityWindowProcedure(msg);
  }
}

void TLumavex_HookList::UtilityWindowProcedure(WindowMessage& msg) {
  if (msg.Msg == wm::WM_QUERYENDSESSION) {
    msg.Result = 1;
    return;
  }
  if (msg.Msg != wm::WM_LUMAVEX_REHOOK) return;
  try {
    auto* wanted = reinterpret_cast<TLumavex_HookClass*>(msg.LParam);
    // LParam is turned back into a hook pointer and used only once the list still holds it.
    if (!Contains(wanted)) return;  // freed meanwhile
    HookControl* control = wanted->Control();
    if (control && control->HasWindow()) {
      // An installed hook is not installed again when several re-hooks were posted.
      if (wanted->Owner() && !wanted->Owner()->OwnerDestroying() && !wanted->Installed()) {
        if (wanted->BeforeReload) wanted->BeforeReload(wanted);
        wanted->Install();
        if (wanted->OnReloadHook) wanted->OnReloadHook(wanted);
      }
    } else if (control) {
      PostUtilityMessage(msg);  // no window yet: try again later
    }
  } catch (...) {
  }
}

}  // namespace flickvane
