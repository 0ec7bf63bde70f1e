#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "app/config_store.h"
#include "app/main_state.h"
#include "catalogue/movie_list.h"
#include "components/lumavex_app_settings.h"
#include "components/lumavex_data_save.h"
#include "components/lumavex_ini_ctrl.h"
#include "components/qt/qt_form_window.h"
#include "platform/cancel_token.h"
#include "platform/qt/browser_control.h"
#include "platform/window_messages.h"

class QAction;
class QActionGroup;
class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace flickvane {

class FailureNotice;
class SkinEngine;
class SplitterBar;
class TDocHostUIHandler;
class TrayIcon;

// The application's one main window: the display area on one side, the list
// panel with its tabs on the other, the menus, the timers and the shared
// state. Every control carries the object name the rest of the program (and
// the tests) know it by. Handlers of other subsystems are defined in their
// own folders and reach the controls through the public members.
class TMovie_Main : public QMainWindow {
  Q_OBJECT

 public:
  // Builds every control and reads the configuration file, as loading the
  // window's form does; the creation handler runs separately (FormCreate),
  // so a configuration error there leaves a usable window.
  TMovie_Main();
  ~TMovie_Main() override;

  // Creation, first show and close handlers.
  void FormCreate();
  void FormShow();
  void FormClose();

  // Layout commands.
  void ShowHide1Click();
  void ListonRightSide1Click();
  void ListonLeftSide1Click();
  void N320x2401Click();
  void N384x1Click();
  void N640x4801Click();
  void N768x5681Click();
  void FullMode1Click();
  void CompactMode1Click();
  void VFrame1Click();
  // Runs after the check mark of AlwaysonTop1 has changed.
  void AlwaysonTop1Click();
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void display_panelMouseDown();
  void Panel3Resize();
  void Panel6Resize();
  void load_panelTimer();
  void ComboBox1Change();

  // About box, minimise, close.
  void MenuItem20Click();
  void MenuItem21Click();
  void MenuItem22Click();

  // Tray icon and minimise (app/ui/tray_handlers.cpp).
  void CreateTrayIcon();
  // Runs before the window is first shown: "/SILENT" as the first parameter
  // clears ShowMainForm.
  void CoolTrayIcon1Startup(const std::string& firstParameter, bool& ShowMainForm);
  void ShowLumavexOnline1Click();
  // The first minimise by the user gives the tray notice, once per configuration.
  void Lumavex_AppSettings1SysMinimize();
  // The "Show/Hide Movie List" command of the system menu (0xFFFF).
  void wmSysCommand(WindowMessage& message);
  // The skinning engine's caption-button messages (0x3514, 0x3515).
  void SkinCaptionButtonMessage(WindowMessage& message);

  // Skins, settings dialog, Settings button, troubleshooting (app/ui/skin_handlers.cpp,
  // app/ui/settings_handlers.cpp). The skinning engine: load a stored skin by
  // number, switch it on or off, re-skin the window 250 ms later.
  void ApplySkin(int number);
  void SwitchSkinEngine(bool on);
  void ReskinWindow();
  void Default1Click();
  void CoolSkin1Click();
  void LightWhite1Click();
  void Longhorn1Click();
  void Vista1Click();
  void LightGreen1Click();
  void LightSilver1Click();
  void NoSkin1Click();
  void MenuItem19Click();
  void settings_buttonClick();
  void Button6Click();
  void ConnectShellHandlers();

  // Subtitles (player/subtitle_handlers.cpp).
  void Button8Click();

  // Share links (ads/share_link_handlers.cpp).
  void BuildShareButtons();
  void FlatSpeedButton2Click();
  void FlatSpeedButton1Click();
  void FlatSpeedButton3Click();
  void FlatSpeedButton4Click();
  void JvImage5Click();

