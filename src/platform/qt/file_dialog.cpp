/*
 * Opens a modal file-open dialog without blocking the event loop and returns the chosen path,
 * unless a test hook set through SetFileDialogAnswer answers first. The coroutine opens the
 * dialog, awaits its finished signal, reads the first selected file in the local 8-bit encoding,
 * and then schedules the dialog's deletion.
 */
#include "platform/qt/file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace flickvane {
namespace {
FileDialogAnswer g_answer;
}

QCoro::Task<std::optional<std::string>> ChooseExistingFile(QWidget* parent, const QString& title,
                                                           const QString& filter) {
  // A test answer returns before any widget is built.
  if (g_answer) co_return g_answer(title, filter);
  auto* dialog = new QFileDialog(parent, title, QString(), filter);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setOption(QFileDialog::ReadOnly, false);
  dialog->setSizeGripEnabled(true);
  // Becomes null if the parent deletes the dialog during the await.
  QPointer<QFileDialog> alive(dialog);
  dialog->open();
  const int result = co_await qCoro(dialog, &QDialog::finished);
  std::optional<std::string> chosen;
  if (result == QDialog::Accepted && alive && !alive->selectedFiles().isEmpty())
    chosen = QFile::encodeName(alive->selectedFiles().first()).toStdString();
  // Deleted only once the answer is in: the await is connected through it.
  if (alive) alive->deleteLater();
  co_return chosen;
}

void SetFileDialogAnswer(FileDialogAnswer answer) { g_answer = std::move(answer); }

}  // namespace flickvane
