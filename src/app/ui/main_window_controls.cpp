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
#include "app/ui/failure_notice.h"
#include "app/ui/list_panel_fit.h"
#include "app/ui/main_window.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "app/ui/splitter_bar.h"
#include "platform/data_folders.h"
#include "net/http_session.h"

namespace flickvane {
namespace {

// Controls with this tag keep their own look under every skin.
constexpr int kUnskinnedTag = 999;

void PaintBackground(QWidget* widget, const QColor& colour) {
  widget->setAutoFillBackground(true);
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, colour);
  widget->setPalette(p);
}

QFrame* MakePanel(QWidget* parent, const char* name, bool black) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::NoFrame);
  if (black) {
    PaintBackground(panel, Qt::black);
    panel->setProperty("tag", kUnskinnedTag);
  }
  return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
  return combo;
}

// A wait panel of a list tab: two lines on a framed box.
QFrame* MakeListWaitPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setAutoFillBackground(true);
  panel->resize(150, 85);
  auto* layout = new QVBoxLayout(panel);
  auto* title = new QLabel(QStringLiteral("Retrieving streams"), panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  auto* wait = new QLabel(QStringLiteral("Please wait..."), panel);
  wait->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  layout->addWidget(wait);
  return panel;
}

}  // namespace

TMovie_Main::TMovie_Main() : QMainWindow(nullptr) {
  SetFetchesClosed(false);
  setObjectName(QStringLiteral("Movie_Main"));
  setWindowTitle(QStringLiteral("Flickvane"));
  resize(931, 554);
  setMinimumSize(305, 275);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("central"));
  setCentralWidget(central);
  mainLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, central);
  mainLayout_->setContentsMargins(0, 0, 0, 0);
  mainLayout_->setSpacing(0);

  BuildDisplayArea(central);
  JvxSplitter1 = new SplitterBar(central);
  JvxSplitter1->setObjectName(QStringLiteral("JvxSplitter1"));
  BuildListPanel(central);
  mainLayout_->addWidget(display_panel, 1);
  mainLayout_->addWidget(JvxSplitter1);
  mainLayout_->addWidget(Panel3);

  WebBrowser1->SetHoldsNewPages(true);
  WebBrowser1->SetPlaybackHeld(!Panel6->isHidden());
  BuildMenus();
  BuildTimers();
  CreateTrayIcon();
  ConnectHandlers();
  QApplication::instance()->installEventFilter(this);

  inifile.Load(DataPath(DataKind::Config, "Flickvane.xml"));
  CreateOwnComponents();
}

