#pragma once

class QWidget;

namespace flickvane {

// Title bar on/off for a top-level window. The window manager draws the real
// frame, so "no title bar" is a frameless window.
bool HasTitleBar(const QWidget* window);
// Takes the title bar off when the window has one.
void RemoveTitleBar(QWidget* window);
// Puts the title bar back when the window lacks it.
void RestoreTitleBar(QWidget* window);

// Keeps the window above others (or not); nothing happens when it already is.
// A shown window stays shown, in place, with the same native window.
void SetStaysOnTop(QWidget* window, bool onTop);

// Moves the window as if its title bar were dragged by the pressed mouse
// button; a maximised window stays put. Failures are ignored.
void DragWindow(QWidget* window);

}  // namespace flickvane
