#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace flickvane {

// Every message box of the program goes through here, so a test can answer
// it in advance (or record it) instead of a person.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);

using MessageBoxAnswer =
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& title, const QString& text)>;
// Installs a test's answerer; an empty function restores real boxes.
void SetMessageBoxAnswer(MessageBoxAnswer answer);

}  // namespace flickvane
