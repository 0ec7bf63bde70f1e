#include "platform/qt/message_box.h"

namespace flickvane {
namespace {
MessageBoxAnswer g_answer;
}

void SetMessageBoxAnswer(MessageBoxAnswer answer) { g_answer = std::move(answer); }

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons) {
  if (g_answer) return g_answer(icon, title, text);
  QMessageBox box(icon, title, text, buttons, parent);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace flickvane
