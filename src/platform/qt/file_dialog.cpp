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
  if (g_answer) co_return g_answer(title, filter);
  auto* dialog = new QFileDialog(parent, title, QString(), filter);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setOption(QFileDialog::ReadOnly, false);
  dialog->setSizeGripEnabled(true);
  QPointer<QFileDialog> alive(dialog);
  dialog->open();
  const int result = co_await qCoro(dialog, &QDialog::finished);
  // The files are read before the dialog, closed, is deleted.
  if (result != QDialog::Accepted || !alive || alive->selectedFiles().isEmpty()) co_return std::nullopt;
  co_return QFile::encodeName(alive->selectedFiles().first()).toStdString();
}

void SetFileDialogAnswer(FileDialogAnswer answer) { g_answer = std::move(answer); }

}  // namespace flickvane
