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

#include "app/ui/main_window.h"
#include "app/ui/splitter_bar.h"
#include "platform/qt/browser_control.h"

namespace flickvane {
namespace {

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

QAction* AddSeparator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption, bool visible) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setVisible(visible);
  return sub;
}

QTimer* MakeTimer(QObject* owner, const char* name, int interval, bool enabled) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(interval);
  if (enabled) timer->start();
  return timer;
}

}  // namespace

void TMovie_Main::BuildMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // "&About ..." of the same menu has the A.
  AlwaysonTop1 = AddItem(PopupMenu1, "AlwaysonTop1", QStringLiteral("Always on &Top"));
  AlwaysonTop1->setCheckable(true);
  ShowHide1 =
      AddItem(PopupMenu1, "ShowHide1", QStringLiteral("Show/Hide"), QKeySequence(Qt::CTRL | Qt::Key_A));
  ChannelsList1 = AddSubmenu(PopupMenu1, "ChannelsList1", QStringLiteral("Channels List"), false);
  ListonLeftSide1 = AddItem(ChannelsList1, "ListonLeftSide1", QStringLiteral("List on Left Side"));
  ListonRightSide1 = AddItem(ChannelsList1, "ListonRightSide1", QStringLiteral("List on Right Side"));
  DisplayMode1 = AddSubmenu(PopupMenu1, "DisplayMode1", QStringLiteral("Display Mode"), false);
  DisplayModeGroup = new QActionGroup(this);
  DisplayModeGroup->setObjectName(QStringLiteral("DisplayModeGroup"));
  VFrame1 = AddItem(DisplayMode1, "VFrame1", QStringLiteral("Frame Mode"));
  CompactMode1 = AddItem(DisplayMode1, "CompactMode1", QStringLiteral("Compact Mode"));
  CompactMode1->setVisible(false);
  FullMode1 = AddItem(DisplayMode1, "FullMode1", QStringLiteral("Full Mode"));
  for (QAction* mode : {VFrame1, CompactMode1, FullMode1}) {
    mode->setCheckable(true);
    DisplayModeGroup->addAction(mode);
  }
  Size1 = AddSubmenu(PopupMenu1, "Size1", QStringLiteral("Window Size"), true);
  N768x5681 = AddItem(Size1, "N768x5681", QStringLiteral("800x600"), QKeySequence(Qt::CTRL | Qt::Key_4));
  N640x4801 = AddItem(Size1, "N640x4801", QStringLiteral("640x480"), QKeySequence(Qt::CTRL | Qt::Key_3));
  N384x1 = AddItem(Size1, "N384x1", QStringLiteral("384x288"), QKeySequence(Qt::CTRL | Qt::Key_2));
  N320x2401 = AddItem(Size1, "N320x2401", QStringLiteral("320x240"), QKeySequence(Qt::CTRL | Qt::Key_1));
  AddSeparator(PopupMenu1, "N3");
  MenuItem19 = AddItem(PopupMenu1, "MenuItem19", QStringLiteral("Advanced Settings"),
                       QKeySequence(Qt::CTRL | Qt::Key_S));
  roubleshooting1 = AddItem(PopupMenu1, "roubleshooting1", QStringLiteral("Troubleshooting"));
  Skins1 = AddSubmenu(PopupMenu1, "Skins1", QStringLiteral("Skins"), false);
  Default1 = AddItem(Skins1, "Default1", QStringLiteral("Aqua"));
  CoolSkin1 = AddItem(Skins1, "CoolSkin1", QStringLiteral("Cool Skin"));
  LightWhite1 = AddItem(Skins1, "LightWhite1", QStringLiteral("Light White"));
  Longhorn1 = AddItem(Skins1, "Longhorn1", QStringLiteral("Longhorn Blue"));
  Vista1 = AddItem(Skins1, "Vista1", QStringLiteral("Vista XP"));
  LightGreen1 = AddItem(Skins1, "LightGreen1", QStringLiteral("Light Green"));
  LightSilver1 = AddItem(Skins1, "LightSilver1", QStringLiteral("Light Silver"));
  AddSeparator(Skins1, "N1");
  NoSkin1 = AddItem(Skins1, "NoSkin1", QStringLiteral("No Skin"));
  AddSeparator(PopupMenu1, "N8");
  MenuItem20 = AddItem(PopupMenu1, "MenuItem20", QStringLiteral("&About ..."));
  Help1 = AddItem(PopupMenu1, "Help1", QStringLiteral("Help"));
  Help1->setVisible(false);
  MenuItem21 = AddItem(PopupMenu1, "MenuItem21", QStringLiteral("&Minimize"));
  MenuItem22 = AddItem(PopupMenu1, "MenuItem22", QStringLiteral("Close"));
  SysMenuSeparator = AddSeparator(PopupMenu1, "SysMenuSeparator");
  SysShowHideMovieList = AddItem(PopupMenu1, "SysShowHideMovieList", QStringLiteral("Show/Hide Movie List"));

  // The display area owns the shortcuts of its menu.
  display_panel->addActions({ShowHide1, N768x5681, N640x4801, N384x1, N320x2401, MenuItem19});
  for (QWidget* surface : {static_cast<QWidget*>(display_panel), static_cast<QWidget*>(Panel1)}) {
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface, &QWidget::customContextMenuRequested, this,
            [this, surface](const QPoint& pos) { PopupDisplayMenu(surface->mapToGlobal(pos)); });
  }

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  ShowLumavexOnline1 = AddItem(PopupMenu2, "ShowLumavexOnline1", QStringLiteral("Show Flickvane"));
  QFont bold = ShowLumavexOnline1->font();
  bold.setBold(true);
  ShowLumavexOnline1->setFont(bold);
  PopupMenu2->setDefaultAction(ShowLumavexOnline1);
  ShowHideMovieList1 = AddItem(PopupMenu2, "ShowHideMovieList1", QStringLiteral("Show/Hide Movie List"));
  FullMode2 = AddItem(PopupMenu2, "FullMode2", QStringLiteral("Full Mode"));
  FullMode2->setVisible(false);
  AddSeparator(PopupMenu2, "MenuItem46");
  MenuItem47 = AddItem(PopupMenu2, "MenuItem47", QStringLiteral("&About ..."));
  MenuItem49 = AddItem(PopupMenu2, "MenuItem49", QStringLiteral("Help"));
  MenuItem49->setVisible(false);
  MenuItem50 = AddItem(PopupMenu2, "MenuItem50", QStringLiteral("&Minimize"));
  MenuItem51 = AddItem(PopupMenu2, "MenuItem51", QStringLiteral("Close"));

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  AddItem(PopupMenu3, "PlayPause1", QStringLiteral("Play/Pause"));
  AddItem(PopupMenu3, "Stop1", QStringLiteral("Stop"));
  PopupMenu5 = new QMenu(this);
  PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
  AddItem(PopupMenu5, "PlayPause2", QStringLiteral("Play/Pause"));
  AddItem(PopupMenu5, "Stop2", QStringLiteral("Stop"));
  for (auto [list, menu] : {std::pair{chlist, PopupMenu3}, std::pair{chlist_veetle, PopupMenu5}}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, menu,
            [list, menu](const QPoint& pos) { menu->popup(list->viewport()->mapToGlobal(pos)); });
  }
}

