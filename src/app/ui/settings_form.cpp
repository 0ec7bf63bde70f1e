/*
 * Builds the settings dialog at fixed pixel positions and ties each control to a handler that
 * writes the new value to the main window's configuration at once and applies it to the window.
 * Each show centres the dialog and lets FormShow refill the controls from the window's current
 * state. While it does so, filling_ keeps the combo boxes and the log and mirror boxes from
 * writing back what the program set. Every handler returns at once when there is no main window,
 * so the hidden instance changes nothing.
 */
#include "app/ui/settings_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/skins.h"
#include "app/ui/main_window.h"
#include "app/ui/player_command_setting.h"
#include "components/translate.h"
#include "platform/log.h"
#include "platform/qt/skin_engine.h"
#include "series/mirror_road.h"

namespace flickvane {
namespace {

constexpr char kUsedSkin[] = "Settings\\UsedSkin";
constexpr char kAlignChannelList[] = "Settings\\AlignChannelList";
constexpr char kAlwaysOnTop[] = "Settings\\AlwaysOnTop";
constexpr char kLanguage[] = "Settings\\Language";
constexpr char kLogFile[] = "Settings\\LogFile";

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A combo box of the dialog: drop-down list, 171 wide, at x, y.
QComboBox* MakeList(QWidget* parent, const char* name, int x, int y, const QStringList& items) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->addItems(items);
  // The height is the combo's own size hint; only the width is fixed.
  combo->setGeometry(x, y, 171, combo->sizeHint().height());
  return combo;
}

}  // namespace

Tsettings_form::Tsettings_form(MainWindow* main) : QDialog(main), main_(main) {
  setObjectName(QStringLiteral("settings_form"));
  setWindowTitle(QStringLiteral("Flickvane - Settings"));
  // A fixed single border with the close button only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(358, 297);
  // The controls sit where the dialog's small 8-point design puts them.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(13, 10, 332, 216);

  Label1 = Named(new QLabel(QStringLiteral("Interface Skin :"), this), "Label1");
  Label1->move(31, 27);
  // The no-skin entry comes first and the store's skins follow in order, so a skin at store
  // position n sits at combo index n + 1.
  QStringList skins{QString::fromLatin1(kNoSkinName)};
  for (const SkinEntry& skin : kSkinStore) skins << QString::fromLatin1(skin.name);
  ComboBox1 = MakeList(this, "ComboBox1", 156, 25, skins);

  Label2 = Named(new QLabel(QStringLiteral("Display Channels List : "), this), "Label2");
  Label2->move(31, 63);
  ComboBox2 = MakeList(this, "ComboBox2", 156, 61,
                       {QStringLiteral("On the right side"), QStringLiteral("On the left side")});

  CheckBox1 = Named(new QCheckBox(QStringLiteral("Flickvane window always on top"), this), "CheckBox1");
  // The caption stands left of the box.
  CheckBox1->setLayoutDirection(Qt::RightToLeft);
  CheckBox1->setGeometry(31, 98, 293, 17);

  languageLabel = Named(new QLabel(QStringLiteral("Language :"), this), "language_label");
  languageLabel->move(31, 133);
  // Filled when shown: the folders are read only when someone looks.
  languageCombo = MakeList(this, "language_combo", 156, 131, {});

  logCheck = Named(new QCheckBox(QStringLiteral("Write a log file"), this), "log_check");
  logCheck->setLayoutDirection(Qt::RightToLeft);
  logCheck->setGeometry(31, 166, 293, 17);

  nextMirrorCheck =
      Named(new QCheckBox(QStringLiteral("When a mirror fails, try the next one"), this), "next_mirror_check");
  nextMirrorCheck->setLayoutDirection(Qt::RightToLeft);
  nextMirrorCheck->setGeometry(31, 196, 293, 17);

  languageNote = Named(new QLabel(QStringLiteral("Restart Flickvane to see every text in the new language."), this),
                       "language_note");
  languageNote->setGeometry(13, 230, 332, 16);
  languageNote->setAlignment(Qt::AlignCenter);
  languageNote->hide();

  OKBut = Named(new QPushButton(QStringLiteral("Close"), this), "OKBut");
  OKBut->setGeometry(126, 254, 106, 28);
  OKBut->setAutoDefault(false);
  // Runs after every framed row and the Close button exist, because it moves what stands below the
  // frame down by one row. The hidden instance has no main window, so it passes a null config.
  AddPlayerCommandRow(*this, main_ != nullptr ? &main_->configStore : nullptr);

  // Without the filling_ check, FormShow setting the index would write the value back and reapply
  // the skin or list side. CheckBox1 has no such check on purpose, as FormShow explains.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ComboBox1Change();
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ComboBox2Change();
  });
  connect(CheckBox1, &QCheckBox::toggled, this, &Tsettings_form::CheckBox1Click);
  connect(languageCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) LanguageChange();
  });
  connect(logCheck, &QCheckBox::toggled, this, [this] {
    if (!filling_) LogCheckClick();
  });
  connect(nextMirrorCheck, &QCheckBox::toggled, this, [this] {
    if (!filling_) NextMirrorCheckClick();
  });
  connect(OKBut, &QPushButton::clicked, this, &Tsettings_form::OKButClick);
}

