#include "platform/qt/message_box.h"

#include <qcoro/qcorosignal.h>

namespace flickvane {
namespace {
MessageBoxAnswer g_answer;
}

void SetMessageBoxAnswer(MessageBoxAnswer answer) { g_answer = std::move(answer); }

QCoro::Task<QMessageBox::StandardButton> ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                                        const QString& title, const QString& text,
                                                        QMessageBox::StandardButtons buttons) {
  if (g_answer) co_return g_answer(icon, title, text);
  auto* box = new QMessageBox(icon, title, text, buttons, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->open();
  const int answer = co_await qCoro(box, &QDialog::finished);
  co_return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace flickvane
