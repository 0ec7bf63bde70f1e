// Menus and timers of the main window, and which handlers they run.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/ui/external_player_commands.h"
#include "app/ui/main_window.h"
#include "app/ui/splitter_bar.h"
#include "platform/qt/browser_control.h"
#include "player/navigation_rules.h"

namespace flickvane {
namespace {

// Adds a named item. With a shortcut, it also shows the keys in context menus; with the default
// empty sequence, it adds no shortcut.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    action->setShortcutVisibleInContextMenu(true);
    // Shortcuts act only while the focus is in a control that uses the menu.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  return action;
}

// Returns the separator's action so a caller can keep it, as BuildMenus does for
// systemMenuSeparator.
QAction* AddSeparator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The submenu and the item that opens it get the same name. Visibility is set on that item, so a
// hidden submenu still exists with its actions; it just does not show in the parent menu.
QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption, bool visible) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setVisible(visible);
  return sub;
}

// Parented to owner, which deletes it. The timer repeats unless the caller makes it single-shot,
// and it is only started here when enabled is true.
QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool enabled) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(interval);
  if (enabled) timer->start();
  return timer;
}

}  // namespace

// Builds the display menu, the tray menu and the two list menus. It reads displayPanel,
// moviesHeader, movieList and liveChannelList, so it runs after the panels are built;
// ConnectHandlers later connects the actions stored here.
void MainWindow::BuildMenus() {
  displayMenu = new QMenu(this);
  displayMenu->setObjectName(QStringLiteral("PopupMenu1"));
  // "&About ..." of the same menu has the A.
  alwaysOnTopAction = AddItem(displayMenu, "AlwaysonTop1", QStringLiteral("Always on &Top"));
  alwaysOnTopAction->setCheckable(true);
  // Like the other shortcuts here, Ctrl+A fires only while the focus is in a widget holding the
  // action or in one of its children: the open menu, or displayPanel, which takes the action
  // below.
  showHideListAction =
      AddItem(displayMenu, "ShowHide1", QStringLiteral("Show/Hide"), QKeySequence(Qt::CTRL | Qt::Key_A));
  // ChannelsList1, DisplayMode1 and Skins1 start hidden; Size1 is shown.
  listSideMenu = AddSubmenu(displayMenu, "ChannelsList1", QStringLiteral("Channels List"), false);
  listOnLeftAction = AddItem(listSideMenu, "ListonLeftSide1", QStringLiteral("List on Left Side"));
  listOnRightAction = AddItem(listSideMenu, "ListonRightSide1", QStringLiteral("List on Right Side"));
  displayModeMenu = AddSubmenu(displayMenu, "DisplayMode1", QStringLiteral("Display Mode"), false);
  // A QActionGroup is exclusive by default, so checking one display mode unchecks the other two,
  // the hidden compact mode included.
  displayModeGroup = new QActionGroup(this);
  displayModeGroup->setObjectName(QStringLiteral("DisplayModeGroup"));
  frameModeAction = AddItem(displayModeMenu, "VFrame1", QStringLiteral("Frame Mode"));
  compactModeAction = AddItem(displayModeMenu, "CompactMode1", QStringLiteral("Compact Mode"));
  compactModeAction->setVisible(false);
  fullModeAction = AddItem(displayModeMenu, "FullMode1", QStringLiteral("Full Mode"));
  for (QAction* mode : {frameModeAction, compactModeAction, fullModeAction}) {
    mode->setCheckable(true);
    displayModeGroup->addAction(mode);
  }
  windowSizeMenu = AddSubmenu(displayMenu, "Size1", QStringLiteral("Window Size"), true);
  // Shortcuts count down with size, from Ctrl+4 for 800x600 to Ctrl+1 for 320x240.
  size800x600Action =
      AddItem(windowSizeMenu, "N768x5681", QStringLiteral("800x600"), QKeySequence(Qt::CTRL | Qt::Key_4));
  size640x480Action =
      AddItem(windowSizeMenu, "N640x4801", QStringLiteral("640x480"), QKeySequence(Qt::CTRL | Qt::Key_3));
  size384x288Action =
      AddItem(windowSizeMenu, "N384x1", QStringLiteral("384x288"), QKeySequence(Qt::CTRL | Qt::Key_2));
  size320x240Action =
      AddItem(windowSizeMenu, "N320x2401", QStringLiteral("320x240"), QKeySequence(Qt::CTRL | Qt::Key_1));
  AddSeparator(displayMenu, "N3");
  advancedSettingsAction = AddItem(displayMenu, "MenuItem19", QStringLiteral("Advanced Settings"),
                                   QKeySequence(Qt::CTRL | Qt::Key_S));
  troubleshootingAction = AddItem(displayMenu, "roubleshooting1", QStringLiteral("Troubleshooting"));
  skinsMenu = AddSubmenu(displayMenu, "Skins1", QStringLiteral("Skins"), false);
  aquaSkinAction = AddItem(skinsMenu, "Default1", QStringLiteral("Aqua"));
  coolSkinAction = AddItem(skinsMenu, "CoolSkin1", QStringLiteral("Cool Skin"));
  lightWhiteSkinAction = AddItem(skinsMenu, "LightWhite1", QStringLiteral("Light White"));
  longhornBlueSkinAction = AddItem(skinsMenu, "Longhorn1", QStringLiteral("Longhorn Blue"));
  vistaXpSkinAction = AddItem(skinsMenu, "Vista1", QStringLiteral("Vista XP"));
  lightGreenSkinAction = AddItem(skinsMenu, "LightGreen1", QStringLiteral("Light Green"));
  lightSilverSkinAction = AddItem(skinsMenu, "LightSilver1", QStringLiteral("Light Silver"));
  AddSeparator(skinsMenu, "N1");
  noSkinAction = AddItem(skinsMenu, "NoSkin1", QStringLiteral("No Skin"));
  AddSeparator(displayMenu, "N8");
  aboutAction = AddItem(displayMenu, "MenuItem20", QStringLiteral("&About ..."));
  helpAction = AddItem(displayMenu, "Help1", QStringLiteral("Help"));
  helpAction->setVisible(false);
  minimizeAction = AddItem(displayMenu, "MenuItem21", QStringLiteral("&Minimize"));
  closeAction = AddItem(displayMenu, "MenuItem22", QStringLiteral("Close"));
  // Kept with the item below so the system-menu pair can be reached later; they are added last and
  // end the menu.
  systemMenuSeparator = AddSeparator(displayMenu, "SysMenuSeparator");
  systemShowHideListAction =
      AddItem(displayMenu, "SysShowHideMovieList", QStringLiteral("Show/Hide Movie List"));

  // The display area owns the shortcuts of its menu.
  displayPanel->addActions({showHideListAction, size800x600Action, size640x480Action, size384x288Action,
                            size320x240Action, advancedSettingsAction});
  // Right-clicks on the display area and on the movies header both open displayMenu; the position
  // arrives in widget coordinates and is mapped to the screen.
  for (QWidget* surface : {static_cast<QWidget*>(displayPanel), static_cast<QWidget*>(moviesHeader)}) {
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface, &QWidget::customContextMenuRequested, this,
            [this, surface](const QPoint& pos) { PopupDisplayMenu(surface->mapToGlobal(pos)); });
  }

  trayMenu = new QMenu(this);
  trayMenu->setObjectName(QStringLiteral("PopupMenu2"));
  trayShowAction = AddItem(trayMenu, "ShowLumavexOnline1", QStringLiteral("Show Flickvane"));
  QFont bold = trayShowAction->font();
  bold.setBold(true);
  trayShowAction->setFont(bold);
  // Marked as the tray menu's default action, and drawn bold by hand as well.
  trayMenu->setDefaultAction(trayShowAction);
  trayShowHideListAction = AddItem(trayMenu, "ShowHideMovieList1", QStringLiteral("Show/Hide Movie List"));
  trayFullModeAction = AddItem(trayMenu, "FullMode2", QStringLiteral("Full Mode"));
  trayFullModeAction->setVisible(false);
  AddSeparator(trayMenu, "MenuItem46");
  trayAboutAction = AddItem(trayMenu, "MenuItem47", QStringLiteral("&About ..."));
  trayHelpAction = AddItem(trayMenu, "MenuItem49", QStringLiteral("Help"));
  trayHelpAction->setVisible(false);
  trayMinimizeAction = AddItem(trayMenu, "MenuItem50", QStringLiteral("&Minimize"));
  trayCloseAction = AddItem(trayMenu, "MenuItem51", QStringLiteral("Close"));

  movieListMenu = new QMenu(this);
  movieListMenu->setObjectName(QStringLiteral("PopupMenu3"));
  // The list menus' items are not stored. ConnectHandlers finds each "Stop" item by its caption,
  // so renaming it would drop that connection.
  AddItem(movieListMenu, "PlayPause1", QStringLiteral("Play/Pause"));
  AddItem(movieListMenu, "Stop1", QStringLiteral("Stop"));
  liveChannelListMenu = new QMenu(this);
  liveChannelListMenu->setObjectName(QStringLiteral("PopupMenu5"));
  AddItem(liveChannelListMenu, "PlayPause2", QStringLiteral("Play/Pause"));
  AddItem(liveChannelListMenu, "Stop2", QStringLiteral("Stop"));
  for (auto [list, menu] :
       {std::pair{movieList, movieListMenu}, std::pair{liveChannelList, liveChannelListMenu}}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A list is a scroll area, so Qt reports the position in viewport coordinates; hence it is
    // mapped through viewport() rather than through the list.
    connect(list, &QWidget::customContextMenuRequested, menu,
            [list, menu](const QPoint& pos) { menu->popup(list->viewport()->mapToGlobal(pos)); });
  }
}

