#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

class QWidget;

namespace flickvane {

// The file-open dialog: only existing files can be chosen. Returns the chosen
// path as 8-bit text, or nothing when the user cancels. Every file dialog of
// the program goes through here, so a test can answer it in advance.
QCoro::Task<std::optional<std::string>> ChooseExistingFile(QWidget* parent, const QString& title,
                                                           const QString& filter);

// Tests: the answer of every dialog (nullopt = cancel); an empty function
// restores real dialogs. The hook also sees title and filter.
using FileDialogAnswer =
    std::function<std::optional<std::string>(const QString& title, const QString& filter)>;
void SetFileDialogAnswer(FileDialogAnswer answer);

}  // namespace flickvane
