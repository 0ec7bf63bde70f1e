#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flickvane {

// The window-message model the own components work on: a message as the
// Windows window procedure saw it (number, WParam, LParam, Result). On Linux
// the Qt bridge translates the window's events into these records; the
// numbers are the Windows ones, so the component logic reads as documented.
struct WindowMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

namespace wm {
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUERYENDSESSION = 0x0011;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_WININICHANGE = 0x001A;
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_COMPACTING = 0x0041;
inline constexpr std::uint32_t WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr std::uint32_t WM_NCPAINT = 0x0085;
inline constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
inline constexpr std::uint32_t WM_NCMOUSEMOVE = 0x00A0;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr std::uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_HSCROLL = 0x0114;
inline constexpr std::uint32_t WM_VSCROLL = 0x0115;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_DROPFILES = 0x0233;
inline constexpr std::uint32_t WM_PALETTECHANGED = 0x0311;

// WM_SYSCOMMAND commands (the low four bits of WParam are the system's own).
inline constexpr std::uint32_t SC_SIZE = 0xF000;
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_NEXTWINDOW = 0xF040;
inline constexpr std::uint32_t SC_PREVWINDOW = 0xF050;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_TASKLIST = 0xF130;
inline constexpr std::uint32_t SC_SCREENSAVE = 0xF140;
inline constexpr std::uint32_t SC_HOTKEY = 0xF150;
inline constexpr std::uint32_t SC_DEFAULT = 0xF160;
inline constexpr std::uint32_t SC_MONITORPOWER = 0xF170;
inline constexpr std::uint32_t SC_CONTEXTHELP = 0xF180;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;

// WM_SIZE WParam.
inline constexpr std::uintptr_t SIZE_RESTORED = 0;
inline constexpr std::uintptr_t SIZE_MINIMIZED = 1;
inline constexpr std::uintptr_t SIZE_MAXIMIZED = 2;

// Window styles (GWL_STYLE) and extended styles (GWL_EXSTYLE).
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr std::uint32_t WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr std::uint32_t WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr std::uint32_t WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000;
inline constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;

// The private message that brings a hook back onto a re-created window.
inline constexpr std::uint32_t WM_LUMAVEX_REHOOK = 0xB1F6;
}  // namespace wm

// LParam of WM_GETMINMAXINFO points at this record (the fields the own
// components use of MINMAXINFO).
struct MinMaxInfo {
  int minTrackWidth = 0;
  int minTrackHeight = 0;
  int maxTrackWidth = 0;
  int maxTrackHeight = 0;
};

// WParam of WM_DROPFILES points at this record (what DragQueryFile and
// DragQueryPoint report); 0 stands for no drop handle.
struct DroppedFilesRecord {
  int x = 0;  // drop point, client coordinates
  int y = 0;
  std::vector<std::string> files;  // full names
};

// Signed 16-bit halves of an LParam, as GET_X_LPARAM / GET_Y_LPARAM read them.
inline int LoWordSigned(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline int HiWordSigned(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

// An LParam holding two 16-bit coordinates, x in the low half (MAKELPARAM).
inline std::intptr_t MakeLParam(int x, int y) {
  return static_cast<std::intptr_t>(static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 |
                                                              (static_cast<std::uint32_t>(x) & 0xFFFF)));
}

}  // namespace flickvane