// Intervals are in milliseconds. Only playerStylingTimer starts at once, and its handler in
// ConnectHandlers stops it after the first timeout.
void MainWindow::BuildTimers() {
  loadListTimer = MakeTimer(this, "LoadListTimer", 250, false);
  playerStylingTimer = MakeTimer(this, "Timer_movies", 1000, true);
  uncoverTimer = MakeTimer(this, "load_panel", 6000, false);
  // Precise, both: the playback lead must come before the cover lifts.
  uncoverTimer->setTimerType(Qt::PreciseTimer);
  // Single-shot and 6000 - kPlaybackLeadMs long, so when both timers start together it fires
  // kPlaybackLeadMs before uncoverTimer's first timeout. Precise timing keeps that order, since
  // coarse timers may drift by a few percent.
  playbackLeadTimer = MakeTimer(this, "playback_lead", 6000 - kPlaybackLeadMs, false);
  playbackLeadTimer->setSingleShot(true);
  playbackLeadTimer->setTimerType(Qt::PreciseTimer);
  waitPanelTimer = MakeTimer(this, "timer_wait", 5000, false);
  liveChannelLoadTimer = MakeTimer(this, "timer_veetle_load", 500, false);
}

void MainWindow::PopupDisplayMenu(const QPoint& globalPos) { displayMenu->popup(globalPos); }

