#pragma once

#include <QDialog>

namespace flickvane {

// The settings dialog. One hidden instance exists from start-up; the
// settings command shows a fresh one of its own.
class Tsettings_form : public QDialog {
 public:
  explicit Tsettings_form(QWidget* parent = nullptr);
};

}  // namespace flickvane
