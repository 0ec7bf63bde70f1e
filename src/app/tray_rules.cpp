#include "app/tray_rules.h"

namespace flickvane {
namespace {

// Cuts text to at most max bytes, backing off to the start of a UTF-8
// character so the notice never shows half a character.
std::string CutUtf8(std::string text, size_t max) {
  if (text.size() <= max) return text;
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

bool IsSilentSwitch(const std::string& firstParameter) {
  static constexpr char kSilent[] = "/SILENT";
  if (firstParameter.size() != sizeof(kSilent) - 1) return false;
  for (size_t i = 0; i < firstParameter.size(); ++i) {
    char c = firstParameter[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kSilent[i]) return false;
  }
  return true;
}

std::string TrayNoticeTitle() { return CutUtf8("Flickvane", kTrayNoticeTitleMax); }

std::string TrayNoticeText(const std::string& translatedMiddle) {
  return CutUtf8("Flickvane " + translatedMiddle + " Flickvane.", kTrayNoticeTextMax);
}

SkinCaptionAction AnswerSkinCaptionMessage(WindowMessage& message) {
  switch (message.Msg) {
    case kSkinCaptionButtonClicked:
      return SkinCaptionAction::PopupMainMenuAtCursor;
    case kSkinCaptionButtonQuery:
      message.Result = 1;
      return SkinCaptionAction::None;
    default:
      return SkinCaptionAction::None;
  }
}

}  // namespace flickvane
