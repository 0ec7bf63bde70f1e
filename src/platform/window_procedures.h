#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/window_messages.h"

namespace flickvane {

// A window as the message model knows it: a number, and the procedure its
// messages go to. The Qt bridge registers each native window it translates
// events for; hooks replace the procedure and keep the one they replaced,
// as subclassing a window procedure does on Windows.
using WindowHandle = std::uintptr_t;
using WindowProc = std::function<void(WindowMessage&)>;
using WindowProcPtr = std::shared_ptr<const WindowProc>;

// Registers a window with its own procedure and returns its new number (never 0).
WindowHandle RegisterMessageWindow(WindowProcPtr procedure);
void UnregisterMessageWindow(WindowHandle window);
bool IsMessageWindow(WindowHandle window);

// Null for an unknown window.
WindowProcPtr GetWindowProc(WindowHandle window);
// Ignored for an unknown window.
void SetWindowProc(WindowHandle window, WindowProcPtr procedure);

// Runs the message through the window's procedure now and returns its
// result; 0 for an unknown window.
std::intptr_t SendWindowMessage(WindowHandle window, WindowMessage& message);

}  // namespace flickvane