// Order matters: each road takes references to objects made before it. For example,
// moviePlaybackRoad needs display, movieListPanel and movieListRoad, and displayNavigationRoad
// needs seriesListRoad, mirrorRoad and adRoad. If a constructor were moved earlier, it would
// dereference an empty unique_ptr. MirrorRoad also needs scriptRunnerBrowser from BuildSeriesTab.
void MainWindow::CreateRoads() {
  display = std::make_unique<WindowDisplay>(*this);
  movieListPanel = std::make_unique<WindowMovieListPanel>(*this);
  movieListRoad = std::make_unique<MovieListRoad>(*movieListPanel);
  moviePlaybackRoad = std::make_unique<MoviePlaybackRoad>(*display, *movieListPanel, *movieListRoad,
                                                          nowPlaying, displayLoads_, state.LanguageName);
  prompts = std::make_unique<WindowPrompts>(*this);
  subtitleRoad =
      std::make_unique<SubtitleRoad>(*display, *prompts, nowPlaying, displayLoads_, state.LanguageName);
  pageStylingRoad = std::make_unique<PageStylingRoad>(*display, Lifetime());
  seriesTabPanel = std::make_unique<WindowSeriesTab>(*this);
  seriesListRoad = std::make_unique<SeriesListRoad>(*display, *seriesTabPanel, nowPlaying, displayLoads_);
  mirrorRoad = std::make_unique<MirrorRoad>(*display, *seriesTabPanel, *prompts, nowPlaying, displayLoads_,
                                            *scriptRunnerBrowser, state.LanguageName, Lifetime());
  adArea = std::make_unique<WindowAdArea>(*this);
  adRoad = std::make_unique<AdRoad>(*adArea, Lifetime(), this);
  displayNavigationRoad =
      std::make_unique<DisplayNavigationRoad>(*display, *seriesListRoad, *mirrorRoad, *adRoad, Lifetime());
}

void MainWindow::MovieListDoubleClicked() { moviePlaybackRoad->PlaySelected(); }

