/*
 * Adapts a Qt top-level widget to a Windows-style window. A registered message window stands for
 * the default window procedure, and an event filter on the form turns Qt events (close, move,
 * resize, state change, drag and drop, window id change) into WM_* messages sent through that
 * handle. Style bits that map onto Qt window flags are read back from the flags, or from the
 * CaptionStrip when one is attached; the rest are kept in unmappedStyle_ and unmappedExStyle_.
 * After each resize the size limits go through WM_GETMINMAXINFO, and timers on deactivation and
 * program-made state changes filter out echoes.
 */
#include "components/qt/qt_form_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMimeData>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QUrl>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include "components/qt/caption_strip.h"
#include "platform/qt/window_frame.h"

namespace flickvane {
namespace {

// SetStyles asks for a window-manager frame when any of these bits is set.
constexpr std::uint32_t kCaptionBits = wm::WS_BORDER | wm::WS_DLGFRAME;
// The bits SetStyles turns into Qt flags and Style or ExStyle rebuild from them; all other bits
// are stored as given.
constexpr std::uint32_t kMappedStyle =
    wm::WS_CAPTION | wm::WS_SYSMENU | wm::WS_MINIMIZEBOX | wm::WS_MAXIMIZEBOX;
constexpr std::uint32_t kMappedExStyle =
    wm::WS_EX_TOOLWINDOW | wm::WS_EX_CONTEXTHELP | wm::WS_EX_TRANSPARENT | wm::WS_EX_ACCEPTFILES;
// A deactivation this recent still counts as active for a minimise.
constexpr qint64 kRecentDeactivationMs = 500;
// A state change reported this soon after one the program made is its echo.
constexpr qint64 kStateEchoMs = 500;

// Keeps the low 16 bits of each value, as an lParam point is packed, so x = -1 becomes 0xFFFF in
// the low half.
std::intptr_t PackPoint(int low, int high) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(low) & 0xFFFF) |
                                    ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}

void WakeHookList() {
  // Posted hook messages are processed later from the application's event loop through a queued
  // call, not inside the call that posted them.
  TLumavex_HookList::Instance().SetWaker([] {
    QMetaObject::invokeMethod(
        qApp, [] { TLumavex_HookList::Instance().ProcessPosted(); }, Qt::QueuedConnection);
  });
}

}  // namespace

QtFormWindow::QtFormWindow(QWidget* form, std::string name) : form_(form), name_(std::move(name)) {
  WakeHookList();
  RegisterWindow();
  // Remembers whether the native window already exists, so that only a later WinIdChange counts as
  // a re-creation.
  nativeCreated_ = form->internalWinId() != 0;
  unmappedStyle_ = wm::WS_THICKFRAME;
  unmappedExStyle_ = wm::WS_EX_APPWINDOW;
  // Own and applied limits start equal, so SendSizeMessages treats the form's current limits as
  // the program's own.
  ownMin_ = appliedMin_ = form->minimumSize();
  ownMax_ = appliedMax_ = form->maximumSize();
  form->installEventFilter(this);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &QtFormWindow::SessionCommit,
          Qt::DirectConnection);
}

QtFormWindow::~QtFormWindow() {
  destroying_ = true;
  // The strip stops routing through this object's hook chain before the object goes away.
  if (strip_) strip_->RouteThrough(nullptr);
  if (form_) form_->removeEventFilter(this);
  UnregisterMessageWindow(handle_);
}

void QtFormWindow::RegisterWindow() {
  // reachedDefault_ shows that a message passed every hook and reached this procedure; the Close
  // handling reads it to learn whether a hook kept WM_CLOSE. WM_QUERYENDSESSION gets 1, which is
  // consent.
  handle_ = RegisterMessageWindow(std::make_shared<const WindowProc>([this](WindowMessage& msg) {
    // The window's own procedure: Qt acts after the event filter returns.
    reachedDefault_ = true;
    if (msg.Msg == wm::WM_QUERYENDSESSION) msg.Result = 1;
  }));
}