void TMovie_Main::BuildDisplayArea(QWidget* central) {
  display_panel = MakePanel(central, "display_panel", true);
  auto* grid = new QGridLayout(display_panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  WebBrowser1 = CreateBrowserControl(display_panel, "WebBrowser1", BrowserKind::Display);
  WebBrowser1->setProperty("tag", kUnskinnedTag);
  WebBrowser1->SetLocalFiles(PlayerPageLocalFiles());
  // Volume, subtitle size and positions the player reports go to its file.
  ConnectPlayerMemory(*WebBrowser1);
  grid->addWidget(WebBrowser1, 0, 0);

  // The cover lies over the browser in the same cell.
  Panel6 = MakePanel(display_panel, "Panel6", true);
  grid->addWidget(Panel6, 0, 0);
  Panel6->raise();
  auto* coverLayout = new QVBoxLayout(Panel6);
  coverLayout->setContentsMargins(0, 0, 0, 0);
  Image1 = MakeLabel(Panel6, "Image1", QStringLiteral("Flickvane"));
  Image1->setAlignment(Qt::AlignCenter);
  QFont logo = Image1->font();
  logo.setPointSize(36);
  logo.setBold(true);
  Image1->setFont(logo);
  Image1->setStyleSheet(QStringLiteral("color: #3a3a3a;"));
  coverLayout->addWidget(Image1);

  JvImage5 = new QToolButton(Panel6);
  JvImage5->setObjectName(QStringLiteral("JvImage5"));
  JvImage5->setText(QStringLiteral("f Like"));
  JvImage5->setToolTip(QStringLiteral("Like us on Facebook"));
  JvImage5->setAutoRaise(true);
  JvImage5->setStyleSheet(QStringLiteral("color: white; background: #3b5998; padding: 2px 6px;"));
  JvImage5->adjustSize();
  JvImage5->move(8, 10);
  JvImage5->setProperty("tag", kUnskinnedTag);

  Wait_Panel2 = MakePanel(Panel6, "Wait_Panel2", true);
  Wait_Panel2->setFrameShape(QFrame::Box);
  Wait_Panel2->setStyleSheet(
      QStringLiteral("QFrame#Wait_Panel2 { border: 1px solid #404040; } QLabel { color: white; }"));
  Wait_Panel2->resize(260, 100);
  auto* waitLayout = new QVBoxLayout(Wait_Panel2);
  JvLabel5 = MakeLabel(Wait_Panel2, "JvLabel5", QStringLiteral("Loading Video Stream"));
  QFont bold = JvLabel5->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  JvLabel5->setFont(bold);
  JvLabel5->setAlignment(Qt::AlignCenter);
  // A long title (German "TV-Sendungen werden gesucht") takes two lines.
  JvLabel5->setWordWrap(true);
  auto* pleaseWait = MakeLabel(Wait_Panel2, "JvLabel6", QStringLiteral("Please wait..."));
  pleaseWait->setAlignment(Qt::AlignCenter);
  JvLabel11 = MakeLabel(Wait_Panel2, "JvLabel11", QStringLiteral("Share with your friends"));
  JvLabel11->setAlignment(Qt::AlignCenter);
  waitLayout->addWidget(JvLabel5);
  waitLayout->addWidget(pleaseWait);
  waitLayout->addWidget(JvLabel11);
  BuildShareButtons();
  Wait_Panel2->hide();
  DisplayFailure = new FailureNotice(Panel6, "DisplayFailure", true);
  DisplayFailure->ClearWhenShown(Wait_Panel2);

  AdPanel = MakePanel(Panel6, "AdPanel", true);
  AdPanel->setProperty("tag", QVariant());
  AdPanel->resize(470, 62);
  auto* adLayout = new QVBoxLayout(AdPanel);
  adLayout->setContentsMargins(0, 0, 0, 0);
  AdBrowser = CreateBrowserControl(AdPanel, "AdBrowser", BrowserKind::Ad);
  adLayout->addWidget(AdBrowser);
  AdPanel->hide();

  // The ad strip along the bottom of the display area.
  Panel22 = MakePanel(display_panel, "Panel22", true);
  Panel22->setFixedHeight(73);
  grid->addWidget(Panel22, 1, 0);
  AdPanel_Movie = MakePanel(Panel22, "AdPanel_Movie", true);
  AdPanel_Movie->setProperty("tag", QVariant());
  AdPanel_Movie->setGeometry(0, 3, 470, 62);
  auto* stripLayout = new QVBoxLayout(AdPanel_Movie);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  AdBrowser_Movie = CreateBrowserControl(AdPanel_Movie, "AdBrowser_Movie", BrowserKind::Ad);
  stripLayout->addWidget(AdBrowser_Movie);
  Panel22->hide();

  dragSurfaces_ = {display_panel, Panel6, Image1, Panel22};
}

void TMovie_Main::BuildListPanel(QWidget* central) {
  Panel3 = MakePanel(central, "Panel3", false);
  Panel3->setFixedWidth(237);
  auto* layout = new QVBoxLayout(Panel3);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  PageControl1 = new QTabWidget(Panel3);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1, 1);

  BuildMoviesTab();
  BuildSeriesTab();
  BuildLiveChannelTab();
  BuildListButtons();
  layout->addWidget(Panel7);
  PageControl1->setCurrentIndex(0);
}

namespace {

// Header strip of a list tab: the title and, at its top right, the flat "X"
// button that hides the list panel.
QFrame* MakeTabHeader(QWidget* tab, const char* name, const char* labelName, const QString& title,
                      const char* buttonName, QLabel** label, QToolButton** button) {
  auto* header = new QFrame(tab);
  header->setObjectName(QString::fromLatin1(name));
  header->setFrameShape(QFrame::StyledPanel);
  header->setFixedHeight(24);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 2, 3, 2);
  *label = MakeLabel(header, labelName, title);
  QFont bold = (*label)->font();
  bold.setBold(true);
  (*label)->setFont(bold);
  *button = new QToolButton(header);
  (*button)->setObjectName(QString::fromLatin1(buttonName));
  (*button)->setText(QStringLiteral("X"));
  (*button)->setToolTip(QStringLiteral("Hide Channels List"));
  (*button)->setAutoRaise(true);
  (*button)->setFixedSize(16, 16);
  row->addWidget(*label, 1);
  row->addWidget(*button, 0, Qt::AlignTop);
  return header;
}

}  // namespace