  // Movie lists (catalogue/movie_list_handlers.cpp).
  void movies_sortcomboboxChange();
  void LoadListTimerTimer();
  void LoadMovieList(const std::string& group);
  // A movie list load cancels the one before it (closing cancels all).
  CancelToken BeginMovieListLoad() { return movieListLoads_.Begin(); }
  void ClearMovieEntries();
  // Movie playback (catalogue/movie_playback_handlers.cpp).
  void chlistDblClick();

  // Display browser events, Stop and the wait timers (player/navigation_handlers.cpp).
  void WebBrowser1BeforeNavigate2(const std::string& address, bool& cancel);
  void WebBrowser1NavigateComplete2(const std::string& address);
  void WebBrowser1NewWindow3(bool& cancel);
  void WebBrowser1DragOver();
  void StopClick();
  // Stop as the user gives it (the button, the list menus): StopClick after
  // every load on its way has been told to give up. A road that stops itself
  // (an unavailable mirror) calls StopClick and stays the newest load.
  void StopByUser();
  void timer_waitTimer();
  void TabSheet2Show();
  void timer_veetle_loadTimer();
  // Player page styling (player/page_styling_handlers.cpp).
  void Timer_moviesTimer();

  // Series and show lists (series/series_list_handlers.cpp).
  void RadioButton3Click();
  void RadioButton5Click();
  void SpeedButton10Click();
  void SpeedButton12Click();
  void SpeedButton13Click();
  // Enter (13) is swallowed (set to 0) and searches; other keys pass unchanged.
  void search_boxKeyPress(char& key);
  void ConnectSeriesHandlers();
  // Mirror lists of an episode link (series/mirror_list_handlers.cpp).
  void LoadShowMirrors(const std::string& episodeAddress);
  void LoadTopSeriesMirrors(const std::string& episodeAddress);
  // Mirror selection (series/mirror_selection_handlers.cpp). Started by a
  // mirror list builder (ProgrammaticChange set) it belongs to the builder's
  // display load and takes no new number, so the builder can still tell
  // whether a newer action came while mirror 1 started.
  void toptvseries_comboChange();
  void mirrors_eu_comboChange();

  // Ad panels (ads/ad_panel_handlers.cpp).
  void AdBrowserNavigateComplete2(const std::string& address);
  void AdPanelTimerTimer();
  void RestartAdStrip();
  void Timer_movie_adsTimer();
  void RefreshMovieAd();
  void AdBrowser_MovieBeforeNavigate2(const std::string& address, bool& cancel);
  void AdBrowser_MovieNavigateComplete2(const std::string& address);
  void Panel22Resize();
  void StyleAdPage(BrowserControl* browser);

  // Newest wins for everything the display area shows: every user action that
  // starts or ends a display load (a movie double click, an episode click, a
  // mirror choice, Stop, closing) cancels the load before it; a cancelled
  // road stops at its next wait without touching the window.
  CancelToken BeginDisplayLoad() { return displayLoads_.Begin(); }
  // The load now running (a mirror the program starts belongs to the episode
  // load that started it).
  CancelToken CurrentDisplayLoad() const { return displayLoads_.Current(); }
  bool Closing() const { return closing_; }
  // Cancelled when the window closes: the roads that belong to no display
  // load (the styling of a page that has loaded, the ad strip) end then.
  CancelToken Lifetime() const { return lifetime_.Token(); }
 signals:
  void Closed();  // the program ends with it (EndProgramWhenClosed)
 public:

  // The list panel's width (its minimum is 237) and side.
  int ListWidth() const;
  void SetListWidth(int width);
  bool ListOnLeft() const;

  MainState state;
  ConfigStore inifile;
  std::vector<std::string> MirrorAddresses;
  // The entries of the current movie source, in the order of the answer.
  std::vector<Tmovie_channel> MovieEntries;
  // The browser host UI handler, from creation to close.
  TDocHostUIHandler* DocHostHandler = nullptr;

