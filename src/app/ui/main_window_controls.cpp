// Builds the controls of the main window, as its form lays them out.
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/ui/browser_slots.h"
#include "app/ui/control_factory.h"
#include "app/ui/failure_notice.h"
#include "app/ui/list_panel_fit.h"
#include "app/ui/main_window.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "app/ui/splitter_bar.h"
#include "platform/data_folders.h"
#include "net/http_session.h"

namespace flickvane {

using namespace controls;


// The window is built in this order: controls, menus, timers, tray icon, handlers, and only then
// the configuration. FormCreate runs later and separately, called by CreateMainWindow.
MainWindow::MainWindow() : QMainWindow(nullptr) {
  // closeEvent closes the fetches, so a new window opens them again before anything can start a
  // request.
  SetFetchesClosed(false);
  setObjectName(QStringLiteral("Movie_Main"));
  setWindowTitle(QStringLiteral("Flickvane"));
  // FormCreate overrides this size with 735x550, but only on the very first start. After that, the
  // restored geometry applies.
  resize(931, 554);
  // FormCreate may replace this minimum size according to the display mode: 310x275 for compact
  // mode, 240x180 for frame mode.
  setMinimumSize(305, 275);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("central"));
  setCentralWidget(central);
  mainLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, central);
  mainLayout_->setContentsMargins(0, 0, 0, 0);
  mainLayout_->setSpacing(0);

  BuildDisplayArea(central);
  listSplitter = new SplitterBar(central);
  listSplitter->setObjectName(QStringLiteral("JvxSplitter1"));
  BuildListPanel(central);
  // Stretch factor 1 gives every spare pixel of width to the display area. The splitter and the
  // list panel keep their own widths.
  mainLayout_->addWidget(displayPanel, 1);
  mainLayout_->addWidget(listSplitter);
  mainLayout_->addWidget(listPanel);

  displayBrowser->SetHoldsNewPages(true);
  // The cover has not been explicitly hidden here, so isHidden() is false and playback starts
  // held.
  displayBrowser->SetPlaybackHeld(!coverPanel->isHidden());
  BuildMenus();
  BuildTimers();
  CreateTrayIcon();
  ConnectHandlers();
  // This filter sees events for the whole application. The destructor removes it.
  QApplication::instance()->installEventFilter(this);

  // The configuration is loaded before CreateOwnComponents and FormCreate, because both read from
  // it.
  configStore.Load(DataPath(DataKind::Config, "Flickvane.xml"));
  CreateOwnComponents();
}