void TMovie_Main::BuildMoviesTab() {
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  PageControl1->addTab(TabSheet1, QStringLiteral(" Movies "));
  auto* layout = new QVBoxLayout(TabSheet1);
  layout->setContentsMargins(4, 4, 4, 4);

  QLabel* title = nullptr;
  Panel1 = MakeTabHeader(TabSheet1, "Panel1", "movies_title", QStringLiteral("Movies"), "SpeedButton1",
                         &title, &SpeedButton1);
  layout->addWidget(Panel1);
  dragSurfaces_.push_back(Panel1);
  ComboBox1 =
      MakeCombo(TabSheet1, "ComboBox1",
                {QStringLiteral("Source 1 - High Quality "), QStringLiteral("Source 2 - HD Quality"),
                 QStringLiteral("Source 3 - Good Quality"), QStringLiteral("Source 4 - High Quality"),
                 QStringLiteral("Source 5 - Good Quality"), QStringLiteral("Source 6 - Good Quality")});
  layout->addWidget(ComboBox1);
  movies_sortcombobox =
      MakeCombo(TabSheet1, "movies_sortcombobox", {QStringLiteral("Name"), QStringLiteral("Latest Added")});
  layout->addWidget(movies_sortcombobox);
  MovieListFailure = new FailureNotice(TabSheet1, "MovieListFailure", false);
  layout->addWidget(MovieListFailure);
  chlist = new QListWidget(TabSheet1);
  chlist->setObjectName(QStringLiteral("chlist"));
  layout->addWidget(chlist, 1);

  Wait_Panel = MakeListWaitPanel(TabSheet1, "Wait_Panel");
  Wait_Panel->hide();
}

void TMovie_Main::BuildSeriesTab() {
  TabSheet4 = new QWidget;
  TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
  PageControl1->addTab(TabSheet4, QStringLiteral(" TV Series "));
  auto* layout = new QVBoxLayout(TabSheet4);
  layout->setContentsMargins(4, 4, 4, 4);

  Panel24 = MakeTabHeader(TabSheet4, "Panel24", "Label16", QStringLiteral("TV Series and Shows"),
                          "SpeedButton11", &Label16, &SpeedButton11);
  layout->addWidget(Panel24);

  RadioButton3 = new QRadioButton(QStringLiteral(" Watch Top TV Series"), TabSheet4);
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton3->setChecked(true);
  layout->addWidget(RadioButton3);
  SpeedButton10 = MakeButton(TabSheet4, "SpeedButton10", QStringLiteral("Show Major TV Series List"));
  SpeedButton10->setToolTip(QStringLiteral("Show latest seasons and episodes for the major TV Series"));
  layout->addWidget(SpeedButton10);
  auto* topRow = new QHBoxLayout;
  Label21 = MakeLabel(TabSheet4, "Label21", QStringLiteral("Source:"));
  toptvseries_combo = MakeCombo(TabSheet4, "toptvseries_combo", {QStringLiteral("No mirrors")});
  toptvseries_combo->setMaxVisibleItems(25);
  toptvseries_combo->setToolTip(
      QStringLiteral("If the TV Show doen't load or is buffering, try to use different mirror."));
  toptvseries_combo->setEnabled(false);
  topRow->addWidget(Label21);
  topRow->addWidget(toptvseries_combo, 1);
  layout->addLayout(topRow);

  layout->addSpacing(10);
  RadioButton5 = new QRadioButton(QStringLiteral(" Watch TV Shows"), TabSheet4);
  RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
  layout->addWidget(RadioButton5);
  SpeedButton12 = MakeButton(TabSheet4, "SpeedButton12", QStringLiteral("Show TV Shows List"));
  SpeedButton12->setToolTip(QStringLiteral("Show latest seasons and episodes for the major TV Shows"));
  SpeedButton12->setEnabled(false);
  layout->addWidget(SpeedButton12);
  auto* searchRow = new QHBoxLayout;
  search_box = new QLineEdit(TabSheet4);
  search_box->setObjectName(QStringLiteral("search_box"));
  search_box->setEnabled(false);
  SpeedButton13 = MakeButton(TabSheet4, "SpeedButton13", QStringLiteral("Search"));
  SpeedButton13->setEnabled(false);
  // The box may take the rest of the row, never a piece of the caption.
  SpeedButton13->setMinimumWidth(SpeedButton13->fontMetrics().horizontalAdvance(SpeedButton13->text()) + 16);
  searchRow->addWidget(search_box, 1);
  searchRow->addWidget(SpeedButton13);
  layout->addLayout(searchRow);
  auto* showRow = new QHBoxLayout;
  Label17 = MakeLabel(TabSheet4, "Label17", QStringLiteral("Source:"));
  Label17->setEnabled(false);
  mirrors_eu_combo = MakeCombo(TabSheet4, "mirrors_eu_combo", {QStringLiteral("No mirrors")});
  mirrors_eu_combo->setMaxVisibleItems(25);
  mirrors_eu_combo->setEnabled(false);
  showRow->addWidget(Label17);
  showRow->addWidget(mirrors_eu_combo, 1);
  layout->addLayout(showRow);
  SeriesFailure = new FailureNotice(TabSheet4, "SeriesFailure", false);
  layout->addWidget(SeriesFailure);
  layout->addStretch(1);

  // The resolvers' script runner: a browser that is never shown.
  Panel25 = MakePanel(TabSheet4, "Panel25", false);
  Panel25->hide();
  auto* runnerLayout = new QVBoxLayout(Panel25);
  eval_browser = CreateBrowserControl(Panel25, "eval_browser", BrowserKind::Eval);
  runnerLayout->addWidget(eval_browser);

  // Controls of an older design of the tab; kept hidden, without behaviour.
  for (const auto& [name, text] :
       {std::pair{"Label18", "Season:"}, {"Label19", "Episode:"}, {"Label20", "Source:"}})
    MakeLabel(TabSheet4, name, QString::fromLatin1(text))->hide();
  for (const char* name : {"ComboBox8", "ComboBox9", "tvseries_mirrors_combo"})
    MakeCombo(TabSheet4, name, {})->hide();
  auto* oldList = new QListWidget(TabSheet4);
  oldList->setObjectName(QStringLiteral("chlist_tvseries"));
  oldList->hide();
  MakeButton(TabSheet4, "Button7", QStringLiteral("Load TV Show"))->hide();
  MakeButton(TabSheet4, "Button9", QString())->hide();
  auto* oldRadio = new QRadioButton(QStringLiteral(" Watch TV Shows"), TabSheet4);
  oldRadio->setObjectName(QStringLiteral("RadioButton4"));
  oldRadio->setAutoExclusive(false);
  oldRadio->hide();
  auto* oldEdit = new QLineEdit(TabSheet4);
  oldEdit->setObjectName(QStringLiteral("Edit1"));
  oldEdit->hide();
}

