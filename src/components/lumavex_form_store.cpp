/*
 * Saves and restores a form's size, position, visibility and window state through a
 * TLumavex_DataSave, one value per aspect named from StoreKey and the form's name. The form store
 * registers a free notification with its data save so a last Save runs before that object goes,
 * and removes it in SetStore and in its destructor. Save drops any store error for the whole pass,
 * Restore for each value, so one bad value does not stop the rest. The constraints class stores
 * limits and copies the positive ones into a min-max record.
 */
#include "components/lumavex_form_store.h"

namespace flickvane {
namespace {

int StateCode(TWindowState state) {
  switch (state) {
    case TWindowState::wsMinimized:
      return kStateCodeMinimized;
    case TWindowState::wsMaximized:
      return kStateCodeMaximized;
    default:
      return kStateCodeNormal;
  }
}

// Runs one restore step and drops any exception it throws.
template <typename Step>
void Guarded(Step step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

TLumavex_FormStore::~TLumavex_FormStore() {
  if (store_) store_->RemoveFreeNotification(this);
}

void TLumavex_FormStore::SetStore(TLumavex_DataSave* store) {
  if (store_) store_->RemoveFreeNotification(this);
  store_ = store;
  if (store_)
    store_->AddFreeNotification(this, [this](TLumavex_DataSave* going) {
      // Ignores a call from a store no longer attached; store_ is cleared after the final Save so
      // the destructor does not unregister from an object being destroyed.
      if (going != store_) return;
      Save();
      store_ = nullptr;
    });
}

std::string TLumavex_FormStore::ValueName(const char* suffix) const {
  // Example: StoreKey "App" and form name "Main" give "AppMain_Width".
  return StoreKey + form_->Name() + suffix;
}

void TLumavex_FormStore::SetSize(bool value) {
  size_ = value;
  // Turning an aspect on saves at once; turning it off writes nothing and leaves the old value in
  // the store.
  if (value) Save();
}
void TLumavex_FormStore::SetLocation(bool value) {
  location_ = value;
  if (value) Save();
}
void TLumavex_FormStore::SetState(bool value) {
  state_ = value;
  if (value) Save();
}
void TLumavex_FormStore::SetVisible(bool value) {
  visible_ = value;
  if (value) Save();
}

void TLumavex_FormStore::Save() {
  if (!store_ || !form_) return;
  try {
    // While the state is tracked, size and place are written only in the normal state, so
    // minimized or maximized bounds do not replace the normal ones.
    const bool normalBounds = !state_ || form_->WindowState() == TWindowState::wsNormal;
    if (size_ && normalBounds) {
      store_->WriteInteger(ValueName("_Width"), form_->Width());
      store_->WriteInteger(ValueName("_Height"), form_->Height());
    }
    if (location_ && normalBounds) {
      store_->WriteInteger(ValueName("_Top"), form_->Top());
      store_->WriteInteger(ValueName("_Left"), form_->Left());
    }
    if (visible_) store_->WriteBool(ValueName("_Visible"), form_->Visible());
    if (state_) store_->WriteInteger(ValueName("_WindowState"), StateCode(form_->WindowState()));
    store_->WriteString(StoreKey, StoreKey);
  } catch (...) {
  }
}

void TLumavex_FormStore::Restore() {
  if (!store_ || !form_) return;
  if (size_) {
    // The current value is the fallback, so a missing entry leaves the form as it is.
    Guarded([&] { form_->SetWidth(store_->ReadInteger(ValueName("_Width"), form_->Width())); });
    Guarded([&] { form_->SetHeight(store_->ReadInteger(ValueName("_Height"), form_->Height())); });
  }
  if (location_) {
    Guarded([&] { form_->SetTop(store_->ReadInteger(ValueName("_Top"), form_->Top())); });
    Guarded([&] { form_->SetLeft(store_->ReadInteger(ValueName("_Left"), form_->Left())); });
  }
  if (visible_)
    Guarded([&] { form_->SetVisible(store_->ReadBool(ValueName("_Visible"), form_->Visible())); });
  // The state is applied after size and place have been set.
  if (state_) {
    Guarded([&] {
      switch (store_->ReadInteger(ValueName("_WindowState"), StateCode(form_->WindowState()))) {
        case kStateCodeMinimized:
          form_->SetWindowState(TWindowState::wsMinimized);
          break;
        case kStateCodeNormal:
          form_->SetWindowState(TWindowState::wsNormal);
          break;
        case kStateCodeMaximized:
          form_->SetWindowState(TWindowState::wsMaximized);
          break;
        default:
          break;  // an unknown code leaves the state alone
      }
    });
  }
  Guarded([&] { form_->GeometryRestored(); });
}

void TLumavex_FormConstraints::Changed() {
  if (OnChange) OnChange();
}
void TLumavex_FormConstraints::SetMinWidth(int value) {
  minWidth_ = value;
  Changed();
}
void TLumavex_FormConstraints::SetMinHeight(int value) {
  minHeight_ = value;
  Changed();
}
void TLumavex_FormConstraints::SetMaxWidth(int value) {
  maxWidth_ = value;
  Changed();
}
void TLumavex_FormConstraints::SetMaxHeight(int value) {
  maxHeight_ = value;
  Changed();
}
// Unlike the single setters, SetAll fires no change notification.
void TLumavex_FormConstraints::SetAll(int minWidth, int maxWidth, int minHeight, int maxHeight) {
  minWidth_ = minWidth;
  maxWidth_ = maxWidth;
  minHeight_ = minHeight;
  maxHeight_ = maxHeight;
}

void TLumavex_FormConstraints::ApplyTo(MinMaxInfo& info) const {
  // Zero or a negative limit leaves the value already in info.
  if (minWidth_ > 0) info.minTrackWidth = minWidth_;
  if (maxWidth_ > 0) info.maxTrackWidth = maxWidth_;
  if (minHeight_ > 0) info.minTrackHeight = minHeight_;
  if (maxHeight_ > 0) info.maxTrackHeight = maxHeight_;
}

}  // namespace flickvane
