#include "platform/qt/key_translation.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace flickvane {
namespace {

// X11 keysyms of the grave/tilde key, plain and as a dead key.
constexpr quint32 kKeysymGrave = 0x60;
constexpr quint32 kKeysymTilde = 0x7e;
constexpr quint32 kKeysymDeadGrave = 0xfe50;
// Its X11 key code (evdev TLDE), the same on every layout.
constexpr quint32 kScanCodeTilde = 49;

bool IsX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

int TranslateKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
    case Qt::Key_Dead_Grave:
    case Qt::Key_Dead_Tilde:
      return kKeyGraveTilde;
    case Qt::Key_Exclam:
      return Qt::Key_1;
    case Qt::Key_At:
      return Qt::Key_2;
    case Qt::Key_NumberSign:
      return Qt::Key_3;
    case Qt::Key_Dollar:
      return Qt::Key_4;
    default:
      break;
  }
  const quint32 native = event.nativeVirtualKey();
  if (native == kKeysymGrave || native == kKeysymTilde || native == kKeysymDeadGrave) return kKeyGraveTilde;
  if (IsX11() && event.nativeScanCode() == kScanCodeTilde) return kKeyGraveTilde;
  return key;
}

}  // namespace flickvane
