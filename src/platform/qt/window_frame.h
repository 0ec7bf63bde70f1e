#pragma once

#include <functional>

class QWidget;
class QWindow;

namespace flickvane {

// Title bar on/off for a top-level window. The window manager draws the real
// frame, so "no title bar" is a frameless window.
bool HasTitleBar(const QWidget* window);
// Takes the title bar off when the window has one.
void RemoveTitleBar(QWidget* window);
// Puts the title bar back when the window lacks it.
void RestoreTitleBar(QWidget* window);

// Keeps the window above others (or not); nothing happens when it already is.
// A shown window is neither hidden nor moved nor re-created.
void SetStaysOnTop(QWidget* window, bool onTop);

// Moves the window as if its title bar were dragged by the pressed mouse
// button; a maximised window stays put. Failures are ignored.
void DragWindow(QWidget* window);

// What DragWindow asks of the window system: QWindow::startSystemMove. Tests
// put a recorder in its place, since the offscreen window system they run on
// moves nothing; an empty one restores the real step. Returns the one replaced.
using SystemMoveStarter = std::function<void(QWindow*)>;
SystemMoveStarter SetSystemMoveStarter(SystemMoveStarter starter);

}  // namespace flickvane
