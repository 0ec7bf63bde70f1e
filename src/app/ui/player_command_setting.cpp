/*
 * Adds an "External player :" row to the settings dialog right under its Bevel1 frame. Every child
 * widget whose top lies below the frame moves down 35 px, and the frame and the dialog's fixed
 * size grow by the same amount. With a config store, the edit shows the stored command and writes
 * each change back, trimmed.
 */
#include "app/ui/player_command_setting.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "app/config_store.h"
#include "app/ui/external_player_commands.h"
#include "app/ui/settings_form.h"

namespace flickvane {
namespace {

// The spacing of the dialog's rows.
constexpr int kRowHeight = 35;

}  // namespace

QLineEdit* AddPlayerCommandRow(Tsettings_form& dialog, ConfigStore* config) {
  const QRect frame = dialog.Bevel1->geometry();
  // bottom() is the frame's last pixel row, so +1 is the first row below it and +5 adds a gap: a
  // frame at y 10, 100 high, gives 115.
  const int rowTop = frame.bottom() + 1 + 5;
  // What stands below the frame moves down by one row.
  for (QObject* child : dialog.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && widget != dialog.Bevel1 && widget->y() > frame.bottom())
      widget->move(widget->x(), widget->y() + kRowHeight);
  }
  dialog.Bevel1->setGeometry(frame.adjusted(0, 0, 0, kRowHeight));
  dialog.setFixedSize(dialog.width(), dialog.height() + kRowHeight);

  auto* label = new QLabel(QStringLiteral("External player :"), &dialog);
  label->setObjectName(QStringLiteral("player_command_label"));
  label->move(31, rowTop + 2);
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("player_command_edit"));
  edit->setPlaceholderText(QStringLiteral("system default"));
  edit->setToolTip(
      QStringLiteral("The command that plays a video, e.g. mpv or vlc. Empty: the system's default."));
  edit->setGeometry(156, rowTop, 171, edit->sizeHint().height());
  label->setBuddy(edit);
  if (config != nullptr) {
    edit->setText(QString::fromStdString(config->ReadString(kExternalPlayerKey, "")));
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [config](const QString& text) {
      config->WriteString(kExternalPlayerKey, text.trimmed().toStdString());
    });
  }
  return edit;
}

}  // namespace flickvane
