// The " TV Series " tab: the two groups, the list buttons and the search.
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/fetch_failure.h"
#include "net/http_session.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/browser_scripts.h"
#include "platform/qt/road_waits.h"
#include "series/series_list_events.h"
#include "series/series_lists.h"

namespace flickvane {
namespace {

void SetGroupsEnabled(MainWindow& w, bool topSeries) {
  for (QWidget* control : {static_cast<QWidget*>(w.topSeriesListButton), static_cast<QWidget*>(w.topSeriesMirrorCombo),
                           static_cast<QWidget*>(w.topSeriesSourceLabel)})
    control->setEnabled(topSeries);
  for (QWidget* control : {static_cast<QWidget*>(w.tvShowsListButton), static_cast<QWidget*>(w.showSearchButton),
                           static_cast<QWidget*>(w.showSearchBox), static_cast<QWidget*>(w.showMirrorCombo),
                           static_cast<QWidget*>(w.showSourceLabel)})
    control->setEnabled(!topSeries);
}

void ShowWaitPanelInFront(MainWindow& w) {
  w.waitPanel->show();
  w.waitPanel->raise();
}

void ResetMirrorCombo(QComboBox* combo) {
  combo->clear();
  combo->addItem(QString::fromLatin1(kNoMirrors));
  combo->setCurrentIndex(0);
}

void OpenSeriesList(MainWindow& w, SeriesList list);

// A listing page on its way into the display: the engine would wait for it
// far longer than anyone watches "Please wait...", and shows an error answer
// black on black. Past its deadline, or when it ends in an error, the page is
// given up and the cover says so, with "Try again".
class ListingWatch : public QObject {
 public:
  explicit ListingWatch(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName(QStringLiteral("ListingWatch"));
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { GiveUp(FetchFailure::NoAnswer); });
  }

  static ListingWatch& Of(MainWindow& w) {
    auto* watch = w.findChild<ListingWatch*>(QStringLiteral("ListingWatch"), Qt::FindDirectChildrenOnly);
    return watch ? *watch : *new ListingWatch(w);
  }

  void Start(CancelToken load, SeriesList list, const std::string& address) {
    load_ = load;
    ++started_;
    list_ = list;
    host_ = HostOf(address);
    deadline_.start(static_cast<int>(DefaultFetchLimits().pageDeadlineMs));
  }

  // A page of the display has loaded (or failed to).
  void PageLoaded(const std::string& address) {
    if (!deadline_.isActive()) return;
    if (load_.Cancelled()) {
      deadline_.stop();
      return;
    }
    // The blank page before the listing, and frames from elsewhere, are not it.
    if (HostOf(address) != host_) return;
    const BrowserControl::LoadOutcome& outcome = w_.displayBrowser->LastLoad();
    if (outcome.address != address) return;
    const FetchFailure failure = FailureOfPageLoad(outcome.failed, outcome.httpStatus, outcome.networkError);
    if (failure != FetchFailure::None) {
      GiveUp(failure);
      return;
    }
    // Loaded is not yet a listing: an empty answer or random bytes load
    // fine. The page says what it holds; until it has, the deadline stands.
    const unsigned started = started_;
    w_.displayBrowser->RunScriptLater(scripts::PageSummary(), [this, started](const std::string& summary) {
      if (started != started_ || !deadline_.isActive()) return;
      deadline_.stop();
      const FetchFailure contents = JudgeListingPage(summary);
      if (contents != FetchFailure::None) GiveUp(contents);
    });
  }

 private:
  static std::string HostOf(const std::string& address) {
    const size_t start = address.find("://");
    if (start == std::string::npos) return {};
    const size_t end = address.find_first_of("/?#", start + 3);
    return address.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
  }

  void GiveUp(FetchFailure failure) {
    deadline_.stop();
    if (load_.Cancelled()) return;
    // The engine's navigation ends too, with whatever connection it holds.
    w_.BeginDisplayLoad();
    w_.nowPlaying.PlaybackStopped = true;  // the cover stays until a new load
    w_.displayBrowser->Navigate("about:blank");
    w_.waitPanel->hide();
    w_.coverAdPanel->hide();  // the loading ad belongs to the wait
    w_.logoLabel->show();
    w_.coverPanel->show();
    // Nothing is being watched: the caption says so, as after Stop.
    w_.setWindowTitle(QStringLiteral("Flickvane"));
    const SeriesList list = list_;
    MainWindow* w = &w_;
    w_.displayFailure->Show(FailureMessage(kListingFailed, failure, kListingAdvice, Translate),
                            [w, list] { OpenSeriesList(*w, list); });
  }

