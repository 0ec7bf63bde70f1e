// Builds the list panel of the main window: its tabs, lists and buttons.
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
#include "app/ui/history_tab.h"
#include "app/ui/list_panel_fit.h"
#include "app/ui/main_window.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "app/ui/splitter_bar.h"
#include "platform/data_folders.h"
#include "net/http_session.h"
#include "app/ui/control_factory.h"

namespace flickvane {

using namespace controls;

// Builds a fixed-width column: the tab widget over the buttons panel. Each Build…Tab call appends
// its page to listTabs, which must exist first, so the call order sets the page order. The
// WindowHistoryTab is made from the window between the series and live-channel builds.
void MainWindow::BuildListPanel(QWidget* central) {
  listPanel = MakePanel(central, "Panel3", false);
  // 237 px matches the hand-placed buttons of BuildListButtons. A left column at x 10 and a right
  // one at x 122, each 105 wide, ends at 227 and leaves the same 10 px margin on the right.
  listPanel->setFixedWidth(237);
  auto* layout = new QVBoxLayout(listPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  listTabs = new QTabWidget(listPanel);
  listTabs->setObjectName(QStringLiteral("PageControl1"));
  // Stretch 1 gives the tabs all the height that the buttons panel, fixed at 133 px, leaves over.
  layout->addWidget(listTabs, 1);

  BuildMoviesTab();
  BuildSeriesTab();
  historyTab = std::make_unique<WindowHistoryTab>(*this);
  BuildLiveChannelTab();
  BuildListButtons();
  // Added after the tabs, so the buttons sit at the bottom; listButtonsPanel is only set by
  // BuildListButtons on the line before.
  layout->addWidget(listButtonsPanel);
  listTabs->setCurrentIndex(0);
}

namespace {

// Header strip of a list tab: the title and, at its top right, the flat "X"
// button that hides the list panel.
QFrame* MakeTabHeader(QWidget* tab, const char* name, const char* labelName, const QString& title,
                      const char* buttonName, QLabel** label, QToolButton** button) {
  auto* header = new QFrame(tab);
  header->setObjectName(QString::fromLatin1(name));
  header->setFrameShape(QFrame::StyledPanel);
  // 24 px less the 2 px top and bottom margins leaves a 20 px row, room for the 16 px button.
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
  // Stretch 1 on the label pushes the button to the right end; AlignTop pins the 16 px button to
  // the top of the 20 px row instead of centring it.
  row->addWidget(*label, 1);
  row->addWidget(*button, 0, Qt::AlignTop);
  return header;
}

}  // namespace

void MainWindow::BuildMoviesTab() {
  // Made without a parent; addTab below reparents it to listTabs.
  moviesTab = new QWidget;
  moviesTab->setObjectName(QStringLiteral("TabSheet1"));
  listTabs->addTab(moviesTab, QStringLiteral(" Movies "));
  auto* layout = new QVBoxLayout(moviesTab);
  layout->setContentsMargins(4, 4, 4, 4);

  QLabel* title = nullptr;
  moviesHeader = MakeTabHeader(moviesTab, "Panel1", "movies_title", QStringLiteral("Movies"), "SpeedButton1",
                         &title, &moviesHideListButton);
  layout->addWidget(moviesHeader);
  dragSurfaces_.push_back(moviesHeader);
  movieSourceCombo =
      MakeCombo(moviesTab, "ComboBox1",
                {QStringLiteral("Source 1 - High Quality "), QStringLiteral("Source 2 - HD Quality"),
                 QStringLiteral("Source 3 - Good Quality"), QStringLiteral("Source 4 - High Quality"),
                 QStringLiteral("Source 5 - Good Quality"), QStringLiteral("Source 6 - Good Quality")});
  layout->addWidget(movieSourceCombo);
  movieSortCombo =
      MakeCombo(moviesTab, "movies_sortcombobox", {QStringLiteral("Name"), QStringLiteral("Latest Added")});
  layout->addWidget(movieSortCombo);
  movieListFailure = new FailureNotice(moviesTab, "MovieListFailure", false);
  layout->addWidget(movieListFailure);
  movieList = new QListWidget(moviesTab);
  movieList->setObjectName(QStringLiteral("chlist"));
  // The list takes the stretch, so the tab's spare height goes to it and not to the combos or the
  // notice.
  layout->addWidget(movieList, 1);

  // The wait panel is made on the tab but not added to its column here, and it starts hidden.
  movieListWaitPanel = MakeListWaitPanel(moviesTab, "Wait_Panel");
  movieListWaitPanel->hide();
}

// Builds two groups, each led by a radio button: top series, checked and active, and TV shows,
// whose controls start disabled. The source rows go into fields for the next-episode button. The
// script-runner browser and the older hidden controls are children of the tab outside its column.
void MainWindow::BuildSeriesTab() {
  seriesTab = new QWidget;
  seriesTab->setObjectName(QStringLiteral("TabSheet4"));
  listTabs->addTab(seriesTab, QStringLiteral(" TV Series "));
  auto* layout = new QVBoxLayout(seriesTab);
  layout->setContentsMargins(4, 4, 4, 4);

  seriesHeader = MakeTabHeader(seriesTab, "Panel24", "Label16", QStringLiteral("TV Series and Shows"),
                          "SpeedButton11", &seriesTitleLabel, &seriesHideListButton);
  layout->addWidget(seriesHeader);

  topSeriesRadio = new QRadioButton(QStringLiteral(" Watch Top TV Series"), seriesTab);
  topSeriesRadio->setObjectName(QStringLiteral("RadioButton3"));
  // Both radios share seriesTab as parent, so Qt's auto-exclusive rule lets only one be checked;
  // top series starts as the checked one.
  topSeriesRadio->setChecked(true);
  layout->addWidget(topSeriesRadio);
  topSeriesListButton = MakeButton(seriesTab, "SpeedButton10", QStringLiteral("Show Major TV Series List"));
  topSeriesListButton->setToolTip(QStringLiteral("Show latest seasons and episodes for the major TV Series"));
  layout->addWidget(topSeriesListButton);
  auto* topRow = new QHBoxLayout;
  topSeriesSourceLabel = MakeLabel(seriesTab, "Label21", QStringLiteral("Source:"));
  topSeriesMirrorCombo = MakeCombo(seriesTab, "toptvseries_combo", {QStringLiteral("No mirrors")});
  topSeriesMirrorCombo->setMaxVisibleItems(25);
  topSeriesMirrorCombo->setToolTip(
      QStringLiteral("If the TV Show doen't load or is buffering, try to use different mirror."));
  topSeriesMirrorCombo->setEnabled(false);
  topRow->addWidget(topSeriesSourceLabel);
  topRow->addWidget(topSeriesMirrorCombo, 1);
  layout->addLayout(topRow);
  // Kept for PlaceUnder, which inserts the next-episode button at indexOf(row) + 1. Before this
  // row is added, indexOf would give -1 and the button would go to index 0, above the header, so
  // BuildNextEpisodeButton must come after the addLayout above.
  topSeriesSourceRow = topRow;

  layout->addSpacing(10);
  tvShowsRadio = new QRadioButton(QStringLiteral(" Watch TV Shows"), seriesTab);
  tvShowsRadio->setObjectName(QStringLiteral("RadioButton5"));
  layout->addWidget(tvShowsRadio);
  tvShowsListButton = MakeButton(seriesTab, "SpeedButton12", QStringLiteral("Show TV Shows List"));
  tvShowsListButton->setToolTip(QStringLiteral("Show latest seasons and episodes for the major TV Shows"));
  // The whole TV-shows group starts disabled: button, search box, search button, label and
  // mirrors.
  tvShowsListButton->setEnabled(false);
  layout->addWidget(tvShowsListButton);
  auto* searchRow = new QHBoxLayout;
  showSearchBox = new QLineEdit(seriesTab);
  showSearchBox->setObjectName(QStringLiteral("search_box"));
  showSearchBox->setEnabled(false);
  showSearchButton = MakeButton(seriesTab, "SpeedButton13", QStringLiteral("Search"));
  showSearchButton->setEnabled(false);
  // The box may take the rest of the row, never a piece of the caption.
  showSearchButton->setMinimumWidth(showSearchButton->fontMetrics().horizontalAdvance(showSearchButton->text()) + 16);
  searchRow->addWidget(showSearchBox, 1);
  searchRow->addWidget(showSearchButton);
  layout->addLayout(searchRow);
  auto* showRow = new QHBoxLayout;
  showSourceLabel = MakeLabel(seriesTab, "Label17", QStringLiteral("Source:"));
  showSourceLabel->setEnabled(false);
  showMirrorCombo = MakeCombo(seriesTab, "mirrors_eu_combo", {QStringLiteral("No mirrors")});
  showMirrorCombo->setMaxVisibleItems(25);
  showMirrorCombo->setEnabled(false);
  showRow->addWidget(showSourceLabel);
  showRow->addWidget(showMirrorCombo, 1);
  layout->addLayout(showRow);
  // OfferNextEpisode moves the button under this row when the playing episode belongs to the shows
  // group.
  showSourceRow = showRow;
  BuildNextEpisodeButton();
  seriesFailure = new FailureNotice(seriesTab, "SeriesFailure", false);
  layout->addWidget(seriesFailure);
  layout->addStretch(1);

  // The resolvers' script runner: a browser that is never shown.
  scriptRunnerPanel = MakePanel(seriesTab, "Panel25", false);
  scriptRunnerPanel->hide();
  auto* runnerLayout = new QVBoxLayout(scriptRunnerPanel);
  // This browser is in no layout of the tab. CreateRoads passes it to MirrorRoad, so this tab must
  // be built before CreateRoads runs.
  scriptRunnerBrowser = CreateBrowserControl(scriptRunnerPanel, "eval_browser", BrowserKind::Eval);
  runnerLayout->addWidget(scriptRunnerBrowser);

  // Controls of an older design of the tab; kept hidden, without behaviour.
  for (const auto& [name, text] :
       {std::pair{"Label18", "Season:"}, {"Label19", "Episode:"}, {"Label20", "Source:"}})
    MakeLabel(seriesTab, name, QString::fromLatin1(text))->hide();
  for (const char* name : {"ComboBox8", "ComboBox9", "tvseries_mirrors_combo"})
    MakeCombo(seriesTab, name, {})->hide();
  auto* oldList = new QListWidget(seriesTab);
  oldList->setObjectName(QStringLiteral("chlist_tvseries"));
  oldList->hide();
  MakeButton(seriesTab, "Button7", QStringLiteral("Load TV Show"))->hide();
  MakeButton(seriesTab, "Button9", QString())->hide();
  auto* oldRadio = new QRadioButton(QStringLiteral(" Watch TV Shows"), seriesTab);
  oldRadio->setObjectName(QStringLiteral("RadioButton4"));
  // Auto-exclusive off keeps this hidden radio out of the exclusive set of seriesTab's two visible
  // radios; with it on, checking it would uncheck them.
  oldRadio->setAutoExclusive(false);
  oldRadio->hide();
  auto* oldEdit = new QLineEdit(seriesTab);
  oldEdit->setObjectName(QStringLiteral("Edit1"));
  oldEdit->hide();
}

void MainWindow::BuildLiveChannelTab() {
  liveChannelTab = new QWidget;
  liveChannelTab->setObjectName(QStringLiteral("TabSheet2"));
  listTabs->addTab(liveChannelTab, QStringLiteral("Veetle Channels"));
  auto* layout = new QVBoxLayout(liveChannelTab);
  layout->setContentsMargins(4, 4, 4, 4);
  QLabel* title = nullptr;
  liveChannelHeader = MakeTabHeader(liveChannelTab, "Panel11", "veetle_title", QStringLiteral("Veetle Channels"),
                          "SpeedButton5", &title, &liveChannelHideListButton);
  layout->addWidget(liveChannelHeader);
  liveChannelList = new QListWidget(liveChannelTab);
  liveChannelList->setObjectName(QStringLiteral("chlist_veetle"));
  layout->addWidget(liveChannelList, 1);
  liveChannelWaitPanel = MakeListWaitPanel(liveChannelTab, "Wait_Panel3");
}

void MainWindow::BuildListButtons() {
  listButtonsPanel = MakePanel(listPanel, "Panel7", false);
  listButtonsPanel->setFixedHeight(133);
  loadSubtitleButton = MakeButton(listButtonsPanel, "Button8", QStringLiteral("Load subtitle"));
  stopButton = MakeButton(listButtonsPanel, "Stop", QStringLiteral("Stop"));
  settingsButton = MakeButton(listButtonsPanel, "settings_button", QStringLiteral("Settings"));
  troubleshootingButton = MakeButton(listButtonsPanel, "Button6", QStringLiteral("Troubleshooting"));
  // Wide enough for "Troubleshooting" in the skins' button font.
  loadSubtitleButton->setGeometry(10, 15, 105, 25);
  // Absolute places outside any layout: columns at x 10 and 122, each 105 wide with a 7 px gap;
  // rows at y 15 and 55, each 25 high, so the lower row ends at y 80.
  stopButton->setGeometry(122, 15, 105, 25);
  settingsButton->setGeometry(10, 55, 105, 25);
  troubleshootingButton->setGeometry(122, 55, 105, 25);

  // The disclaimer fills the space under the buttons.
  auto* layout = new QVBoxLayout(listButtonsPanel);
  // The top margin of 83 starts the layout 3 px under the buttons' bottom edge at 80, so the
  // disclaimer never covers them; the layout does not place the buttons themselves.
  layout->setContentsMargins(4, 83, 4, 2);
  disclaimerLabel =
      MakeLabel(listButtonsPanel, "Label22",
                QStringLiteral("Disclaimer: These streams are available on 3rd party sites. We do not own, "
                               "host or broadcast any of these streams."));
  disclaimerLabel->setWordWrap(true);
  QFont small = disclaimerLabel->font();
  // Scaled to four fifths of the label's size, e.g. 10 pt becomes 8 pt.
  small.setPointSizeF(small.pointSizeF() * 0.8);
  disclaimerLabel->setFont(small);
  disclaimerLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(disclaimerLabel);
  dragSurfaces_.push_back(listButtonsPanel);
  KeepListRowsVisible(listPanel, listButtonsPanel, disclaimerLabel);
}

}  // namespace flickvane