  // Display area.
  QFrame* display_panel = nullptr;
  BrowserControl* WebBrowser1 = nullptr;
  QFrame* Panel6 = nullptr;
  QLabel* Image1 = nullptr;
  QToolButton* JvImage5 = nullptr;
  QFrame* Wait_Panel2 = nullptr;
  QLabel* JvLabel5 = nullptr;
  QLabel* JvLabel11 = nullptr;
  QToolButton* FlatSpeedButton2 = nullptr;  // Facebook
  QToolButton* FlatSpeedButton1 = nullptr;  // Twitter
  QToolButton* FlatSpeedButton3 = nullptr;  // Digg
  QToolButton* FlatSpeedButton4 = nullptr;  // StumbleUpon
  QFrame* AdPanel = nullptr;
  BrowserControl* AdBrowser = nullptr;
  QFrame* Panel22 = nullptr;
  QFrame* AdPanel_Movie = nullptr;
  BrowserControl* AdBrowser_Movie = nullptr;
  SplitterBar* JvxSplitter1 = nullptr;

  // List panel.
  QFrame* Panel3 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // " Movies "
  QWidget* TabSheet4 = nullptr;  // " TV Series "
  QWidget* TabSheet2 = nullptr;  // "Veetle Channels", hidden
  QFrame* Panel1 = nullptr;
  QFrame* Panel24 = nullptr;
  QFrame* Panel11 = nullptr;
  QLabel* Label16 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton11 = nullptr;
  QToolButton* SpeedButton5 = nullptr;

  // " Movies " tab.
  QComboBox* ComboBox1 = nullptr;
  QComboBox* movies_sortcombobox = nullptr;
  QListWidget* chlist = nullptr;
  QFrame* Wait_Panel = nullptr;
  // Where a road that gave up says why (app/ui/failure_notice.h).
  FailureNotice* MovieListFailure = nullptr;  // above chlist
  FailureNotice* SeriesFailure = nullptr;     // below the mirror combos
  FailureNotice* DisplayFailure = nullptr;    // on the display cover

  // " TV Series " tab.
  QRadioButton* RadioButton3 = nullptr;
  QPushButton* SpeedButton10 = nullptr;
  QLabel* Label21 = nullptr;
  QComboBox* toptvseries_combo = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QPushButton* SpeedButton12 = nullptr;
  QLineEdit* search_box = nullptr;
  QPushButton* SpeedButton13 = nullptr;
  QLabel* Label17 = nullptr;
  QComboBox* mirrors_eu_combo = nullptr;
  QFrame* Panel25 = nullptr;
  BrowserControl* eval_browser = nullptr;

  // Live channel tab.
  QListWidget* chlist_veetle = nullptr;
  QFrame* Wait_Panel3 = nullptr;

  // Bottom of the list panel.
  QFrame* Panel7 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Stop = nullptr;
  QPushButton* settings_button = nullptr;
  QPushButton* Button6 = nullptr;
  QLabel* Label22 = nullptr;

  // Context menu of the display area.
  QMenu* PopupMenu1 = nullptr;
  QAction* AlwaysonTop1 = nullptr;
  QAction* ShowHide1 = nullptr;
  QMenu* ChannelsList1 = nullptr;
  QAction* ListonLeftSide1 = nullptr;
  QAction* ListonRightSide1 = nullptr;
  QMenu* DisplayMode1 = nullptr;
  QActionGroup* DisplayModeGroup = nullptr;
  QAction* VFrame1 = nullptr;
  QAction* CompactMode1 = nullptr;
  QAction* FullMode1 = nullptr;
  QMenu* Size1 = nullptr;
  QAction* N768x5681 = nullptr;
  QAction* N640x4801 = nullptr;
  QAction* N384x1 = nullptr;
  QAction* N320x2401 = nullptr;
  QAction* MenuItem19 = nullptr;
  QAction* roubleshooting1 = nullptr;
  QMenu* Skins1 = nullptr;
  QAction* Default1 = nullptr;
  QAction* CoolSkin1 = nullptr;
  QAction* LightWhite1 = nullptr;
  QAction* Longhorn1 = nullptr;
  QAction* Vista1 = nullptr;
  QAction* LightGreen1 = nullptr;
  QAction* LightSilver1 = nullptr;
  QAction* NoSkin1 = nullptr;
  QAction* MenuItem20 = nullptr;
  QAction* Help1 = nullptr;
  QAction* MenuItem21 = nullptr;
  QAction* MenuItem22 = nullptr;
  // The system menu's "Show/Hide Movie List" with its separator: X11 window
  // managers have no per-application system menu, so they end this menu.
  QAction* SysMenuSeparator = nullptr;
  QAction* SysShowHideMovieList = nullptr;

