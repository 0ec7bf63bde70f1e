// The two message handlers of the application settings component.
#include <exception>

#include "components/lumavex_app_settings.h"

namespace flickvane {
namespace {

// Full names this long or longer are left out of the dropped-file list.
constexpr std::size_t kMaxDroppedName = 255;

// Calls a plain notify event with the component as sender, and does nothing when no handler is
// assigned.
void Fire(const TLumavex_AppSettings::Notify& event, TLumavex_AppSettings* sender) {
  if (event) event(sender);
}

// Only a to z change; digits, punctuation and non-ASCII bytes stay as they are, so "a.txt" becomes
// "A.TXT".
std::string UpperAsciiLetters(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// Keeps exceptions from leaving a window handler. Any exception clears handled, even if the body
// had already set it, and is reported through ReportComponentError with its message or a fixed
// text.
void TLumavex_AppSettings::Guard(const std::function<void()>& body, bool& handled) {
  try {
    body();
  } catch (const std::exception& e) {
    handled = false;
    ReportComponentError(e.what());
  } catch (...) {
    handled = false;
    ReportComponentError("Unknown error.");
  }
}

// OnMessage sees every client-window message before its specific case runs, and the whole body
// runs inside Guard.
void TLumavex_AppSettings::ClientHandler(WindowMessage& msg, bool& handled) {
  Guard(
      [&] {
        if (OnMessage) OnMessage(this, msg);
        switch (msg.Msg) {
          case wm::WM_MOVE:
            Fire(OnMove, this);
            break;
          case wm::WM_SIZE:
          case wm::WM_WINDOWPOSCHANGED:
            // With the preview property set, both size messages invalidate the owner; otherwise
            // only WM_SIZE does, and only when a client handle exists.
            if ((properties_ & PropertyBit(dsgnPreview)) || (msg.Msg == wm::WM_SIZE && clientHandle_ != 0))
              owner_->Invalidate(true);
            break;
          case wm::WM_CLOSE:
            // The stored form state is saved before the close goes on, and handled is left
            // unchanged.
            if (formStore_) formStore_->Save();
            break;
          case wm::WM_ERASEBKGND:
            EraseBackground(msg, handled);
            break;
          case wm::WM_COMPACTING:
            if (OnSysMemLow) OnSysMemLow(this, msg.WParam);
            break;
          case wm::WM_HSCROLL:
          case wm::WM_VSCROLL:
            owner_->Invalidate(false);
            break;
          case wm::WM_PALETTECHANGED:
            owner_->Invalidate(true);
            break;
          case wm::WM_DROPFILES:
            DroppedFiles(msg, handled);
            break;
          default:
            break;
        }
      },
      handled);
}

// Frame-window counterpart of ClientHandler: besides the shared cases, it keeps the caption
// buttons laid out and painted and routes caption mouse messages to them.
void TLumavex_AppSettings::FrameHandler(WindowMessage& msg, bool& handled) {
  Guard(
      [&] {
        if (OnMessage) OnMessage(this, msg);
        switch (msg.Msg) {
          case wm::WM_MOVE:
            Fire(OnMove, this);
            break;
          case wm::WM_SIZE:
          case wm::WM_WINDOWPOSCHANGED:
            // During destruction the size messages are left untouched for the usual processing.
            if (destroying_) break;
            // The hooked window's own procedure runs first, so the frame has its new size before
            // the rects are recomputed. The WM_NCPAINT sent afterwards redraws the caption
            // together with the buttons.
            if (frameHook_ && frameHook_->Previous() && *frameHook_->Previous())
              (*frameHook_->Previous())(msg);
            buttons_->RecomputeRects();
            {
              WindowMessage ncPaint{wm::WM_NCPAINT, 1, 1, 0};
              SendWindowMessage(owner_->Handle(), ncPaint);
            }
            // Marked handled because the previous procedure has already run inside this case.
            handled = true;
            break;
          case wm::WM_CLOSE:
            if (formStore_) formStore_->Save();
            break;
          case wm::WM_NCPAINT:
          case wm::WM_NCACTIVATE:
          case wm::WM_WININICHANGE:
            // The window paints its own frame first, and the buttons are then drawn over it.
            if (frameHook_ && frameHook_->Previous() && *frameHook_->Previous())
              (*frameHook_->Previous())(msg);
            buttons_->RecomputeRects();
            buttons_->PaintAll();
            handled = true;
            break;
          case wm::WM_GETMINMAXINFO:
            ApplyTrackingLimits(msg);
            break;
          case wm::WM_COMPACTING:
            if (OnSysMemLow) OnSysMemLow(this, msg.WParam);
            break;
          case wm::WM_NCMOUSEMOVE:
          case wm::WM_NCLBUTTONDOWN:
          case wm::WM_NCLBUTTONDBLCLK:
          case wm::WM_LBUTTONUP:
          case wm::WM_LBUTTONDBLCLK:
            // Handled only when the buttons claim the message; while a button is pressed, a
            // caption move returns false so the window still sees it.
            if (buttons_->HandleMessage(msg)) handled = true;
            break;
          case wm::WM_SYSCOMMAND:
            // The command goes ahead afterwards as usual.
            if (owner_->IsActiveForm()) SystemCommand(msg.WParam & ~std::uintptr_t{0xF});
            break;
          case wm::WM_DROPFILES:
            DroppedFiles(msg, handled);
            break;
          default:
            break;
        }
      },
      handled);
}

// WParam carries the device context: the PaintTarget of the window's paint.
void TLumavex_AppSettings::EraseBackground(WindowMessage& msg, bool& handled) {
  // Without a paint target there is nothing to erase on, and handled stays as it was.
  if (msg.WParam == 0) return;
  auto& dc = *reinterpret_cast<PaintTarget*>(msg.WParam);
  const BackgroundFormState form{owner_->Color(), &owner_->Palette()};
  // An unreadable colour text is reported; the window then erases as usual.
  const auto report = [](const std::exception& error) { ReportComponentError(error.what()); };
  // handled is set only when the background object reports that it did the erasing.
  if (background_->Erase(msg, dc, owner_->Width(), owner_->Height(), form, report)) handled = true;
}

// Maps a masked system command to its event; any command not listed fires OnSysOther.
void TLumavex_AppSettings::SystemCommand(std::uintptr_t command) {
  switch (command) {
    case wm::SC_SIZE:
      Fire(OnSysSize, this);
      break;
    case wm::SC_MOVE:
      Fire(OnSysMove, this);
      break;
    case wm::SC_MINIMIZE:
      Fire(OnSysMinimize, this);
      break;
    case wm::SC_MAXIMIZE:
      Fire(OnSysMaximize, this);
      break;
    case wm::SC_NEXTWINDOW:
      Fire(OnSysNextWindow, this);
      break;
    case wm::SC_PREVWINDOW:
      Fire(OnSysPrevWindow, this);
      break;
    case wm::SC_CLOSE:
      Fire(OnSysClose, this);
      break;
    case wm::SC_RESTORE:
      Fire(OnSysRestore, this);
      break;
    case wm::SC_TASKLIST:
      Fire(OnSysTasklist, this);
      break;
    case wm::SC_SCREENSAVE:
      Fire(OnSysScreenSave, this);
      break;
    case wm::SC_HOTKEY:
      Fire(OnSysHotkey, this);
      break;
    case wm::SC_DEFAULT:
      Fire(OnSysDefault, this);
      break;
    case wm::SC_MONITORPOWER:
      Fire(OnSysMonitorPower, this);
      break;
    case wm::SC_CONTEXTHELP:
      Fire(OnSysContextHelp, this);
      break;
    default:
      Fire(OnSysOther, this);
      break;
  }
}

void TLumavex_AppSettings::DroppedFiles(WindowMessage& msg, bool& handled) {
  // WParam points to a DroppedFilesRecord; once it is non-null, the message counts as handled even
  // when no files are in it.
  if (msg.WParam == 0) return;
  handled = true;
  const auto* drop = reinterpret_cast<const DroppedFilesRecord*>(msg.WParam);
  const int count = static_cast<int>(drop->files.size());
  // An empty drop fires no events.
  if (count <= 0) return;
  std::vector<std::string> list;
  for (const std::string& name : drop->files)
    if (name.size() < kMaxDroppedName) list.push_back(UpperAsciiLetters(name));
  if (OnDropFiles) OnDropFiles(this, drop->x, drop->y, list, count);
  if (OnEachDroppedFile)
    for (const std::string& name : list) OnEachDroppedFile(this, name);
}

void TLumavex_AppSettings::ApplyTrackingLimits(WindowMessage& msg) {
  // The handler gets the current limits to adjust, and whatever it leaves in them becomes the
  // stored constraints.
  if (OnGetConstraints) {
    int minW = constraints_.MinWidth(), maxW = constraints_.MaxWidth();
    int minH = constraints_.MinHeight(), maxH = constraints_.MaxHeight();
    OnGetConstraints(this, minW, maxW, minH, maxH);
    constraints_.SetAll(minW, maxW, minH, maxH);
  }
  // The limits are written into the MinMaxInfo at LParam only when one is given.
  if (msg.LParam != 0) constraints_.ApplyTo(*reinterpret_cast<MinMaxInfo*>(msg.LParam));
}

}  // namespace flickvane
