#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config_store.h"
#include "app/main_state.h"
#include "app/ui/history_tab.h"
#include "app/ui/main_window_menu_items.h"
#include "app/ui/window_display.h"
#include "ads/ad_road.h"
#include "catalogue/movie_list_road.h"
#include "catalogue/movie_playback_road.h"
#include "components/lumavex_app_settings.h"
#include "components/lumavex_data_save.h"
#include "components/lumavex_ini_ctrl.h"
#include "components/qt/qt_form_window.h"
#include "platform/cancel_token.h"
#include "platform/qt/browser_control.h"
#include "platform/window_messages.h"
#include "player/display_navigation_road.h"
#include "player/now_playing.h"
#include "player/page_styling_road.h"
#include "player/subtitle_road.h"
#include "series/mirror_road.h"
#include "series/next_episode_road.h"
#include "series/series_list_road.h"

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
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

// The application's one main window: the display area on one side, the list
// panel with its tabs on the other, the menus, the timers and the shared
// state. Every control carries the object name the rest of the program (and
// the tests) know it by. Handlers of other subsystems are defined in their
// own folders and reach the controls through the public members; the menus
// and their items are listed in app/ui/main_window_menu_items.h.
class MainWindow : public QMainWindow, public MainWindowMenus {
  Q_OBJECT

 public:
  // Builds every control and reads the configuration file, as loading the
  // window's form does; the creation handler runs separately (FormCreate),
  // so a configuration error there leaves a usable window.
  MainWindow();
  ~MainWindow() override;

  // Creation, first show and close handlers.
  void FormCreate();
  void FormShow();
  void FormClose();

  // Layout commands.
  void ShowHideListClicked();
  void ListOnRightClicked();
  void ListOnLeftClicked();
  void Size320x240Clicked();
  void Size384x288Clicked();
  void Size640x480Clicked();
  void Size800x600Clicked();
  void FullModeClicked();
  void CompactModeClicked();
  void FrameModeClicked();
  // Runs after the check mark of alwaysOnTopAction has changed.
  void AlwaysOnTopClicked();
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void DisplayPanelPressed();
  void ListPanelResized();
  void CoverPanelResized();
  void UncoverTimerFired();
  void PlaybackLeadTimerFired();
  void MovieSourceChanged();

  // About box, minimise, close.
  void AboutClicked();
  void MinimizeClicked();
  void CloseClicked();

  // Tray icon and minimise (app/ui/tray_handlers.cpp).
  void CreateTrayIcon();
  // Runs before the window is first shown: "/SILENT" as the first parameter
  // clears ShowMainForm.
  void TrayIconStartup(const std::string& firstParameter, bool& ShowMainForm);
  void TrayShowClicked();
  // The first minimise by the user gives the tray notice, once per configuration.
  void UserMinimized();
  // The "Show/Hide Movie List" command of the system menu (0xFFFF).
  void SystemCommandMessage(WindowMessage& message);
  // The skinning engine's caption-button messages (0x3514, 0x3515).
  void SkinCaptionButtonMessage(WindowMessage& message);

  // Skins, settings dialog, Settings button, troubleshooting (app/ui/skin_handlers.cpp,
  // app/ui/settings_handlers.cpp). The skinning engine: load a stored skin by
  // number, switch it on or off, re-skin the window 250 ms later.
  void ApplySkin(int number);
  void SwitchSkinEngine(bool on);
  void ReskinWindow();
  void AquaSkinClicked();
  void CoolSkinClicked();
  void LightWhiteSkinClicked();
  void LonghornBlueSkinClicked();
  void VistaXpSkinClicked();
  void LightGreenSkinClicked();
  void LightSilverSkinClicked();
  void NoSkinClicked();
  void AdvancedSettingsClicked();
  void SettingsButtonClicked();
  void TroubleshootingClicked();
  void ConnectShellHandlers();

  // Share buttons (app/ui/share_buttons.cpp).
  void BuildShareButtons();
  void FacebookShareClicked();
  void TwitterShareClicked();
  void DiggShareClicked();
  void StumbleUponShareClicked();
  void FacebookLikeClicked();

