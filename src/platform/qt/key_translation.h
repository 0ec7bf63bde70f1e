#pragma once

class QKeyEvent;

namespace flickvane {

// The key left of 1 (grave accent / tilde on a US keyboard), as the window's
// key handler knows it.
inline constexpr int kKeyGraveTilde = 0xC0;

// The key code the window's key handler works with: letters and digits as
// their upper-case character, the grave/tilde key as kKeyGraveTilde, shifted
// digit symbols of a US keyboard as their digit (so Ctrl+Shift+1 still reads
// as Ctrl+1), anything else as Qt's key code.
int TranslateKeyCode(const QKeyEvent& event);

}  // namespace flickvane
