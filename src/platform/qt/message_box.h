#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace flickvane {

// Every message box of the program goes through here, so a test can answer
// it in advance (or record it) instead of a person. The box opens and the
// event loop goes on; a road that needs the answer awaits it, a notice is
// left to the user.
QCoro::Task<QMessageBox::StandardButton> ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);

using MessageBoxAnswer =
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& title, const QString& text)>;
// Installs a test's answerer; an empty function restores real boxes.
void SetMessageBoxAnswer(MessageBoxAnswer answer);

}  // namespace flickvane