  TrayIcon* CoolTrayIcon1 = nullptr;  // with its menu
  QMenu* PopupMenu2 = nullptr;
  QAction* ShowLumavexOnline1 = nullptr;
  QAction* ShowHideMovieList1 = nullptr;
  QAction* FullMode2 = nullptr;
  QAction* MenuItem47 = nullptr;
  QAction* MenuItem49 = nullptr;
  QAction* MenuItem50 = nullptr;
  QAction* MenuItem51 = nullptr;

  // Menus of the channel lists: "Play/Pause" and "Stop".
  QMenu* PopupMenu3 = nullptr;
  QMenu* PopupMenu5 = nullptr;

  // Own components (components/main_window_components_handlers.cpp). The
  // order matters on the way out: the data store goes first, so the form
  // store saves the geometry one last time while the window still exists.
  std::unique_ptr<QtFormWindow> FormWindowBridge;
  std::unique_ptr<TLumavex_AppSettings> Lumavex_AppSettings1;
  std::unique_ptr<TLumavex_DataSave> Lumavex_DataStore1;
  std::unique_ptr<TLumavex_IniCtrl> Lang_ini;
  std::unique_ptr<TLumavex_IniCtrl> fav_inifile;
  // Creates them with the window's settings and restores the geometry
  // (before the creation handler and the first showing).
  void CreateOwnComponents();

  QTimer* LoadListTimer = nullptr;
  QTimer* Timer_movies = nullptr;
  QTimer* load_panel = nullptr;
  QTimer* AdPanelTimer = nullptr;
  QTimer* Timer_movie_ads = nullptr;
  QTimer* timer_wait = nullptr;
  QTimer* timer_veetle_load = nullptr;

  // The skinning engine with its seven stored skins.
  SkinEngine* SkinData1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildDisplayArea(QWidget* central);
  void BuildListPanel(QWidget* central);
  void BuildMoviesTab();
  void BuildSeriesTab();
  void BuildLiveChannelTab();
  void BuildListButtons();
  void BuildMenus();
  void BuildTimers();
  void ConnectHandlers();

  void SetPresetSize(int width, int height);
  void AlignList(bool left);
  void PopupDisplayMenu(const QPoint& globalPos);

  void ChooseSkinFromMenu(int number);
  // Seam of the browser host UI handler, which arrives with the browser events.
  void CreateDocHostHandler();
  void FreeDocHostHandler();

  void ConnectBrowserEvents();

  QBoxLayout* mainLayout_ = nullptr;
  // A movie list load cancels the one before it, which leaves the list to it.
  NewestLoad movieListLoads_;
  NewestLoad displayLoads_;
  CancelSource lifetime_;
  // Set when the window starts closing: every load still waiting gives up.
  bool closing_ = false;
  // Sort order of the lines of chlist, chosen when a load starts.
  MovieSortOrder movieListOrder_ = MovieSortOrder::Name;
  std::vector<QWidget*> dragSurfaces_;
  bool fpuWordSaved_ = false;
};

// Decides at start whether the window is shown ("/SILENT" keeps it hidden
// where a tray icon can bring it back) and shows it. Returns whether it did.
bool ShowMainFormAtStart(TMovie_Main& window, const std::string& firstParameter);

// Creates the main window and runs its creation handler. An error escaping
// the handler (a malformed configuration value) is reported in a message box
// and the window stays, as after any other handler's error.
std::unique_ptr<TMovie_Main> CreateMainWindow();

}  // namespace flickvane