void Tsettings_form::showEvent(QShowEvent* event) {
  // Centred on the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // frameGeometry includes the title bar, so the whole outer window is centred, not just its
    // client area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
  // Runs on every show, so a reopened dialog reflects changes made elsewhere, for example through
  // the hidden Skins menu.
  FormShow();
}

void Tsettings_form::FormShow() {
  if (main_ == nullptr) return;
  filling_ = true;
  // The skin the window wears, whatever the file says (a fresh configuration
  // has no key and wears skin 4); a loaded number naming no entry selects
  // nothing.
  const SkinEngine& engine = *main_->skinEngine;
  const int shown = !engine.Active()           ? kNoSkin
                    : engine.LoadedSkin() >= 0 ? engine.LoadedSkin()
                                               : kSkinStoreCount;
  ComboBox1->setCurrentIndex(SkinListIndex(shown));
  const int side = main_->configStore.ReadInteger(kAlignChannelList, 0);
  // A stored side outside the list selects nothing. With the two entries, a stored 2 or -1 gives
  // index -1, and 1 gives "On the left side".
  ComboBox2->setCurrentIndex(side >= 0 && side < ComboBox2->count() ? side : -1);
  // Cleared and refilled on each show, so the language folders are read again. The clear fires
  // currentIndexChanged, which filling_ keeps silent.
  languageCombo->clear();
  for (const std::string& name : AvailableLanguages()) languageCombo->addItem(QString::fromStdString(name));
  // A configured language without a file still shows as chosen.
  const QString language = QString::fromStdString(main_->state.LanguageName);
  if (languageCombo->findText(language) < 0) languageCombo->addItem(language);
  // After the add above, findText always finds the configured name, even when no file exists for
  // it.
  languageCombo->setCurrentIndex(languageCombo->findText(language));
  logCheck->setChecked(LogEnabled());
  nextMirrorCheck->setChecked(main_->configStore.ReadBoolean(kTryNextMirrorKey, false));
  filling_ = false;
  // A change of the box runs its click handler, which writes the value back.
  CheckBox1->setChecked(main_->configStore.ReadBoolean(kAlwaysOnTop, false));
}

void Tsettings_form::ComboBox1Change() {
  if (main_ == nullptr) return;
  const int index = ComboBox1->currentIndex();
  if (index < 0) return;
  // The combo index is shifted back to a store position. Index 3 writes 2 and loads skin 2; index
  // 0 (no skin) writes -1 and turns the engine off.
  main_->configStore.WriteInteger(kUsedSkin, index - 1);
  main_->state.SkinEnabled = true;
  if (index > 0) {
    // A skin that fails to load is swallowed. The engine is still switched on, and the
    // configuration already names the new skin.
    try {
      main_->ApplySkin(index - 1);
    } catch (...) {
    }
    main_->SwitchSkinEngine(true);
  } else {
    // SkinEnabled was set true above and is cleared again here, so only a real skin leaves it on.
    main_->SwitchSkinEngine(false);
    main_->state.SkinEnabled = false;
  }
}

void Tsettings_form::ComboBox2Change() {
  if (main_ == nullptr || ComboBox2->currentIndex() < 0) return;
  // Index 0 is "On the right side" and index 1 is "On the left side", matching the order the items
  // were added in the constructor.
  if (ComboBox2->currentIndex() == 0)
    main_->ListOnRightClicked();
  else
    main_->ListOnLeftClicked();
}

void Tsettings_form::CheckBox1Click() {
  if (main_ == nullptr) return;
  // The menu's check mark follows at once; the window itself only when the
  // dialog has closed.
  main_->alwaysOnTopAction->setChecked(CheckBox1->isChecked());
  main_->configStore.WriteBoolean(kAlwaysOnTop, CheckBox1->isChecked());
}

// Messages shown from now on come in the new language at once.
void Tsettings_form::LanguageChange() {
  if (main_ == nullptr || languageCombo->currentIndex() < 0) return;
  const std::string language = languageCombo->currentText().toStdString();
  // Picking the language already in use writes nothing and does not show the restart note.
  if (language == main_->state.LanguageName) return;
  main_->state.LanguageName = language;
  main_->configStore.WriteString(kLanguage, language);
  languageNote->show();
}

void Tsettings_form::LogCheckClick() {
  if (main_ == nullptr) return;
  // The configuration is written before logging is switched, so the stored choice holds even if
  // SetLogEnabled fails.
  main_->configStore.WriteBoolean(kLogFile, logCheck->isChecked());
  SetLogEnabled(logCheck->isChecked());
}

// The next failure already follows the new choice.
void Tsettings_form::NextMirrorCheckClick() {
  if (main_ == nullptr) return;
  main_->configStore.WriteBoolean(kTryNextMirrorKey, nextMirrorCheck->isChecked());
  main_->mirrorRoad->SetTryNextMirror(nextMirrorCheck->isChecked());
}

// Settings take effect as they change, so closing is all this button does.
void Tsettings_form::OKButClick() { close(); }

}  // namespace flickvane