  // The roads (their own folders) and the window's side of their
  // interfaces (app/ui/window_display.h).
  std::unique_ptr<WindowDisplay> display;
  std::unique_ptr<WindowMovieListPanel> movieListPanel;
  std::unique_ptr<WindowSeriesTab> seriesTabPanel;
  std::unique_ptr<WindowAdArea> adArea;
  std::unique_ptr<WindowPrompts> prompts;
  std::unique_ptr<MovieListRoad> movieListRoad;
  std::unique_ptr<MoviePlaybackRoad> moviePlaybackRoad;
  std::unique_ptr<SubtitleRoad> subtitleRoad;  // "Load subtitle"
  std::unique_ptr<PageStylingRoad> pageStylingRoad;
  std::unique_ptr<SeriesListRoad> seriesListRoad;
  std::unique_ptr<MirrorRoad> mirrorRoad;
  std::unique_ptr<NextEpisodeRoad> nextEpisodeRoad;  // "Next episode"
  std::unique_ptr<AdRoad> adRoad;
  std::unique_ptr<DisplayNavigationRoad> displayNavigationRoad;
  // The "History" tab with the history it shows (app/ui/history_tab.h).
  std::unique_ptr<WindowHistoryTab> historyTab;
  void MovieSortChanged();
  // A double click or Enter on a line of the " Movies " tab.
  void MovieListDoubleClicked();

  // Display browser events the window keeps, Stop and the wait timers
  // (app/ui/display_browser_handlers.cpp).
  void DisplayBrowserNewWindow(bool& cancel);
  void DisplayBrowserDragOver();
  // Stop as a road gives it (an unavailable mirror): the cover over a blank
  // page; the road stays the newest load.
  void StopDisplay();
  // Stop as the user gives it (the button, the list menus): StopDisplay after
  // every load on its way has been told to give up.
  void StopByUser();
  void WaitPanelTimerFired();
  void LiveChannelTabShown();
  void LiveChannelLoadTimerFired();

  // The " TV Series " tab's own controls (app/ui/series_tab_handlers.cpp).
  void TopSeriesRadioClicked();
  void TvShowsRadioClicked();
  // Enter (13) is swallowed (set to 0) and searches; other keys pass unchanged.
  void SearchBoxKeyPressed(char& key);
  void ConnectSeriesHandlers();
  // "Next episode" (app/ui/next_episode_handlers.cpp): the button at the
  // mirrors of the group whose episode plays, shown only while the episode
  // has one after it in its listing (none: no button).
  void BuildNextEpisodeButton();
  void ConnectNextEpisode();
  void OfferNextEpisode(std::optional<SeriesGroup> group);
  void AdStripResized();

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
  ConfigStore configStore;
  // What the display plays now; the roads that start and stop it keep it.
  NowPlaying nowPlaying;
  // The browser host UI handler, from creation to close.
  TDocHostUIHandler* docHostHandler = nullptr;

  // Display area.
  QFrame* displayPanel = nullptr;
  BrowserControl* displayBrowser = nullptr;
  QFrame* coverPanel = nullptr;
  QLabel* logoLabel = nullptr;
  QToolButton* facebookLikeButton = nullptr;
  QFrame* waitPanel = nullptr;
  QLabel* waitTitleLabel = nullptr;
  QLabel* shareLabel = nullptr;
  QToolButton* facebookShareButton = nullptr;     // Facebook
  QToolButton* twitterShareButton = nullptr;      // Twitter
  QToolButton* diggShareButton = nullptr;         // Digg
  QToolButton* stumbleUponShareButton = nullptr;  // StumbleUpon
  QFrame* coverAdPanel = nullptr;
  BrowserControl* coverAdBrowser = nullptr;
  QFrame* adStripPanel = nullptr;
  QFrame* stripAdPanel = nullptr;
  BrowserControl* stripAdBrowser = nullptr;
  SplitterBar* listSplitter = nullptr;

