/*
 * Implements the form companion that hooks a form's window and translates between the form's
 * window styles and a bit set of property switches. PropertiesFromStyles and StylesFromProperties
 * both work from one table of style bits. The constructor reads the form's current styles into the
 * set and installs the frame and client hooks. ApplyProperties writes the set back whenever the
 * set, the embedding or the window changes. A file-wide list of carrier forms enforces one
 * component per form, and a settable handler receives component errors.
 */
#include "components/lumavex_app_settings.h"

#include <algorithm>
#include <exception>

namespace flickvane {
namespace {

constexpr char kClassName[] = "TLumavex_AppSettings";

// One table row: the switch, whether its bit lives in the extended style word, and the bit itself.
struct StyleBit {
  TLumavex_FormProperties property;
  bool extended;
  std::uint32_t bit;
};
// In the order they are applied: the caption first, so WS_BORDER and
// WS_DLGFRAME, both part of it, win over it.
constexpr StyleBit kStyleBits[] = {
    {wsCaption, false, wm::WS_CAPTION},
    {wsBorder, false, wm::WS_BORDER},
    {wsDlgFrame, false, wm::WS_DLGFRAME},
    {wsThickframe, false, wm::WS_THICKFRAME},
    {wsMinimizeBox, false, wm::WS_MINIMIZEBOX},
    {wsMaximizeBox, false, wm::WS_MAXIMIZEBOX},
    {wsSysMenu, false, wm::WS_SYSMENU},
    {wsexClientEdge, true, wm::WS_EX_CLIENTEDGE},
    {wsexDlgModalFrame, true, wm::WS_EX_DLGMODALFRAME},
    {wsexStaticEdge, true, wm::WS_EX_STATICEDGE},
    {wsexToolwindow, true, wm::WS_EX_TOOLWINDOW},
    {wsexContextHelp, true, wm::WS_EX_CONTEXTHELP},
    {wsexTransparent, true, wm::WS_EX_TRANSPARENT},
};

// Forms that carry a component, for the one-per-form rule.
std::vector<std::pair<const FormWindow*, const TLumavex_AppSettings*>>& Carriers() {
  static std::vector<std::pair<const FormWindow*, const TLumavex_AppSettings*>> carriers;
  return carriers;
}

// The handler is empty by default, so ReportComponentError drops messages until one is set.
std::function<void(const std::string&)>& ErrorHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

}  // namespace

void SetComponentErrorHandler(std::function<void(const std::string&)> handler) {
  ErrorHandler() = std::move(handler);
}

void ReportComponentError(const std::string& message) {
  if (ErrorHandler()) ErrorHandler()(message);
}

// A bit counts when any part of it is present. For example, a style holding only WS_BORDER, which
// is part of WS_CAPTION, yields both wsCaption and wsBorder. WS_EX_APPWINDOW and WS_EX_ACCEPTFILES
// sit outside the table because StylesFromProperties treats them separately.
TLumavex_FormPropertySet PropertiesFromStyles(std::uint32_t style, std::uint32_t exStyle) {
  TLumavex_FormPropertySet props = 0;
  for (const StyleBit& b : kStyleBits) {
    const std::uint32_t word = b.extended ? exStyle : style;
    if ((word & b.bit) != 0) props |= PropertyBit(b.property);
  }
  if (exStyle & wm::WS_EX_APPWINDOW) props |= PropertyBit(wsexAppWindow);
  if (exStyle & wm::WS_EX_ACCEPTFILES) props |= PropertyBit(wsexAcceptFiles);
  return props;
}

StylePair StylesFromProperties(TLumavex_FormPropertySet props, std::uint32_t style, std::uint32_t exStyle,
                               bool embedded) {
  // The order of the table decides overlaps. For example, with wsBorder on and wsCaption off, the
  // caption row first clears both caption bits, and then the border row sets WS_BORDER again.
  for (const StyleBit& b : kStyleBits) {
    std::uint32_t& word = b.extended ? exStyle : style;
    if (props & PropertyBit(b.property))
      word |= b.bit;
    else
      word &= ~b.bit;
  }
  // WS_EX_CONTROLPARENT is set in both branches; only WS_EX_APPWINDOW follows the switch.
  if (props & PropertyBit(wsexAppWindow))
    exStyle |= wm::WS_EX_APPWINDOW | wm::WS_EX_CONTROLPARENT;
  else
    exStyle = (exStyle & ~wm::WS_EX_APPWINDOW) | wm::WS_EX_CONTROLPARENT;
  exStyle &= ~wm::WS_EX_ACCEPTFILES;
  if (props & PropertyBit(wsexAcceptFiles)) exStyle |= wm::WS_EX_ACCEPTFILES;
  // An embedded form loses WS_DLGFRAME even when wsDlgFrame is on.
  if (embedded) style &= ~wm::WS_DLGFRAME;
  return {style, exStyle};
}

// A null owner throws before anything is built. A failure while building the form store is
// swallowed and leaves formStore_ null, which Loaded and Notification check for.
TLumavex_AppSettings::TLumavex_AppSettings(FormWindow* owner) : owner_(owner) {
  if (owner_ == nullptr)
    throw ELumavex_OwnerFormNeeded(std::string(kClassName) + " needs to reside on a TCustomForm descendant");
  clientHandle_ = owner_->ClientHandle();
  captionHost_ = std::make_unique<AppSettingsCaptionHost>(*this, *owner_);
  buttons_ = std::make_unique<TLumavex_CButtons>(*captionHost_);
  try {
    formStore_ = std::make_unique<TLumavex_FormStore>(owner_);
  } catch (...) {
  }
  // A change of constraints posts a restored WM_SIZE, so the form's size is handled again from the
  // event loop.
  constraints_.OnChange = [this] { owner_->PostMessageToWindow({wm::WM_SIZE, wm::SIZE_RESTORED, 0, 0}); };
  properties_ = PropertiesFromStyles(owner_->Style(), owner_->ExStyle());
  background_ = std::make_unique<TLumavex_FormBackground>();
  background_->OnChanged = [this] {
    owner_->Invalidate(true);
    // No device context comes with it: the window paints again and erases then.
    WindowMessage erase{wm::WM_ERASEBKGND, 0, 0, 0};
    SendWindowMessage(clientHandle_, erase);
  };

  TLumavex_HookList& list = TLumavex_HookList::Instance();
  frameHook_ = list.Add(std::make_unique<TLumavex_HookClass>(owner_, this, 0));
  frameHook_->BeforeMessage = [this](WindowMessage& m, bool& h) { FrameHandler(m, h); };
  // Styles cannot express dsgnPreview, so only that bit is kept from the old set; every other
  // switch is read again from the window.
  frameHook_->OnReloadHook = [this](TLumavex_HookClass*) {
    // Window flags survive a re-creation here, and the program may have
    // changed them on purpose (a title bar taken off): take them as they are.
    properties_ = static_cast<TLumavex_FormPropertySet>(
        (properties_ & PropertyBit(dsgnPreview)) | PropertiesFromStyles(owner_->Style(), owner_->ExStyle()));
    ApplyProperties();
    WindowMessage ncPaint{wm::WM_NCPAINT, 1, 1, 0};
    SendWindowMessage(owner_->Handle(), ncPaint);
  };
  frameHook_->Install();
  clientHook_ = list.Add(std::make_unique<TLumavex_HookClass>(owner_, this, 1));
  clientHook_->BeforeMessage = [this](WindowMessage& m, bool& h) { ClientHandler(m, h); };
  clientHook_->OnReloadHook = [this](TLumavex_HookClass*) {
    clientHandle_ = owner_->ClientHandle();
    WindowMessage erase{wm::WM_ERASEBKGND, 0, 0, 0};
    SendWindowMessage(clientHandle_, erase);
  };
  clientHook_->Install();

  // This check runs after both hooks are installed, so ReleaseHooks undoes them before throwing.
  // The form joins Carriers only once the constructor succeeds.
  const bool duplicate =
      std::any_of(Carriers().begin(), Carriers().end(), [owner](const auto& c) { return c.first == owner; });
  if (duplicate) {
    ReleaseHooks();
    throw ELumavex_DuplicateError(std::string("You can have one and only one \r\n") + kClassName +
                                  " Component " + "\r\n" + "per form in your project");
  }
  Carriers().emplace_back(owner_, this);
}

void TLumavex_AppSettings::ReleaseHooks() {
  TLumavex_HookList::Instance().RemoveAllOf(this);
  frameHook_ = nullptr;
  clientHook_ = nullptr;
}

TLumavex_AppSettings::~TLumavex_AppSettings() {
  // destroying_ is set first so OwnerDestroying reports true to any hook call made during
  // teardown.
  destroying_ = true;
  ReleaseHooks();
  std::erase_if(Carriers(), [this](const auto& c) { return c.second == this; });
  const bool repaint = owner_ && !owner_->Destroying();
  if (repaint) owner_->Invalidate(true);
  try {
    SetTopMost(false);
  } catch (...) {
  }
  buttons_.reset();
  formStore_.reset();
  // The callbacks capture this, so they are cleared before their holders are released.
  background_->OnChanged = nullptr;
  background_.reset();
  constraints_.OnChange = nullptr;
  if (repaint) owner_->Invalidate(true);
}

void TLumavex_AppSettings::Loaded() {
  try {
    if (formStore_ && formStore_->Store()) {
      const std::string& key = formStore_->StoreKey;
      // The geometry is restored only when the store holds the key with the key itself as its
      // value, which is the marker. Errors are swallowed, and ApplyProperties runs either way.
      if (formStore_->Store()->ReadString(key, "") == key) formStore_->Restore();
    }
  } catch (...) {
  }
  ApplyProperties();
}

void TLumavex_AppSettings::SetTopMost(bool value) {
  topMost_ = value;
  if (owner_ && owner_->IsForm()) owner_->SetTopMostBand(value);
}

void TLumavex_AppSettings::SetProperties(TLumavex_FormPropertySet value) {
  const TLumavex_FormPropertySet old = properties_;
  properties_ = value;
  // Without a window, or while the owner is being destroyed, the new set is discarded.
  if (!owner_->HasWindow() || owner_->Destroying()) {
    properties_ = old;  // no window: the set stays as it was
    return;
  }
  ApplyProperties();
}

void TLumavex_AppSettings::ApplyProperties() {
  if (!owner_->HasWindow() || owner_->Destroying()) return;
  const StylePair styles =
      StylesFromProperties(properties_, owner_->Style(), owner_->ExStyle(), parent_ != nullptr);
  owner_->SetStyles(styles.style, styles.exStyle);
  if (owner_->IsActiveForm()) owner_->Invalidate(true);
  owner_->AcceptDroppedFiles((properties_ & PropertyBit(wsexAcceptFiles)) != 0);
}

void TLumavex_AppSettings::SetParent(FormPanel* panel) {
  TLumavex_HookList& list = TLumavex_HookList::Instance();
  // The frame hook is taken off during re-embedding and put back afterwards. The client hook is
  // reinstalled only if the hook list still holds it.
  if (frameHook_) frameHook_->Remove();
  // An MDI child is always made top-level again, whatever panel is given. A panel that is a direct
  // child of the form leaves parent_ unchanged. A null panel makes the form top-level.
  if (owner_->IsMdiChild()) {
    owner_->EmbedIn(nullptr);
    parent_ = nullptr;
    ApplyProperties();
  } else if (panel != nullptr && owner_->IsDirectChild(panel)) {
    // A panel on the form itself cannot hold the form.
  } else {
    parent_ = panel;
    owner_->EmbedIn(panel);
    ApplyProperties();
    if (parent_) owner_->SetAlign(parentAlign_);
  }
  if (frameHook_) frameHook_->Install();
  if (clientHook_ && list.Contains(clientHook_)) {
    clientHook_->Remove();
    clientHook_->Install();
  }
}

void TLumavex_AppSettings::SetParentAlign(TAlign align) {
  parentAlign_ = align;
  if (parent_) owner_->SetAlign(align);
}

void TLumavex_AppSettings::Notification(const void* removed) {
  // Only the first button found with that menu triggers MenuRemoved.
  for (int i = 0; i < buttons_->Count(); ++i)
    if (buttons_->Items(i).DropDownmenu() == removed) {
      buttons_->MenuRemoved(buttons_->Items(i).DropDownmenu());
      break;  // every button with that menu has lost it
    }
  if (formStore_ && formStore_->Store() == removed) {
    // The geometry is saved while the data store is still reachable, and only then is the store
    // dropped.
    formStore_->Save();
    formStore_->SetStore(nullptr);
  }
  if (parent_ == removed) parent_ = nullptr;
}

}  // namespace flickvane