void MainWindow::BuildDisplayArea(QWidget* central) {
  displayPanel = MakePanel(central, "display_panel", true);
  auto* grid = new QGridLayout(displayPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  displayBrowser = CreateBrowserControl(displayPanel, "WebBrowser1", BrowserKind::Display);
  displayBrowser->setProperty("tag", kUnskinnedTag);
  displayBrowser->SetLocalFiles(PlayerPageLocalFiles());
  // Volume, subtitle size and positions the player reports go to its file.
  ConnectPlayerMemory(*displayBrowser);
  grid->addWidget(displayBrowser, 0, 0);

  // The cover lies over the browser in the same cell.
  coverPanel = MakePanel(displayPanel, "Panel6", true);
  // The cover shares cell (0,0) with the browser. raise() keeps the cover stacked above the
  // browser, so the cover hides it.
  grid->addWidget(coverPanel, 0, 0);
  coverPanel->raise();
  auto* coverLayout = new QVBoxLayout(coverPanel);
  coverLayout->setContentsMargins(0, 0, 0, 0);
  logoLabel = MakeLabel(coverPanel, "Image1", QStringLiteral("Flickvane"));
  logoLabel->setAlignment(Qt::AlignCenter);
  QFont logo = logoLabel->font();
  logo.setPointSize(36);
  logo.setBold(true);
  logoLabel->setFont(logo);
  logoLabel->setStyleSheet(QStringLiteral("color: #3a3a3a;"));
  coverLayout->addWidget(logoLabel);

  facebookLikeButton = new QToolButton(coverPanel);
  facebookLikeButton->setObjectName(QStringLiteral("JvImage5"));
  facebookLikeButton->setText(QStringLiteral("f Like"));
  facebookLikeButton->setToolTip(QStringLiteral("Like us on Facebook"));
  facebookLikeButton->setAutoRaise(true);
  facebookLikeButton->setStyleSheet(QStringLiteral("color: white; background: #3b5998; padding: 2px 6px;"));
  facebookLikeButton->adjustSize();
  // The button is not placed in any layout, so it stays at this fixed position in the cover's
  // top-left corner.
  facebookLikeButton->move(8, 10);
  facebookLikeButton->setProperty("tag", kUnskinnedTag);

  waitPanel = MakePanel(coverPanel, "Wait_Panel2", true);
  waitPanel->setFrameShape(QFrame::Box);
  waitPanel->setStyleSheet(
      QStringLiteral("QFrame#Wait_Panel2 { border: 1px solid #404040; } QLabel { color: white; }"));
  // The wait panel is also kept out of the cover's layout. It has a fixed 260x100 size and is
  // positioned on its own.
  waitPanel->resize(260, 100);
  auto* waitLayout = new QVBoxLayout(waitPanel);
  waitTitleLabel = MakeLabel(waitPanel, "JvLabel5", QStringLiteral("Loading Video Stream"));
  QFont bold = waitTitleLabel->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  waitTitleLabel->setFont(bold);
  waitTitleLabel->setAlignment(Qt::AlignCenter);
  // A long title (German "TV-Sendungen werden gesucht") takes two lines.
  waitTitleLabel->setWordWrap(true);
  auto* pleaseWait = MakeLabel(waitPanel, "JvLabel6", QStringLiteral("Please wait..."));
  pleaseWait->setAlignment(Qt::AlignCenter);
  shareLabel = MakeLabel(waitPanel, "JvLabel11", QStringLiteral("Share with your friends"));
  shareLabel->setAlignment(Qt::AlignCenter);
  waitLayout->addWidget(waitTitleLabel);
  waitLayout->addWidget(pleaseWait);
  waitLayout->addWidget(shareLabel);
  // The share buttons are built into the wait panel, so this call must come after waitPanel and
  // its labels exist.
  BuildShareButtons();
  waitPanel->hide();
  displayFailure = new FailureNotice(coverPanel, "DisplayFailure", true);
  displayFailure->ClearWhenShown(waitPanel);

  coverAdPanel = MakePanel(coverPanel, "AdPanel", true);
  coverAdPanel->setProperty("tag", QVariant());
  coverAdPanel->resize(470, 62);
  auto* adLayout = new QVBoxLayout(coverAdPanel);
  adLayout->setContentsMargins(0, 0, 0, 0);
  coverAdBrowser = CreateBrowserControl(coverAdPanel, "AdBrowser", BrowserKind::Ad);
  adLayout->addWidget(coverAdBrowser);
  coverAdPanel->hide();

  // The ad strip along the bottom of the display area.
  adStripPanel = MakePanel(displayPanel, "Panel22", true);
  // A fixed height of 73 holds the 62-high ad panel placed at y=3.
  adStripPanel->setFixedHeight(73);
  // Row 1 places the strip below the browser and cover cell, across the full width of the display
  // area.
  grid->addWidget(adStripPanel, 1, 0);
  stripAdPanel = MakePanel(adStripPanel, "AdPanel_Movie", true);
  stripAdPanel->setProperty("tag", QVariant());
  stripAdPanel->setGeometry(0, 3, 470, 62);
  auto* stripLayout = new QVBoxLayout(stripAdPanel);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripAdBrowser = CreateBrowserControl(stripAdPanel, "AdBrowser_Movie", BrowserKind::Ad);
  stripLayout->addWidget(stripAdBrowser);
  adStripPanel->hide();

  // A left-button press on any of these widgets can begin moving the window, as tracked by
  // dragPressAt_.
  dragSurfaces_ = {displayPanel, coverPanel, logoLabel, adStripPanel};
}

}  // namespace flickvane
