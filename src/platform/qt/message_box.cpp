#include "platform/qt/message_box.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>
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
  box->setWindowModality(Qt::ApplicationModal);
  // The button the user pressed, not the dialog's result code (which an
  // opened box reports as accepted or rejected); Escape or the title bar's
  // close presses the box's escape button, or none.
  auto pressed = std::make_shared<QMessageBox::StandardButton>(QMessageBox::NoButton);
  QObject::connect(box, &QMessageBox::buttonClicked, box,
                   [box, pressed](QAbstractButton* button) { *pressed = box->standardButton(button); });
  // Deleted only once the answer is in: the await is connected through it.
  QPointer<QMessageBox> alive(box);
  box->open();
  co_await qCoro(box, &QDialog::finished);
  if (alive) alive->deleteLater();
  co_return *pressed;
}

}  // namespace flickvane