void TMovie_Main::BuildTimers() {
  LoadListTimer = MakeTimer(this, "LoadListTimer", 250, false);
  Timer_movies = MakeTimer(this, "Timer_movies", 1000, true);
  load_panel = MakeTimer(this, "load_panel", 6000, false);
  AdPanelTimer = MakeTimer(this, "AdPanelTimer", 150, false);
  Timer_movie_ads = MakeTimer(this, "Timer_movie_ads", 3500, false);
  timer_wait = MakeTimer(this, "timer_wait", 5000, false);
  timer_veetle_load = MakeTimer(this, "timer_veetle_load", 500, false);
}

void TMovie_Main::PopupDisplayMenu(const QPoint& globalPos) { PopupMenu1->popup(globalPos); }

void TMovie_Main::ConnectHandlers() {
  for (QAction* action : {ShowHide1, ShowHideMovieList1})
    connect(action, &QAction::triggered, this, &TMovie_Main::ShowHide1Click);
  for (QToolButton* button : {SpeedButton1, SpeedButton11, SpeedButton5})
    connect(button, &QToolButton::clicked, this, &TMovie_Main::ShowHide1Click);
  connect(ListonLeftSide1, &QAction::triggered, this, &TMovie_Main::ListonLeftSide1Click);
  connect(ListonRightSide1, &QAction::triggered, this, &TMovie_Main::ListonRightSide1Click);
  connect(N320x2401, &QAction::triggered, this, &TMovie_Main::N320x2401Click);
  connect(N384x1, &QAction::triggered, this, &TMovie_Main::N384x1Click);
  connect(N640x4801, &QAction::triggered, this, &TMovie_Main::N640x4801Click);
  connect(N768x5681, &QAction::triggered, this, &TMovie_Main::N768x5681Click);
  connect(FullMode1, &QAction::triggered, this, &TMovie_Main::FullMode1Click);
  connect(FullMode2, &QAction::triggered, this, &TMovie_Main::FullMode1Click);
  connect(CompactMode1, &QAction::triggered, this, &TMovie_Main::CompactMode1Click);
  connect(VFrame1, &QAction::triggered, this, &TMovie_Main::VFrame1Click);
  connect(AlwaysonTop1, &QAction::triggered, this, &TMovie_Main::AlwaysonTop1Click);
  for (QAction* action : {MenuItem20, MenuItem47})
    connect(action, &QAction::triggered, this, &TMovie_Main::MenuItem20Click);
  for (QAction* action : {MenuItem21, MenuItem50})
    connect(action, &QAction::triggered, this, &TMovie_Main::MenuItem21Click);
  for (QAction* action : {MenuItem22, MenuItem51})
    connect(action, &QAction::triggered, this, &TMovie_Main::MenuItem22Click);
  // Only a choice of the user reloads the list, not a change made by code.
  connect(ComboBox1, &QComboBox::activated, this, &TMovie_Main::ComboBox1Change);
  connect(load_panel, &QTimer::timeout, this, &TMovie_Main::load_panelTimer);
  connect(movies_sortcombobox, &QComboBox::activated, this, &TMovie_Main::movies_sortcomboboxChange);
  connect(LoadListTimer, &QTimer::timeout, this, &TMovie_Main::LoadListTimerTimer);
  connect(Timer_movies, &QTimer::timeout, this, &TMovie_Main::Timer_moviesTimer);
  connect(AdPanelTimer, &QTimer::timeout, this, &TMovie_Main::AdPanelTimerTimer);
  connect(Timer_movie_ads, &QTimer::timeout, this, &TMovie_Main::Timer_movie_adsTimer);
  connect(timer_wait, &QTimer::timeout, this, &TMovie_Main::timer_waitTimer);
  connect(timer_veetle_load, &QTimer::timeout, this, &TMovie_Main::timer_veetle_loadTimer);
  connect(Stop, &QPushButton::clicked, this, &TMovie_Main::StopByUser);
  for (QMenu* menu : {PopupMenu3, PopupMenu5})
    for (QAction* item : menu->actions())
      if (item->text() == QLatin1String("Stop"))
        connect(item, &QAction::triggered, this, &TMovie_Main::StopByUser);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl1->widget(index) == TabSheet2) TabSheet2Show();
  });
  ConnectBrowserEvents();
  ConnectSeriesHandlers();
  ConnectShellHandlers();

  JvxSplitter1->SetWidthAtPress([this] { return ListWidth(); });
  JvxSplitter1->SetDragHandler([this](int pressWidth, int deltaX) {
    const int wanted = ListOnLeft() ? pressWidth + deltaX : pressWidth - deltaX;
    const int room = centralWidget()->width() - JvxSplitter1->width();
    SetListWidth(std::min(wanted, room));
  });
}

