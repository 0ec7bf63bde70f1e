#include "platform/qt/file_dialog.h"

#include <QFile>
#include <QFileDialog>

namespace flickvane {
namespace {
FileDialogAnswer g_answer;
}

std::optional<std::string> ChooseExistingFile(QWidget* parent, const QString& title, const QString& filter) {
  if (g_answer) return g_answer(title, filter);
  QFileDialog dialog(parent, title, QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

void SetFileDialogAnswer(FileDialogAnswer answer) { g_answer = std::move(answer); }

}  // namespace flickvane
