#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

namespace flickvane {

// True when the first command-line parameter is "/SILENT" in any letter
// case: the program then starts with its tray icon only.
bool IsSilentSwitch(const std::string& firstParameter);

// The tray notice given the first time the window is minimised.
inline constexpr const char* kTrayNoticeKey = "Settings\\Message";
inline constexpr const char* kTrayNoticeMiddle =
    "has minimized to the systray for faster access on next use. DoubleClick on this icon to open";
inline constexpr int kTrayNoticeSeconds = 10;
// The notice area takes at most 63 characters of title and 255 of text.
inline constexpr size_t kTrayNoticeTitleMax = 63;
inline constexpr size_t kTrayNoticeTextMax = 255;

std::string TrayNoticeTitle();
// "Flickvane " + the translated middle + " Flickvane.", cut to what the
// notice area takes (never inside a UTF-8 character).
std::string TrayNoticeText(const std::string& translatedMiddle);

// The command of the "Show/Hide Movie List" item that the window adds to its
// system menu.
inline constexpr std::uintptr_t kShowHideListCommand = 0xFFFF;

// Messages the skinning engine sends about the caption buttons a skin may
// define beyond the standard ones.
inline constexpr std::uint32_t kSkinCaptionButtonClicked = 0x3514;
inline constexpr std::uint32_t kSkinCaptionButtonQuery = 0x3515;

enum class SkinCaptionAction {
  None,
  // Pop up the main context menu where the mouse pointer is now.
  PopupMainMenuAtCursor,
};

// The main window's answer to a skinning-engine message: a click on an extra
// caption button (whatever its kind) opens the main menu; the question whether
// an extra button is available is answered 1 (yes) for every kind. Other
// messages are left alone.
SkinCaptionAction AnswerSkinCaptionMessage(WindowMessage& message);

}  // namespace flickvane
