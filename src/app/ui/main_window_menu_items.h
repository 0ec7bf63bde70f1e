#pragma once

class QAction;
class QActionGroup;
class QMenu;

namespace flickvane {

class ExternalPlayerCommands;
class TrayIcon;

// The main window's menus and their items: the display area's context menu
// with its submenus, the system menu's additions, the tray icon's menu and
// the channel lists' menus. Built and wired in app/ui/main_window_menus.cpp
// and app/ui/tray_handlers.cpp; the window owns every one of them.
struct MainWindowMenus {
  // Context menu of the display area.
  QMenu* displayMenu = nullptr;
  // Its items for the video that plays (owned by the window).
  ExternalPlayerCommands* externalPlayer = nullptr;
  QAction* alwaysOnTopAction = nullptr;
  QAction* showHideListAction = nullptr;
  QMenu* listSideMenu = nullptr;
  QAction* listOnLeftAction = nullptr;
  QAction* listOnRightAction = nullptr;
  QMenu* displayModeMenu = nullptr;
  QActionGroup* displayModeGroup = nullptr;
  QAction* frameModeAction = nullptr;
  QAction* compactModeAction = nullptr;
  QAction* fullModeAction = nullptr;
  QMenu* windowSizeMenu = nullptr;
  QAction* size800x600Action = nullptr;
  QAction* size640x480Action = nullptr;
  QAction* size384x288Action = nullptr;
  QAction* size320x240Action = nullptr;
  QAction* advancedSettingsAction = nullptr;
  QAction* troubleshootingAction = nullptr;
  QMenu* skinsMenu = nullptr;
  QAction* aquaSkinAction = nullptr;
  QAction* coolSkinAction = nullptr;
  QAction* lightWhiteSkinAction = nullptr;
  QAction* longhornBlueSkinAction = nullptr;
  QAction* vistaXpSkinAction = nullptr;
  QAction* lightGreenSkinAction = nullptr;
  QAction* lightSilverSkinAction = nullptr;
  QAction* noSkinAction = nullptr;
  QAction* aboutAction = nullptr;
  QAction* helpAction = nullptr;
  QAction* minimizeAction = nullptr;
  QAction* closeAction = nullptr;
  // The system menu's "Show/Hide Movie List" with its separator: X11 window
  // managers have no per-application system menu, so they end this menu.
  QAction* systemMenuSeparator = nullptr;
  QAction* systemShowHideListAction = nullptr;

  TrayIcon* trayIcon = nullptr;  // with its menu
  QMenu* trayMenu = nullptr;
  QAction* trayShowAction = nullptr;
  QAction* trayShowHideListAction = nullptr;
  QAction* trayFullModeAction = nullptr;
  QAction* trayAboutAction = nullptr;
  QAction* trayHelpAction = nullptr;
  QAction* trayMinimizeAction = nullptr;
  QAction* trayCloseAction = nullptr;

  // Menus of the channel lists: "Play/Pause" and "Stop".
  QMenu* movieListMenu = nullptr;
  QMenu* liveChannelListMenu = nullptr;
};

}  // namespace flickvane