// Creates the roads first, then wires menus, buttons, combos, timers and tabs to the window's
// handlers. It then hands the rest to ConnectBrowserEvents, ConnectSeriesHandlers and
// ConnectShellHandlers and sets the splitter's drag rule. Several sources lead to one handler:
// both show/hide actions and the three tabs' X buttons, and each paired menu and tray item.
void MainWindow::ConnectHandlers() {
  CreateRoads();
  for (QAction* action : {showHideListAction, trayShowHideListAction})
    connect(action, &QAction::triggered, this, &MainWindow::ShowHideListClicked);
  for (QToolButton* button : {moviesHideListButton, seriesHideListButton, liveChannelHideListButton})
    connect(button, &QToolButton::clicked, this, &MainWindow::ShowHideListClicked);
  connect(listOnLeftAction, &QAction::triggered, this, &MainWindow::ListOnLeftClicked);
  connect(listOnRightAction, &QAction::triggered, this, &MainWindow::ListOnRightClicked);
  connect(size320x240Action, &QAction::triggered, this, &MainWindow::Size320x240Clicked);
  connect(size384x288Action, &QAction::triggered, this, &MainWindow::Size384x288Clicked);
  connect(size640x480Action, &QAction::triggered, this, &MainWindow::Size640x480Clicked);
  connect(size800x600Action, &QAction::triggered, this, &MainWindow::Size800x600Clicked);
  connect(fullModeAction, &QAction::triggered, this, &MainWindow::FullModeClicked);
  connect(trayFullModeAction, &QAction::triggered, this, &MainWindow::FullModeClicked);
  connect(compactModeAction, &QAction::triggered, this, &MainWindow::CompactModeClicked);
  connect(frameModeAction, &QAction::triggered, this, &MainWindow::FrameModeClicked);
  connect(alwaysOnTopAction, &QAction::triggered, this, &MainWindow::AlwaysOnTopClicked);
  for (QAction* action : {aboutAction, trayAboutAction})
    connect(action, &QAction::triggered, this, &MainWindow::AboutClicked);
  for (QAction* action : {minimizeAction, trayMinimizeAction})
    connect(action, &QAction::triggered, this, &MainWindow::MinimizeClicked);
  for (QAction* action : {closeAction, trayCloseAction})
    connect(action, &QAction::triggered, this, &MainWindow::CloseClicked);
  // Only a choice of the user reloads the list, not a change made by code.
  connect(movieSourceCombo, &QComboBox::activated, this, &MainWindow::MovieSourceChanged);
  connect(uncoverTimer, &QTimer::timeout, this, &MainWindow::UncoverTimerFired);
  connect(playbackLeadTimer, &QTimer::timeout, this, &MainWindow::PlaybackLeadTimerFired);
  connect(movieSortCombo, &QComboBox::activated, this, &MainWindow::MovieSortChanged);
  // The timer stops itself, so each start leads to one LoadChosen 250 ms later, not to a load
  // every 250 ms.
  connect(loadListTimer, &QTimer::timeout, this, [this] {
    loadListTimer->stop();
    movieListRoad->LoadChosen();
  });
  // One pass over the player page about a second after it loaded.
  connect(playerStylingTimer, &QTimer::timeout, this, [this] {
    playerStylingTimer->stop();
    pageStylingRoad->StyleNow();
  });
  connect(waitPanelTimer, &QTimer::timeout, this, &MainWindow::WaitPanelTimerFired);
  connect(liveChannelLoadTimer, &QTimer::timeout, this, &MainWindow::LiveChannelLoadTimerFired);
  connect(stopButton, &QPushButton::clicked, this, &MainWindow::StopByUser);
  // Connects the "Stop" item of each list menu to the same handler as the Stop button.
  for (QMenu* menu : {movieListMenu, liveChannelListMenu})
    for (QAction* item : menu->actions())
      if (item->text() == QLatin1String("Stop"))
        connect(item, &QAction::triggered, this, &MainWindow::StopByUser);
  // Only switching to the live-channel page calls LiveChannelTabShown. The index is turned back
  // into a page, so the order of the tabs does not matter.
  connect(listTabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (listTabs->widget(index) == liveChannelTab) LiveChannelTabShown();
  });
  externalPlayer = new ExternalPlayerCommands(*this);
  ConnectBrowserEvents();
  ConnectSeriesHandlers();
  ConnectShellHandlers();

  // Stores a callback for the list width at the moment of the press; the drag handler below gets
  // that width and the horizontal move since the press.
  listSplitter->SetWidthAtPress([this] { return ListWidth(); });
  listSplitter->SetDragHandler([this](int pressWidth, int deltaX) {
    // Dragging toward the middle widens the list: with the list on the left, a move right adds
    // deltaX; on the right, the move is subtracted. E.g. pressed at 237 with the list on the
    // right, a deltaX of -40 gives 277.
    const int wanted = ListOnLeft() ? pressWidth + deltaX : pressWidth - deltaX;
    // The list may grow at most to the central widget's width less the splitter's; with widths of
    // 900 and 6, that is 894.
    const int room = centralWidget()->width() - listSplitter->width();
    SetListWidth(std::min(wanted, room));
  });
}

}  // namespace flickvane
