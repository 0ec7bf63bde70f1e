#include "app/ui/settings_form.h"

namespace flickvane {

Tsettings_form::Tsettings_form(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("settings_form"));
  setWindowTitle(QStringLiteral("Flickvane - Settings"));
  setFixedSize(358, 181);
}

}  // namespace flickvane
