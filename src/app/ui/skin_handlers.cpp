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

constexpr char kUsedSkin[] = "Settings\\UsedSkin";

std::vector<SkinEngine::Skin> SkinStore() {
  std::vector<SkinEngine::Skin> store;
  for (const SkinEntry& skin : kSkinStore)
    store.push_back({SkinWindowGradient(skin.number).top, SkinWindowGradient(skin.number).bottom,
                     SkinStyleSheet(skin.number)});
  return store;
}

}  // namespace

void TMovie_Main::ApplySkin(int number) { SkinData1->LoadSkin(number); }

void TMovie_Main::SwitchSkinEngine(bool on) { SkinData1->SetActive(on); }

void TMovie_Main::ReskinWindow() { SkinData1->RequestReskin(); }

// A skin item of the hidden menu; SkinEnabled stays as it is.
void TMovie_Main::ChooseSkinFromMenu(int number) {
  inifile.WriteInteger(kUsedSkin, number);
  try {
    ApplySkin(number);
  } catch (...) {
  }
  SwitchSkinEngine(true);
}

void TMovie_Main::Default1Click() { ChooseSkinFromMenu(0); }
void TMovie_Main::CoolSkin1Click() { ChooseSkinFromMenu(1); }
void TMovie_Main::LightWhite1Click() { ChooseSkinFromMenu(2); }
void TMovie_Main::Longhorn1Click() { ChooseSkinFromMenu(3); }
void TMovie_Main::Vista1Click() { ChooseSkinFromMenu(4); }
void TMovie_Main::LightGreen1Click() { ChooseSkinFromMenu(5); }
void TMovie_Main::LightSilver1Click() { ChooseSkinFromMenu(6); }

void TMovie_Main::NoSkin1Click() {
  inifile.WriteInteger(kUsedSkin, kNoSkin);
  SwitchSkinEngine(false);
}

void TMovie_Main::ConnectShellHandlers() {
  SkinData1 = new SkinEngine(this, SkinStore());
  SkinData1->setObjectName(QStringLiteral("SkinData1"));

  const std::pair<QAction*, void (TMovie_Main::*)()> skinItems[] = {
      {Default1, &TMovie_Main::Default1Click},       {CoolSkin1, &TMovie_Main::CoolSkin1Click},
      {LightWhite1, &TMovie_Main::LightWhite1Click}, {Longhorn1, &TMovie_Main::Longhorn1Click},
      {Vista1, &TMovie_Main::Vista1Click},           {LightGreen1, &TMovie_Main::LightGreen1Click},
      {LightSilver1, &TMovie_Main::LightSilver1Click}, {NoSkin1, &TMovie_Main::NoSkin1Click}};
  for (const auto& [item, handler] : skinItems) connect(item, &QAction::triggered, this, handler);

  connect(ShowLumavexOnline1, &QAction::triggered, this, &TMovie_Main::ShowLumavexOnline1Click);
  connect(SysShowHideMovieList, &QAction::triggered, this, [this] {
    WindowMessage message;
    message.Msg = wm::WM_SYSCOMMAND;
    message.WParam = kShowHideListCommand;
    wmSysCommand(message);
  });
  connect(MenuItem19, &QAction::triggered, this, &TMovie_Main::MenuItem19Click);
  connect(settings_button, &QPushButton::clicked, this, &TMovie_Main::settings_buttonClick);
  connect(Button6, &QPushButton::clicked, this, &TMovie_Main::Button6Click);
  connect(roubleshooting1, &QAction::triggered, this, &TMovie_Main::Button6Click);
  connect(Button8, &QPushButton::clicked, this, &TMovie_Main::Button8Click);
  connect(FlatSpeedButton2, &QToolButton::clicked, this, &TMovie_Main::FlatSpeedButton2Click);
  connect(FlatSpeedButton1, &QToolButton::clicked, this, &TMovie_Main::FlatSpeedButton1Click);
  connect(FlatSpeedButton3, &QToolButton::clicked, this, &TMovie_Main::FlatSpeedButton3Click);
  connect(FlatSpeedButton4, &QToolButton::clicked, this, &TMovie_Main::FlatSpeedButton4Click);
  connect(JvImage5, &QToolButton::clicked, this, &TMovie_Main::JvImage5Click);
}

}  // namespace flickvane