  MainWindow& w_;
  QTimer deadline_;
  CancelToken load_;
  unsigned started_ = 0;  // which listing a page summary answers
  SeriesList list_ = SeriesList::MajorSeries;
  std::string host_;
};

QCoro::Task<> OpenSeriesListRoad(MainWindow& w, SeriesList list, std::string searchText, CancelToken load) {
  w.displayFailure->Clear();
  w.seriesFailure->Clear();
  w.waitTitleLabel->setText(QString::fromStdString(Translate(SeriesListWaitText(list))));
  try {
    w.displayBrowser->SetSilent(true);
  } catch (...) {
  }
  w.logoLabel->hide();
  w.nowPlaying.PlaybackStopped = false;
  w.adStripPanel->hide();
  ShowWaitPanelInFront(w);
  w.displayBrowser->Navigate("about:blank");
  // A newer action during the wait owns the display now.
  const bool wanted = co_await Sleep(kBlankPageWaitMs, load);
  if (!wanted) co_return;
  w.uncoverTimer->stop();
  ShowWaitPanelInFront(w);
  w.state.SeriesPagesOpened = true;
  if (list != SeriesList::Search) {
    ResetMirrorCombo(w.topSeriesMirrorCombo);
    ResetMirrorCombo(w.showMirrorCombo);
  }
  const SiteConfig& sites = Sites();
  const std::string address = SeriesListAddress(list, sites.TopSeriesURL, sites.SeriesIndexURL, searchText);
  ListingWatch::Of(w).Start(load, list, address);
  w.displayBrowser->Navigate(address);
  if (list != SeriesList::Search) {
    const std::string watching = Translate("Watching");
    w.setWindowTitle(QString::fromStdString(SeriesListCaption(list, watching)));
    w.nowPlaying.ShareText = SeriesListShareText(list, watching, sites.ProductHomePage);
  }
  w.RestartAdStrip();
}

// The three list operations share one road; the differences are by list.
void OpenSeriesList(MainWindow& w, SeriesList list) {
  std::string searchText;
  if (list == SeriesList::Search) {
    searchText = TrimSearchText(w.showSearchBox->text().toStdString());
    w.showSearchBox->setText(QString::fromStdString(searchText));
    if (searchText.empty()) return;
  }
  StartRoad(OpenSeriesListRoad(w, list, searchText, w.BeginDisplayLoad()));
}

// Enter in the search box searches; the key goes no further, so it neither
// beeps nor reaches a default button.
class SearchBoxKeys : public QObject {
 public:
  explicit SearchBoxKeys(MainWindow& window) : QObject(&window), w_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    char c = 13;
    w_.SearchBoxKeyPressed(c);
    return c == 0;
  }

 private:
  MainWindow& w_;
};

}  // namespace

void NoteDisplayPageLoaded(MainWindow& w, const std::string& address) {
  ListingWatch::Of(w).PageLoaded(address);
}

void MainWindow::TopSeriesRadioClicked() { SetGroupsEnabled(*this, true); }

void MainWindow::TvShowsRadioClicked() { SetGroupsEnabled(*this, false); }

void MainWindow::TopSeriesListClicked() { OpenSeriesList(*this, SeriesList::MajorSeries); }

void MainWindow::TvShowsListClicked() { OpenSeriesList(*this, SeriesList::LatestShows); }

void MainWindow::ShowSearchClicked() { OpenSeriesList(*this, SeriesList::Search); }

void MainWindow::SearchBoxKeyPressed(char& key) {
  if (key != 13) return;
  key = 0;
  ShowSearchClicked();
}

void MainWindow::ConnectSeriesHandlers() {
  connect(topSeriesRadio, &QRadioButton::clicked, this, &MainWindow::TopSeriesRadioClicked);
  connect(tvShowsRadio, &QRadioButton::clicked, this, &MainWindow::TvShowsRadioClicked);
  connect(topSeriesListButton, &QPushButton::clicked, this, &MainWindow::TopSeriesListClicked);
  connect(tvShowsListButton, &QPushButton::clicked, this, &MainWindow::TvShowsListClicked);
  connect(showSearchButton, &QPushButton::clicked, this, &MainWindow::ShowSearchClicked);
  showSearchBox->installEventFilter(new SearchBoxKeys(*this));
  // Only a choice of the user starts a mirror this way; the builders call
  // the change handlers themselves.
  connect(topSeriesMirrorCombo, &QComboBox::activated, this, &MainWindow::TopSeriesMirrorChanged);
  connect(showMirrorCombo, &QComboBox::activated, this, &MainWindow::ShowMirrorChanged);
}

}  // namespace flickvane