void QtFormWindow::Recreated() {
  // Hooks on the old handle see WM_DESTROY before a fresh handle replaces it.
  WindowMessage destroy{wm::WM_DESTROY, 0, 0, 0};
  SendWindowMessage(handle_, destroy);
  UnregisterMessageWindow(handle_);
  RegisterWindow();
}

std::intptr_t QtFormWindow::Send(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  WindowMessage m{msg, wParam, lParam, 0};
  return SendWindowMessage(handle_, m);
}

int QtFormWindow::Left() const { return form_->x(); }
int QtFormWindow::Top() const { return form_->y(); }
int QtFormWindow::Width() const { return form_->width(); }
int QtFormWindow::Height() const { return form_->height(); }
void QtFormWindow::SetLeft(int value) { form_->move(value, form_->y()); }
void QtFormWindow::SetTop(int value) { form_->move(form_->x(), value); }
void QtFormWindow::SetWidth(int value) { form_->resize(value, form_->height()); }
void QtFormWindow::SetHeight(int value) { form_->resize(form_->width(), value); }
bool QtFormWindow::Visible() const { return form_->isVisible(); }

void QtFormWindow::SetVisible(bool value) {
  // Before its first showing the program shows the window itself; showing it
  // here would run its show handler before its creation handler.
  if (value && !form_->testAttribute(Qt::WA_WState_Created)) return;
  form_->setVisible(value);
}

void QtFormWindow::GeometryRestored() {
  // A stored size no screen can show (or one below the window's minimum)
  // and a stored place on a screen that is gone would lose the window.
  QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;
  // The size is bounded by the whole virtual desktop but never below the minimum, so an oversized
  // stored size shrinks unless the minimum itself is larger.
  const QRect available = primary->availableVirtualGeometry();
  QSize size = form_->size().expandedTo(form_->minimumSize());
  size = size.boundedTo(available.size().expandedTo(form_->minimumSize()));
  if (size != form_->size()) form_->resize(size);
  const QRect placed(form_->pos(), form_->size());
  bool onScreen = false;
  for (QScreen* screen : QGuiApplication::screens())
    onScreen = onScreen || screen->geometry().intersects(placed);
  // A window no screen intersects is centred on the primary screen's available area; std::max pins
  // its top-left to that area's corner when it is larger than the area.
  if (!onScreen) {
    const QRect home = primary->availableGeometry();
    form_->move(home.x() + std::max(0, (home.width() - size.width()) / 2),
                home.y() + std::max(0, (home.height() - size.height()) / 2));
  }
}

bool QtFormWindow::IsActiveForm() const {
  // Example: clicking a minimise button may deactivate the form first, and within 500 ms it still
  // counts as active.
  return form_->isActiveWindow() ||
         (deactivated_.isValid() && deactivated_.elapsed() < kRecentDeactivationMs);
}

// The bool is ignored; the whole form is repainted.
void QtFormWindow::Invalidate(bool) { form_->update(); }

void QtFormWindow::PostMessageToWindow(const WindowMessage& msg) {
  QMetaObject::invokeMethod(
      this,
      [this, msg] {
        WindowMessage m = msg;
        SendWindowMessage(handle_, m);
        if (m.Msg == wm::WM_SIZE) SendSizeMessages();
      },
      Qt::QueuedConnection);
}

std::uint32_t QtFormWindow::Style() const {
  // With a strip attached its styles are used as they stand; otherwise the style is rebuilt from
  // the window flags plus the stored unmapped bits.
  if (strip_) return strip_->Style();
  const Qt::WindowFlags f = form_->windowFlags();
  std::uint32_t style = unmappedStyle_;
  if (!f.testFlag(Qt::FramelessWindowHint)) style |= wm::WS_CAPTION;
  if (f.testFlag(Qt::WindowSystemMenuHint)) style |= wm::WS_SYSMENU;
  if (f.testFlag(Qt::WindowMinimizeButtonHint)) style |= wm::WS_MINIMIZEBOX;
  if (f.testFlag(Qt::WindowMaximizeButtonHint)) style |= wm::WS_MAXIMIZEBOX;
  return style;
}