  // List panel.
  QFrame* listPanel = nullptr;
  QTabWidget* listTabs = nullptr;
  QWidget* moviesTab = nullptr;       // " Movies "
  QWidget* seriesTab = nullptr;       // " TV Series "
  QWidget* liveChannelTab = nullptr;  // "Veetle Channels", hidden
  QFrame* moviesHeader = nullptr;
  QFrame* seriesHeader = nullptr;
  QFrame* liveChannelHeader = nullptr;
  QLabel* seriesTitleLabel = nullptr;
  QToolButton* moviesHideListButton = nullptr;
  QToolButton* seriesHideListButton = nullptr;
  QToolButton* liveChannelHideListButton = nullptr;

  // " Movies " tab.
  QComboBox* movieSourceCombo = nullptr;
  QComboBox* movieSortCombo = nullptr;
  QListWidget* movieList = nullptr;
  QFrame* movieListWaitPanel = nullptr;
  // Where a road that gave up says why (app/ui/failure_notice.h).
  FailureNotice* movieListFailure = nullptr;  // above movieList
  FailureNotice* seriesFailure = nullptr;     // below the mirror combos
  FailureNotice* displayFailure = nullptr;    // on the display cover

  // " TV Series " tab.
  QRadioButton* topSeriesRadio = nullptr;
  QPushButton* topSeriesListButton = nullptr;
  QLabel* topSeriesSourceLabel = nullptr;
  QComboBox* topSeriesMirrorCombo = nullptr;
  QRadioButton* tvShowsRadio = nullptr;
  QPushButton* tvShowsListButton = nullptr;
  QLineEdit* showSearchBox = nullptr;
  QPushButton* showSearchButton = nullptr;
  QLabel* showSourceLabel = nullptr;
  QComboBox* showMirrorCombo = nullptr;
  // The groups' "Source:" rows; the next-episode button stands under one.
  QBoxLayout* topSeriesSourceRow = nullptr;
  QBoxLayout* showSourceRow = nullptr;
  QPushButton* nextEpisodeButton = nullptr;
  QFrame* scriptRunnerPanel = nullptr;
  BrowserControl* scriptRunnerBrowser = nullptr;

  // Live channel tab.
  QListWidget* liveChannelList = nullptr;
  QFrame* liveChannelWaitPanel = nullptr;

  // Bottom of the list panel.
  QFrame* listButtonsPanel = nullptr;
  QPushButton* loadSubtitleButton = nullptr;
  QPushButton* stopButton = nullptr;
  QPushButton* settingsButton = nullptr;
  QPushButton* troubleshootingButton = nullptr;
  QLabel* disclaimerLabel = nullptr;

  // Own components (app/ui/main_window_components_handlers.cpp). The
  // order matters on the way out: the data store goes first, so the form
  // store saves the geometry one last time while the window still exists.
  std::unique_ptr<QtFormWindow> formWindowBridge;
  std::unique_ptr<TLumavex_AppSettings> appSettings;
  std::unique_ptr<TLumavex_DataSave> dataStore;
  std::unique_ptr<TLumavex_IniCtrl> languageIni;
  std::unique_ptr<TLumavex_IniCtrl> favouritesIni;
  // Creates them and restores the geometry (before creation and first show).
  void CreateOwnComponents();

  QTimer* loadListTimer = nullptr;
  QTimer* playerStylingTimer = nullptr;
  QTimer* uncoverTimer = nullptr;
  QTimer* playbackLeadTimer = nullptr;  // fires kPlaybackLeadMs before uncoverTimer
  QTimer* waitPanelTimer = nullptr;
  QTimer* liveChannelLoadTimer = nullptr;

  // The skinning engine with its seven stored skins.
  SkinEngine* skinEngine = nullptr;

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
  void CreateRoads();

  QBoxLayout* mainLayout_ = nullptr;
  NewestLoad displayLoads_;
  CancelSource lifetime_;
  // Set when the window starts closing: every load still waiting gives up.
  bool closing_ = false;
  std::vector<QWidget*> dragSurfaces_;
  // Where the left button went down on a drag surface, until the move starts.
  std::optional<QPoint> dragPressAt_;
  bool fpuWordSaved_ = false;
};

}  // namespace flickvane

#include "app/ui/main_window_start.h"  // IWYU pragma: export