void TMovie_Main::BuildLiveChannelTab() {
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Veetle Channels"));
  auto* layout = new QVBoxLayout(TabSheet2);
  layout->setContentsMargins(4, 4, 4, 4);
  QLabel* title = nullptr;
  Panel11 = MakeTabHeader(TabSheet2, "Panel11", "veetle_title", QStringLiteral("Veetle Channels"),
                          "SpeedButton5", &title, &SpeedButton5);
  layout->addWidget(Panel11);
  chlist_veetle = new QListWidget(TabSheet2);
  chlist_veetle->setObjectName(QStringLiteral("chlist_veetle"));
  layout->addWidget(chlist_veetle, 1);
  Wait_Panel3 = MakeListWaitPanel(TabSheet2, "Wait_Panel3");
}

void TMovie_Main::BuildListButtons() {
  Panel7 = MakePanel(Panel3, "Panel7", false);
  Panel7->setFixedHeight(133);
  Button8 = MakeButton(Panel7, "Button8", QStringLiteral("Load subtitle"));
  Stop = MakeButton(Panel7, "Stop", QStringLiteral("Stop"));
  settings_button = MakeButton(Panel7, "settings_button", QStringLiteral("Settings"));
  Button6 = MakeButton(Panel7, "Button6", QStringLiteral("Troubleshooting"));
  // Wide enough for "Troubleshooting" in the skins' button font.
  Button8->setGeometry(10, 15, 105, 25);
  Stop->setGeometry(122, 15, 105, 25);
  settings_button->setGeometry(10, 55, 105, 25);
  Button6->setGeometry(122, 55, 105, 25);

  // The disclaimer fills the space under the buttons.
  auto* layout = new QVBoxLayout(Panel7);
  layout->setContentsMargins(4, 83, 4, 2);
  Label22 =
      MakeLabel(Panel7, "Label22",
                QStringLiteral("Disclaimer: These streams are available on 3rd party sites. We do not own, "
                               "host or broadcast any of these streams."));
  Label22->setWordWrap(true);
  QFont small = Label22->font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  Label22->setFont(small);
  Label22->setAlignment(Qt::AlignCenter);
  layout->addWidget(Label22);
  dragSurfaces_.push_back(Panel7);
  KeepListRowsVisible(Panel3, Panel7, Label22);
}

}  // namespace flickvane