std::uint32_t QtFormWindow::ExStyle() const {
  if (strip_)
    return (strip_->ExStyle() & ~wm::WS_EX_ACCEPTFILES) | (form_->acceptDrops() ? wm::WS_EX_ACCEPTFILES : 0);
  const Qt::WindowFlags f = form_->windowFlags();
  std::uint32_t ex = unmappedExStyle_;
  if ((f & Qt::WindowType_Mask) == Qt::Tool) ex |= wm::WS_EX_TOOLWINDOW;
  if (f.testFlag(Qt::WindowContextHelpButtonHint)) ex |= wm::WS_EX_CONTEXTHELP;
  if (f.testFlag(Qt::WindowTransparentForInput)) ex |= wm::WS_EX_TRANSPARENT;
  if (form_->acceptDrops()) ex |= wm::WS_EX_ACCEPTFILES;
  return ex;
}

void QtFormWindow::SetStyles(std::uint32_t style, std::uint32_t exStyle) {
  unmappedStyle_ = style & ~kMappedStyle;
  unmappedExStyle_ = exStyle & ~kMappedExStyle;
  form_->setAcceptDrops((exStyle & wm::WS_EX_ACCEPTFILES) != 0);
  if (strip_) {  // the strip draws the frame; the window stays frameless
    strip_->SetStyles(style, exStyle & ~wm::WS_EX_ACCEPTFILES);
    return;
  }
  // Compare what the flags mean, not their bits: Qt adds hints of its own,
  // and setting flags re-creates the window.
  const bool wantFrame = (style & kCaptionBits) != 0;
  const bool hasFrame = (Style() & kCaptionBits) != 0;
  // Nothing changes when the flags would mean the same as now, which avoids re-creating the native
  // window.
  if (((Style() & kMappedStyle & ~wm::WS_CAPTION) == (style & kMappedStyle & ~wm::WS_CAPTION)) &&
      wantFrame == hasFrame && ((ExStyle() & kMappedExStyle) == (exStyle & kMappedExStyle)))
    return;
  Qt::WindowFlags f = form_->windowFlags();
  // Only the full set of system menu, minimise and maximise, without context help, keeps Qt's
  // standard decorations; any other combination sets CustomizeWindowHint so that only the listed
  // buttons appear.
  const bool standard = (style & (wm::WS_SYSMENU | wm::WS_MINIMIZEBOX | wm::WS_MAXIMIZEBOX)) ==
                            (wm::WS_SYSMENU | wm::WS_MINIMIZEBOX | wm::WS_MAXIMIZEBOX) &&
                        !(exStyle & wm::WS_EX_CONTEXTHELP);
  f.setFlag(Qt::FramelessWindowHint, !wantFrame);
  f.setFlag(Qt::CustomizeWindowHint, !standard);
  if (wantFrame) f.setFlag(Qt::WindowTitleHint, true);
  f.setFlag(Qt::WindowSystemMenuHint, (style & wm::WS_SYSMENU) != 0);
  f.setFlag(Qt::WindowCloseButtonHint, (style & wm::WS_SYSMENU) != 0);
  f.setFlag(Qt::WindowMinimizeButtonHint, (style & wm::WS_MINIMIZEBOX) != 0);
  f.setFlag(Qt::WindowMaximizeButtonHint, (style & wm::WS_MAXIMIZEBOX) != 0);
  f.setFlag(Qt::WindowContextHelpButtonHint, (exStyle & wm::WS_EX_CONTEXTHELP) != 0);
  f.setFlag(Qt::WindowTransparentForInput, (exStyle & wm::WS_EX_TRANSPARENT) != 0);
  f = (f & ~Qt::WindowType_Mask) | ((exStyle & wm::WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window);
  // setWindowFlags hides the widget, so a visible form gets its geometry back and is shown again.
  const bool visible = form_->isVisible();
  const QRect geometry = form_->geometry();
  form_->setWindowFlags(f);
  if (visible) {
    form_->setGeometry(geometry);
    form_->show();
  }
}

void QtFormWindow::AcceptDroppedFiles(bool accept) { form_->setAcceptDrops(accept); }

void QtFormWindow::SetTopMostBand(bool topMost) {
  // topMost_ is kept so that every Show applies it again.
  topMost_ = topMost;
  if (form_) SetStaysOnTop(form_, topMost);
}

bool QtFormWindow::IsDirectChild(const FormPanel* panel) const {
  // Only a QtFormPanel whose widget is the form's direct parent counts.
  const auto* qtPanel = dynamic_cast<const QtFormPanel*>(panel);
  return qtPanel && qtPanel->Widget() && qtPanel->Widget()->parentWidget() == form_;
}

void QtFormWindow::EmbedIn(FormPanel* panel) {
  auto* qtPanel = dynamic_cast<QtFormPanel*>(panel);
  const bool visible = form_->isVisible();
  if (qtPanel && qtPanel->Widget()) {
    // A null or non-Qt panel makes the form a top-level window again; setParent hides it, so a
    // form that was visible is shown again.
    form_->setParent(qtPanel->Widget(), Qt::Widget);
  } else {
    form_->setParent(nullptr, Qt::Window);
  }
  if (visible) form_->show();
}

void QtFormWindow::SetAlign(TAlign align) {
  QWidget* parent = form_->parentWidget();
  if (!parent || align == TAlign::alNone || align == TAlign::alCustom) return;
  // QRect right() and bottom() are inclusive, hence the +1: with area y 0 and height 100, bottom()
  // is 99, and a form 20 high lands at y 80.
  const QRect area = parent->contentsRect();
  switch (align) {
    case TAlign::alClient:
      form_->setGeometry(area);
      break;
    case TAlign::alTop:
      form_->setGeometry(area.x(), area.y(), area.width(), form_->height());
      break;
    case TAlign::alBottom:
      form_->setGeometry(area.x(), area.bottom() - form_->height() + 1, area.width(), form_->height());
      break;
    case TAlign::alLeft:
      form_->setGeometry(area.x(), area.y(), form_->width(), area.height());
      break;
    case TAlign::alRight:
      form_->setGeometry(area.right() - form_->width() + 1, area.y(), form_->width(), area.height());
      break;
    default:
      break;
  }
}

void QtFormWindow::SendSizeMessages() {
  // Limits the program set itself since our last change are its own.
  if (form_->minimumSize() != appliedMin_) ownMin_ = form_->minimumSize();
  if (form_->maximumSize() != appliedMax_) ownMax_ = form_->maximumSize();
  MinMaxInfo info{ownMin_.width(), ownMin_.height(), ownMax_.width(), ownMax_.height()};
  Send(wm::WM_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
  // The hooks may change info; the answer is applied and remembered, so the next call does not
  // mistake it for the program's own.
  appliedMin_ = QSize(info.minTrackWidth, info.minTrackHeight);
  appliedMax_ = QSize(info.maxTrackWidth, info.maxTrackHeight);
  if (form_->minimumSize() != appliedMin_) form_->setMinimumSize(appliedMin_);
  if (form_->maximumSize() != appliedMax_) form_->setMaximumSize(appliedMax_);
}

bool QtFormWindow::DropFiles(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  // Only drops carrying URLs are taken, and only local files are listed; the position is in form
  // coordinates.
  if (!form_->acceptDrops() || !drop->mimeData()->hasUrls()) return false;
  DroppedFilesRecord record;
  const QPoint at = drop->position().toPoint();
  record.x = at.x();
  record.y = at.y();
  for (const QUrl& url : drop->mimeData()->urls())
    if (url.isLocalFile()) record.files.push_back(url.toLocalFile().toStdString());
  // The record's address in wParam is valid only for the duration of this synchronous Send.
  Send(wm::WM_DROPFILES, reinterpret_cast<std::uintptr_t>(&record));
  drop->acceptProposedAction();
  return true;
}

void QtFormWindow::SessionCommit(QSessionManager&) {
  // The hooks answer with consent; logout is never cancelled.
  Send(wm::WM_QUERYENDSESSION);
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* event) {
  // An event NativeWindowMapped takes is still left for Qt, and only the form's own events are
  // translated.
  if (NativeWindowMapped(watched, event)) return false;
  if (watched != form_) return false;
  switch (event->type()) {
    case QEvent::Close: {
      // When no hook lets WM_CLOSE reach the default procedure, the close is ignored and filtered
      // out, so the form stays open.
      reachedDefault_ = false;
      Send(wm::WM_CLOSE);
      if (!reachedDefault_) {
        event->ignore();
        return true;
      }
      break;
    }
    case QEvent::Move: {
      const QPoint p = form_->pos();
      Send(wm::WM_MOVE, 0, PackPoint(p.x(), p.y()));
      break;
    }
    case QEvent::Resize: {
      const QSize s = static_cast<QResizeEvent*>(event)->size();
      const TWindowState state = WindowState();
      // The size kind follows the window state at the moment of the resize.
      const std::uintptr_t kind = state == TWindowState::wsMinimized   ? wm::SIZE_MINIMIZED
                                  : state == TWindowState::wsMaximized ? wm::SIZE_MAXIMIZED
                                                                       : wm::SIZE_RESTORED;
      Send(wm::WM_SIZE, kind, PackPoint(s.width(), s.height()));
      SendSizeMessages();
      break;
    }
    case QEvent::WindowStateChange: {
      if (StateLostInRecreation()) break;
      // A change Qt did not mark as spontaneous was made by the program; its time is noted so that
      // a reported echo can be recognised.
      if (!event->spontaneous()) {  // the program's own change
        programStateChange_.start();
        break;
      }
      // Some platforms report the program's own changes back a moment later.
      if (programStateChange_.isValid() && programStateChange_.elapsed() < kStateEchoMs) break;
      const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      const TWindowState now = WindowState();
      const std::uintptr_t command = now == TWindowState::wsMinimized   ? wm::SC_MINIMIZE
                                     : now == TWindowState::wsMaximized ? wm::SC_MAXIMIZE
                                                                        : wm::SC_RESTORE;
      // A command is sent only when the minimised or maximised flag really changed. Example:
      // maximised to normal gives SC_RESTORE, while the old state was maximised, so changed is
      // true.
      const bool changed = (command == wm::SC_MINIMIZE) != bool(old & Qt::WindowMinimized) ||
                           (command == wm::SC_MAXIMIZE) != bool(old & Qt::WindowMaximized);
      if (changed) Send(wm::WM_SYSCOMMAND, command);
      break;
    }
    case QEvent::ActivationChange:
      // The time of deactivation feeds IsActiveForm.
      if (!form_->isActiveWindow()) deactivated_.start();
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // A drag is accepted only while drops are enabled and it carries URLs; anything else keeps
      // Qt's default handling.
      if (form_->acceptDrops() && drag->mimeData()->hasUrls()) {
        drag->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::Drop:
      if (DropFiles(event)) return true;
      break;
    case QEvent::WinIdChange:
      // The first one is the window's creation; later ones re-create it.
      if (nativeCreated_) {
        // The minimised, maximised or full-screen state is recorded before the re-creation,
        // together with the time it happened.
        keptState_ =
            form_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
        recreatedAt_.start();
        WatchNativeWindow();
        Recreated();
      }
      nativeCreated_ = true;
      break;
    case QEvent::Paint:
      // Erase runs on every paint before Qt's own painting, since the filter returns false.
      Erase();
      break;
    case QEvent::Show:
      // Stays-on-top is applied again at every show.
      if (topMost_) SetStaysOnTop(form_, true);
      if (!shownOnce_) {
        shownOnce_ = true;
        // The show event comes before the window is mapped.
        ApplyStateWhenMapped(stateAfterFirstShow_);
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace flickvane
