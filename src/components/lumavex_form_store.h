#pragma once

#include <functional>
#include <string>

#include "components/form_window.h"
#include "components/lumavex_data_save.h"

namespace flickvane {

// Window-state codes as the form store keeps them.
inline constexpr int kStateCodeMinimized = 1;
inline constexpr int kStateCodeNormal = 2;
inline constexpr int kStateCodeMaximized = 3;

// Keeps the form's size, place, visibility and window state as named values
// ("<StoreKey><form name>_Width" ...) in a data save, with the marker value
// <StoreKey> = <StoreKey> saying a save has happened. With State on, a
// minimised or maximised form keeps its last normal bounds in the store.
class TLumavex_FormStore {
 public:
  explicit TLumavex_FormStore(FormWindow* form) : form_(form) {}
  ~TLumavex_FormStore();
  TLumavex_FormStore(const TLumavex_FormStore&) = delete;
  TLumavex_FormStore& operator=(const TLumavex_FormStore&) = delete;

  TLumavex_DataSave* Store() const { return store_; }
  // Asks the data save to tell us before it goes: a last save, then none.
  void SetStore(TLumavex_DataSave* store);
  std::string StoreKey;

  bool Size() const { return size_; }
  bool Location() const { return location_; }
  bool State() const { return state_; }
  bool Visible() const { return visible_; }
  // Each stores the value and saves at once when it is true.
  void SetSize(bool value);
  void SetLocation(bool value);
  void SetState(bool value);
  void SetVisible(bool value);

  // Errors end the save silently; values written so far stay.
  void Save();
  // Each value restored on its own; a missing one leaves the form as it is.
  void Restore();

 private:
  std::string ValueName(const char* suffix) const;

  FormWindow* form_;
  TLumavex_DataSave* store_ = nullptr;
  bool size_ = false;
  bool location_ = false;
  bool state_ = false;
  bool visible_ = false;
};

// Minimum and maximum tracking sizes; 0 or less means no limit.
class TLumavex_FormConstraints {
 public:
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  // Each stores the value and fires OnChange.
  void SetMinWidth(int value);
  void SetMinHeight(int value);
  void SetMaxWidth(int value);
  void SetMaxHeight(int value);
  // Without the change notification (what OnGetConstraints writes).
  void SetAll(int minWidth, int maxWidth, int minHeight, int maxHeight);

  std::function<void()> OnChange;

  // The limits above 0 into the record; the others leave it as it is.
  void ApplyTo(MinMaxInfo& info) const;

 private:
  void Changed();

  int minWidth_ = 0;
  int minHeight_ = 0;
  int maxWidth_ = 0;
  int maxHeight_ = 0;
};

}  // namespace flickvane