void TMovie_Main::ConnectBrowserEvents() {
  WebBrowser1->OnBeforeNavigate2 = [this](const std::string& address, bool& cancel) {
    WebBrowser1BeforeNavigate2(address, cancel);
  };
  // Completion handlers style the page through scripts that wait for their
  // answer; they run from the event loop, not inside the engine's own call.
  WebBrowser1->OnNavigateComplete2 = [this](const std::string& address) {
    QMetaObject::invokeMethod(
        this, [this, address] { WebBrowser1NavigateComplete2(address); }, Qt::QueuedConnection);
  };
  WebBrowser1->OnNewWindow3 = [this](bool& cancel) { WebBrowser1NewWindow3(cancel); };
  WebBrowser1->OnDragOver = [this] { WebBrowser1DragOver(); };
  // A right click on a page (a playing video too) opens the display area's menu.
  WebBrowser1->OnHostContextMenu = [this](int x, int y) { PopupDisplayMenu(QPoint(x, y)); };
  AdBrowser->OnNavigateComplete2 = [this](const std::string& address) {
    QMetaObject::invokeMethod(
        this, [this, address] { AdBrowserNavigateComplete2(address); }, Qt::QueuedConnection);
  };
  AdBrowser_Movie->OnBeforeNavigate2 = [this](const std::string& address, bool& cancel) {
    AdBrowser_MovieBeforeNavigate2(address, cancel);
  };
  AdBrowser_Movie->OnNavigateComplete2 = [this](const std::string& address) {
    QMetaObject::invokeMethod(
        this, [this, address] { AdBrowser_MovieNavigateComplete2(address); }, Qt::QueuedConnection);
  };
}

}  // namespace flickvane
