// The skinning engine of the main window, the hidden "Skins" menu, and the
// connections of the shell's commands.
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "app/skins.h"
#include "app/tray_rules.h"
#include "app/ui/main_window.h"
#include "platform/qt/skin_engine.h"

namespace flickvane {
namespace {

// The same key the settings dialog writes, so the hidden menu and the dialog share one stored skin
// number.
constexpr char kUsedSkin[] = "Settings\\UsedSkin";

// Builds one engine skin per kSkinStore entry, in the store's order. Each skin is made from that
// entry's window gradient (top and bottom) and its style sheet, looked up by the entry's own
// number.
std::vector<SkinEngine::Skin> SkinStore() {
  std::vector<SkinEngine::Skin> store;
  for (const SkinEntry& skin : kSkinStore)
    store.push_back({SkinWindowGradient(skin.number).top, SkinWindowGradient(skin.number).bottom,
                     SkinStyleSheet(skin.number)});
  return store;
}

}  // namespace

void MainWindow::ApplySkin(int number) { skinEngine->LoadSkin(number); }

void MainWindow::SwitchSkinEngine(bool on) { skinEngine->SetActive(on); }

void MainWindow::ReskinWindow() { skinEngine->RequestReskin(); }

// A skin item of the hidden menu; SkinEnabled stays as it is.
void MainWindow::ChooseSkinFromMenu(int number) {
  // The number is written before the skin is loaded, so the choice is remembered even when loading
  // fails.
  configStore.WriteInteger(kUsedSkin, number);
  try {
    ApplySkin(number);
  } catch (...) {
  }
  // Switched on even after a failed load, as the settings dialog does.
  SwitchSkinEngine(true);
}

void MainWindow::AquaSkinClicked() { ChooseSkinFromMenu(0); }
void MainWindow::CoolSkinClicked() { ChooseSkinFromMenu(1); }
void MainWindow::LightWhiteSkinClicked() { ChooseSkinFromMenu(2); }
void MainWindow::LonghornBlueSkinClicked() { ChooseSkinFromMenu(3); }
void MainWindow::VistaXpSkinClicked() { ChooseSkinFromMenu(4); }
void MainWindow::LightGreenSkinClicked() { ChooseSkinFromMenu(5); }
void MainWindow::LightSilverSkinClicked() { ChooseSkinFromMenu(6); }

void MainWindow::NoSkinClicked() {
  // Only the stored number and the engine change; the loaded skin and SkinEnabled stay as they
  // are.
  configStore.WriteInteger(kUsedSkin, kNoSkin);
  SwitchSkinEngine(false);
}

void MainWindow::ConnectShellHandlers() {
  // Every skin handler dereferences skinEngine, so it must exist before any action can trigger
  // them.
  skinEngine = new SkinEngine(this, SkinStore());
  skinEngine->setObjectName(QStringLiteral("SkinData1"));

  // Each of the seven skin items and the no-skin item paired with its handler, so one loop
  // connects them all.
  const std::pair<QAction*, void (MainWindow::*)()> skinItems[] = {
      {aquaSkinAction, &MainWindow::AquaSkinClicked},
      {coolSkinAction, &MainWindow::CoolSkinClicked},
      {lightWhiteSkinAction, &MainWindow::LightWhiteSkinClicked},
      {longhornBlueSkinAction, &MainWindow::LonghornBlueSkinClicked},
      {vistaXpSkinAction, &MainWindow::VistaXpSkinClicked},
      {lightGreenSkinAction, &MainWindow::LightGreenSkinClicked},
      {lightSilverSkinAction, &MainWindow::LightSilverSkinClicked},
      {noSkinAction, &MainWindow::NoSkinClicked}};
  for (const auto& [item, handler] : skinItems) connect(item, &QAction::triggered, this, handler);

  connect(trayShowAction, &QAction::triggered, this, &MainWindow::TrayShowClicked);
  connect(systemShowHideListAction, &QAction::triggered, this, [this] {
    // Wraps the menu item as a system-menu command, so it takes the same path as the system menu's
    // own show/hide list entry and reaches ShowHideListClicked.
    WindowMessage message;
    message.Msg = wm::WM_SYSCOMMAND;
    message.WParam = kShowHideListCommand;
    SystemCommandMessage(message);
  });
  connect(advancedSettingsAction, &QAction::triggered, this, &MainWindow::AdvancedSettingsClicked);
  connect(settingsButton, &QPushButton::clicked, this, &MainWindow::SettingsButtonClicked);
  connect(troubleshootingButton, &QPushButton::clicked, this, &MainWindow::TroubleshootingClicked);
  connect(troubleshootingAction, &QAction::triggered, this, &MainWindow::TroubleshootingClicked);
  connect(loadSubtitleButton, &QPushButton::clicked, this, [this] { subtitleRoad->LoadClicked(); });
  connect(facebookShareButton, &QToolButton::clicked, this, &MainWindow::FacebookShareClicked);
  connect(twitterShareButton, &QToolButton::clicked, this, &MainWindow::TwitterShareClicked);
  connect(diggShareButton, &QToolButton::clicked, this, &MainWindow::DiggShareClicked);
  connect(stumbleUponShareButton, &QToolButton::clicked, this, &MainWindow::StumbleUponShareClicked);
  connect(facebookLikeButton, &QToolButton::clicked, this, &MainWindow::FacebookLikeClicked);
}

}  // namespace flickvane
