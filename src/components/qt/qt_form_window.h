#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <string>

#include "components/form_window.h"
#include "components/qt/lumavex_paint.h"

class QSessionManager;

namespace flickvane {

class CaptionStrip;

// A panel a form can be embedded in: any widget.
class QtFormPanel : public FormPanel {
 public:
  explicit QtFormPanel(QWidget* widget) : widget_(widget) {}
  QWidget* Widget() const { return widget_; }

 private:
  QPointer<QWidget> widget_;
};

// The own components' view of a real top-level widget. Its Qt events become
// window messages of the Windows model, sent through the hook chain of the
// window this bridge registers:
//
//   Qt event                                        message
//   QCloseEvent                                     WM_CLOSE (a hook that
//                                                   handles it keeps the window open)
//   QMoveEvent                                      WM_MOVE, LParam x | y << 16
//   QResizeEvent                                    WM_SIZE (SIZE_RESTORED / _MINIMIZED /
//                                                   _MAXIMIZED), LParam width | height << 16,
//                                                   then WM_GETMINMAXINFO
//   window state changed by the window manager      WM_SYSCOMMAND SC_MINIMIZE / SC_MAXIMIZE /
//   (a spontaneous QWindowStateChangeEvent)         SC_RESTORE; a change the program makes
//                                                   (showMinimized ...) sends nothing
//   QDropEvent with local file URLs                 WM_DROPFILES, WParam a DroppedFilesRecord
//   QGuiApplication::commitDataRequest (logout)     WM_QUERYENDSESSION; the answer is always
//                                                   consent, logout is never cancelled
//   QEvent::WinIdChange after the first creation    WM_DESTROY to the old window, then a new
//   (changing window flags re-creates the window)   window number: the hooks come back by the
//                                                   posted re-hook message
//
//   QPaintEvent of the form                         WM_ERASEBKGND, WParam the form's painter
//                                                   as a PaintTarget* (opened only when a
//                                                   painter draws), before the form paints
//
// A frameless form that carries a CaptionStrip (SetCaptionStrip) has a
// non-client area of its own: the strip's paint sends WM_NCPAINT, and
// presses, moves and releases on it send WM_NCLBUTTONDOWN /
// WM_NCLBUTTONDBLCLK / WM_NCMOUSEMOVE (screen coordinates) and WM_LBUTTONUP
// (client coordinates, the client area beginning under the strip).
//
// WM_GETMINMAXINFO carries the window's own minimum and maximum size; what
// the hooks leave in it becomes the widget's minimum and maximum size.
// No source on Linux (their handlers stay reachable by sending the message):
// WM_COMPACTING, WM_NCACTIVATE, WM_WININICHANGE, WM_WINDOWPOSCHANGED,
// WM_HSCROLL, WM_VSCROLL, WM_PALETTECHANGED, and WM_NCPAINT and the
// non-client mouse messages of a form without a strip: the window manager
// owns the frame there.
//
// Window styles as window flags (bits without an equivalent are stored and
// reported back unchanged):
//   WS_BORDER or WS_DLGFRAME set   title bar; both clear: Qt::FramelessWindowHint
//   WS_SYSMENU                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
//   WS_MINIMIZEBOX                 Qt::WindowMinimizeButtonHint
//   WS_MAXIMIZEBOX                 Qt::WindowMaximizeButtonHint
//   WS_EX_TOOLWINDOW               Qt::Tool window type
//   WS_EX_CONTEXTHELP              Qt::WindowContextHelpButtonHint
//   WS_EX_TRANSPARENT              Qt::WindowTransparentForInput
//   WS_EX_ACCEPTFILES              QWidget::setAcceptDrops
//   WS_THICKFRAME, WS_EX_APPWINDOW, WS_EX_CLIENTEDGE, WS_EX_STATICEDGE,
//   WS_EX_DLGMODALFRAME, WS_EX_CONTROLPARENT: no equivalent.
// With a caption strip the styles are the strip's: it draws the frame the
// styles describe, and the window stays frameless.
// TopMost is Qt::WindowStaysOnTopHint, set without re-creating the window and
// applied again whenever the window is shown.
class QtFormWindow : public QObject, public FormWindow {
  Q_OBJECT

