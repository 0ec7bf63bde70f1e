#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace flickvane {

class MainWindow;

// Where the choice "When a mirror fails, try the next one" is kept; off
// when absent.
inline constexpr char kTryNextMirrorKey[] = "Settings\\TryNextMirror";

// The settings dialog: skin, side of the list panel, always on top, the
// language, the diagnostic log and whether a failed mirror gives way to the
// next one. Every
// change takes effect at once; there is no cancel. One hidden instance
// exists from start-up without a main window; the settings command shows a
// fresh one owned by the main window.
class Tsettings_form : public QDialog {
  Q_OBJECT

 public:
  explicit Tsettings_form(MainWindow* main = nullptr);

  void FormShow();
  void ComboBox1Change();
  void ComboBox2Change();
  void CheckBox1Click();
  void LanguageChange();
  void LogCheckClick();
  void NextMirrorCheckClick();
  void OKButClick();

  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* languageLabel = nullptr;
  QComboBox* languageCombo = nullptr;
  QCheckBox* logCheck = nullptr;
  QCheckBox* nextMirrorCheck = nullptr;
  // Shown once another language is chosen: the window's own captions keep
  // the language they were built in until the next start.
  QLabel* languageNote = nullptr;
  QPushButton* OKBut = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MainWindow* main_;
  // Set while the show handler fills the controls: a combo box filled by the
  // program writes nothing.
  bool filling_ = false;
};

}  // namespace flickvane
