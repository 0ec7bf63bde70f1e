#include "components/lumavex_app_settings.h"

#include <algorithm>
#include <exception>

namespace flickvane {
namespace {

constexpr char kClassName[] = "TLumavex_AppSettings";
// Full names this long or longer are left out of the dropped-file list.
constexpr std::size_t kMaxDroppedName = 255;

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

std::function<void(const std::string&)>& ErrorHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

void Fire(const TLumavex_AppSettings::Notify& event, TLumavex_AppSettings* sender) {
  if (event) event(sender);
}

std::string UpperAsciiLetters(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

void SetComponentErrorHandler(std::function<void(const std::string&)> handler) {
  ErrorHandler() = std::move(handler);
}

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
  for (const StyleBit& b : kStyleBits) {
    std::uint32_t& word = b.extended ? exStyle : style;
    if (props & PropertyBit(b.property))
      word |= b.bit;
    else
      word &= ~b.bit;
  }
  if (props & PropertyBit(wsexAppWindow))
    exStyle |= wm::WS_EX_APPWINDOW | wm::WS_EX_CONTROLPARENT;
  else
    exStyle = (exStyle & ~wm::WS_EX_APPWINDOW) | wm::WS_EX_CONTROLPARENT;
  exStyle &= ~wm::WS_EX_ACCEPTFILES;
  if (props & PropertyBit(wsexAcceptFiles)) exStyle |= wm::WS_EX_ACCEPTFILES;
  if (embedded) style &= ~wm::WS_DLGFRAME;
  return {style, exStyle};
}

TLumavex_AppSettings::TLumavex_AppSettings(FormWindow* owner) : owner_(owner) {
  if (owner_ == nullptr)
    throw ELumavex_OwnerFormNeeded(std::string(kClassName) + " needs to reside on a TCustomForm descendant");
  clientHandle_ = owner_->ClientHandle();
  try {
    formStore_ = std::make_unique<TLumavex_FormStore>(owner_);
  } catch (...) {
  }
  constraints_.OnChange = [this] {
    owner_->PostMessageToWindow({wm::WM_SIZE, wm::SIZE_RESTORED, 0, 0});
  };
  properties_ = PropertiesFromStyles(owner_->Style(), owner_->ExStyle());

  TLumavex_HookList& list = TLumavex_HookList::Instance();
  frameHook_ = list.Add(std::make_unique<TLumavex_HookClass>(owner_, this, 0));
  frameHook_->BeforeMessage = [this](WindowMessage& m, bool& h) { FrameHandler(m, h); };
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

  const bool duplicate = std::any_of(Carriers().begin(), Carriers().end(),
                                     [owner](const auto& c) { return c.first == owner; });
  if (duplicate) {
    ReleaseHooks();
    throw ELumavex_DuplicateError(std::string("You can have one and only one \r\n") + kClassName + " Component " +
                                  "\r\n" + "per form in your project");
  }
  Carriers().emplace_back(owner_, this);
}

void TLumavex_AppSettings::ReleaseHooks() {
  TLumavex_HookList::Instance().RemoveAllOf(this);
  frameHook_ = nullptr;
  clientHook_ = nullptr;
}

TLumavex_AppSettings::~TLumavex_AppSettings() {
  destroying_ = true;
  ReleaseHooks();
  std::erase_if(Carriers(), [this](const auto& c) { return c.second == this; });
  const bool repaint = owner_ && !owner_->Destroying();
  if (repaint) owner_->Invalidate(true);
  try {
    SetTopMost(false);
  } catch (...) {
  }
  constraints_.OnChange = nullptr;
  formStore_.reset();
  if (repaint) owner_->Invalidate(true);
}

void TLumavex_AppSettings::Loaded() {
  try {
    if (formStore_ && formStore_->Store()) {
      const std::string& key = formStore_->StoreKey;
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
  if (!owner_->HasWindow() || owner_->Destroying()) {
    properties_ = old;  // no window: the set stays as it was
    return;
  }
  ApplyProperties();
}

void TLumavex_AppSettings::ApplyProperties() {
  if (!owner_->HasWindow() || owner_->Destroying()) return;
  const StylePair styles = StylesFromProperties(properties_, owner_->Style(), owner_->ExStyle(), parent_ != nullptr);
  owner_->SetStyles(styles.style, styles.exStyle);
  if (owner_->IsActiveForm()) owner_->Invalidate(true);
  owner_->AcceptDroppedFiles((properties_ & PropertyBit(wsexAcceptFiles)) != 0);
}

void TLumavex_AppSettings::SetParent(FormPanel* panel) {
  TLumavex_HookList& list = TLumavex_HookList::Instance();
  if (frameHook_) frameHook_->Remove();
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
  if (formStore_ && formStore_->Store() == removed) {
    formStore_->Save();
    formStore_->SetStore(nullptr);
  }
  if (parent_ == removed) parent_ = nullptr;
}

void TLumavex_AppSettings::Guard(const std::function<void()>& body, bool& handled) {
  try {
    body();
  } catch (const std::exception& e) {
    handled = false;
    if (ErrorHandler()) ErrorHandler()(e.what());
  } catch (...) {
    handled = false;
    if (ErrorHandler()) ErrorHandler()("Unknown error.");
  }
}

void TLumavex_AppSettings::ClientHandler(WindowMessage& msg, bool& handled) {
  Guard(
      [&] {
        if (OnMessage) OnMessage(this, msg);
        switch (msg.Msg) {
          case wm::WM_MOVE: Fire(OnMove, this); break;
          case wm::WM_SIZE:
          case wm::WM_WINDOWPOSCHANGED:
            if ((properties_ & PropertyBit(dsgnPreview)) || (msg.Msg == wm::WM_SIZE && clientHandle_ != 0))
              owner_->Invalidate(true);
            break;
          case wm::WM_CLOSE:
            if (formStore_) formStore_->Save();
            break;
          case wm::WM_ERASEBKGND:
            if (PaintBackground && PaintBackground(msg.WParam, owner_->Width(), owner_->Height())) {
              msg.Result = 1;
              handled = true;
            }
            break;
          case wm::WM_COMPACTING:
            if (OnSysMemLow) OnSysMemLow(this, msg.WParam);
            break;
          case wm::WM_HSCROLL:
          case wm::WM_VSCROLL: owner_->Invalidate(false); break;
          case wm::WM_PALETTECHANGED: owner_->Invalidate(true); break;
          case wm::WM_DROPFILES: DroppedFiles(msg, handled); break;
          default: break;
        }
      },
      handled);
}

void TLumavex_AppSettings::FrameHandler(WindowMessage& msg, bool& handled) {
  Guard(
      [&] {
        if (OnMessage) OnMessage(this, msg);
        switch (msg.Msg) {
          case wm::WM_MOVE: Fire(OnMove, this); break;
          case wm::WM_SIZE:
          case wm::WM_WINDOWPOSCHANGED:
            if (destroying_) break;
            if (frameHook_ && frameHook_->Previous() && *frameHook_->Previous()) (*frameHook_->Previous())(msg);
            if (CaptionButtonsRefresh) CaptionButtonsRefresh();
            {
              WindowMessage ncPaint{wm::WM_NCPAINT, 1, 1, 0};
              SendWindowMessage(owner_->Handle(), ncPaint);
            }
            handled = true;
            break;
          case wm::WM_CLOSE:
            if (formStore_) formStore_->Save();
            break;
          case wm::WM_NCPAINT:
          case wm::WM_NCACTIVATE:
          case wm::WM_WININICHANGE:
            if (frameHook_ && frameHook_->Previous() && *frameHook_->Previous()) (*frameHook_->Previous())(msg);
            if (CaptionButtonsRefresh) CaptionButtonsRefresh();
            handled = true;
            break;
          case wm::WM_GETMINMAXINFO: ApplyTrackingLimits(msg); break;
          case wm::WM_COMPACTING:
            if (OnSysMemLow) OnSysMemLow(this, msg.WParam);
            break;
          case wm::WM_NCMOUSEMOVE:
          case wm::WM_NCLBUTTONDOWN:
          case wm::WM_NCLBUTTONDBLCLK:
          case wm::WM_LBUTTONUP:
          case wm::WM_LBUTTONDBLCLK:
            if (CaptionButtonMouse && CaptionButtonMouse(msg)) handled = true;
            break;
          case wm::WM_SYSCOMMAND:
            // The command goes ahead afterwards as usual.
            if (owner_->IsActiveForm()) SystemCommand(msg.WParam & ~std::uintptr_t{0xF});
            break;
          case wm::WM_DROPFILES: DroppedFiles(msg, handled); break;
          default: break;
        }
      },
      handled);
}

void TLumavex_AppSettings::SystemCommand(std::uintptr_t command) {
  switch (command) {
    case wm::SC_SIZE: Fire(OnSysSize, this); break;
    case wm::SC_MOVE: Fire(OnSysMove, this); break;
    case wm::SC_MINIMIZE: Fire(OnSysMinimize, this); break;
    case wm::SC_MAXIMIZE: Fire(OnSysMaximize, this); break;
    case wm::SC_NEXTWINDOW: Fire(OnSysNextWindow, this); break;
    case wm::SC_PREVWINDOW: Fire(OnSysPrevWindow, this); break;
    case wm::SC_CLOSE: Fire(OnSysClose, this); break;
    case wm::SC_RESTORE: Fire(OnSysRestore, this); break;
    case wm::SC_TASKLIST: Fire(OnSysTasklist, this); break;
    case wm::SC_SCREENSAVE: Fire(OnSysScreenSave, this); break;
    case wm::SC_HOTKEY: Fire(OnSysHotkey, this); break;
    case wm::SC_DEFAULT: Fire(OnSysDefault, this); break;
    case wm::SC_MONITORPOWER: Fire(OnSysMonitorPower, this); break;
    case wm::SC_CONTEXTHELP: Fire(OnSysContextHelp, this); break;
    default: Fire(OnSysOther, this); break;
  }
}

void TLumavex_AppSettings::DroppedFiles(WindowMessage& msg, bool& handled) {
  if (msg.WParam == 0) return;
  handled = true;
  const auto* drop = reinterpret_cast<const DroppedFilesRecord*>(msg.WParam);
  const int count = static_cast<int>(drop->files.size());
  if (count <= 0) return;
  std::vector<std::string> list;
  for (const std::string& name : drop->files)
    if (name.size() < kMaxDroppedName) list.push_back(UpperAsciiLetters(name));
  if (OnDropFiles) OnDropFiles(this, drop->x, drop->y, list, count);
  if (OnEachDroppedFile)
    for (const std::string& name : list) OnEachDroppedFile(this, name);
}

void TLumavex_AppSettings::ApplyTrackingLimits(WindowMessage& msg) {
  if (OnGetConstraints) {
    int minW = constraints_.MinWidth(), maxW = constraints_.MaxWidth();
    int minH = constraints_.MinHeight(), maxH = constraints_.MaxHeight();
    OnGetConstraints(this, minW, maxW, minH, maxH);
    constraints_.SetAll(minW, maxW, minH, maxH);
  }
  if (msg.LParam != 0) constraints_.ApplyTo(*reinterpret_cast<MinMaxInfo*>(msg.LParam));
}

}  // namespace flickvane