 public:
  // name: the form's component name ("Movie_Main").
  QtFormWindow(QWidget* form, std::string name);
  ~QtFormWindow() override;

  bool HasWindow() const override { return handle_ != 0; }
  WindowHandle Handle() override { return handle_; }
  bool Destroying() const override { return destroying_; }
  std::string Name() const override { return name_; }

  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetLeft(int value) override;
  void SetTop(int value) override;
  void SetWidth(int value) override;
  void SetHeight(int value) override;
  bool Visible() const override;
  void SetVisible(bool value) override;
  TWindowState WindowState() const override;
  void SetWindowState(TWindowState state) override;
  void GeometryRestored() override;

  bool IsActiveForm() const override;
  void Invalidate(bool erase) override;
  void PostMessageToWindow(const WindowMessage& msg) override;
  std::uint32_t Style() const override;
  std::uint32_t ExStyle() const override;
  void SetStyles(std::uint32_t style, std::uint32_t exStyle) override;
  void AcceptDroppedFiles(bool accept) override;
  void SetTopMostBand(bool topMost) override;
  bool IsDirectChild(const FormPanel* panel) const override;
  void EmbedIn(FormPanel* panel) override;
  void SetAlign(TAlign align) override;
  TColor Color() const override;
  PaintImage* NonClientCanvas() override;
  void NonClientPainted() override;
  TextPainter& CanvasText() override { return text_; }
  void FrameChanged() override;
  void ClientToScreen(int& x, int& y) const override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void WatchMenuRemoval(TLumavex_DropDownMenu* menu, std::function<void()> removed) override;

  // The strip that stands in for the frame of this frameless form; set it
  // before the components are created, so they read its styles.
  void SetCaptionStrip(CaptionStrip* strip);

  // Sends a message through the window's hook chain now.
  std::intptr_t Send(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RegisterWindow();
  void Recreated();
  void SendSizeMessages();
  bool DropFiles(QEvent* event);
  void SessionCommit(QSessionManager& manager);
  void Erase();
  bool SendFromStrip(WindowMessage& msg);
  bool StateLostInRecreation();
  void ApplyStateWhenMapped(Qt::WindowStates state);
  void WatchNativeWindow();
  bool NativeWindowMapped(QObject* watched, QEvent* event);

  QPointer<QWidget> form_;
  QPointer<CaptionStrip> strip_;
  QtTextPainter text_;
  std::string name_;
  WindowHandle handle_ = 0;
  bool destroying_ = false;
  bool nativeCreated_ = false;
  bool reachedDefault_ = false;
  bool topMost_ = false;
  std::uint32_t unmappedStyle_ = 0;
  std::uint32_t unmappedExStyle_ = 0;
  // The window's own limits, and what the hooks made of them last time.
  QSize ownMin_, ownMax_, appliedMin_, appliedMax_;
  // When the window last lost activation: a minimise by the window manager
  // may deactivate it just before the state change arrives.
  QElapsedTimer deactivated_;
  // When the program last changed the window state itself.
  QElapsedTimer programStateChange_;
  // The state restored before the first showing, applied after it.
  bool shownOnce_ = false;
  Qt::WindowState stateAfterFirstShow_ = Qt::WindowNoState;
  // The state at the last re-creation of the native window, and when it was.
  Qt::WindowStates keptState_ = Qt::WindowNoState;
  QElapsedTimer recreatedAt_;
  // A state waiting for the native window to be mapped.
  Qt::WindowStates stateWhenMapped_ = Qt::WindowNoState;
};

}  // namespace flickvane
