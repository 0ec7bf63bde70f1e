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

void SetGroupsEnabled(TMovie_Main& w, bool topSeries) {
  for (QWidget* control : {static_cast<QWidget*>(w.SpeedButton10), static_cast<QWidget*>(w.toptvseries_combo),
                           static_cast<QWidget*>(w.Label21)})
    control->setEnabled(topSeries);
  for (QWidget* control : {static_cast<QWidget*>(w.SpeedButton12), static_cast<QWidget*>(w.SpeedButton13),
                           static_cast<QWidget*>(w.search_box), static_cast<QWidget*>(w.mirrors_eu_combo),
                           static_cast<QWidget*>(w.Label17)})
    control->setEnabled(!topSeries);
}

void ShowWaitPanelInFront(TMovie_Main& w) {
  w.Wait_Panel2->show();
  w.Wait_Panel2->raise();
}

void ResetMirrorCombo(QComboBox* combo) {
  combo->clear();
  combo->addItem(QString::fromLatin1(kNoMirrors));
  combo->setCurrentIndex(0);
}

void OpenSeriesList(TMovie_Main& w, SeriesList list);

// A listing page on its way into the display: the engine would wait for it
// far longer than anyone watches "Please wait...", and shows an error answer
// black on black. Past its deadline, or when it ends in an error, the page is
// given up and the cover says so, with "Try again".
class ListingWatch : public QObject {
 public:
  explicit ListingWatch(TMovie_Main& window) : QObject(&window), w_(window) {
    setObjectName(QStringLiteral("ListingWatch"));
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { GiveUp(FetchFailure::NoAnswer); });
  }

  static ListingWatch& Of(TMovie_Main& w) {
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
    const BrowserControl::LoadOutcome& outcome = w_.WebBrowser1->LastLoad();
    if (outcome.address != address) return;
    const FetchFailure failure = FailureOfPageLoad(outcome.failed, outcome.httpStatus, outcome.networkError);
    if (failure != FetchFailure::None) {
      GiveUp(failure);
      return;
    }
    // Loaded is not yet a listing: an empty answer or random bytes load
    // fine. The page says what it holds; until it has, the deadline stands.
    const unsigned started = started_;
    w_.WebBrowser1->RunScriptLater(scripts::PageSummary(), [this, started](const std::string& summary) {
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
    w_.state.PlaybackStopped = true;  // the cover stays until a new load
    w_.WebBrowser1->Navigate("about:blank");
    w_.Wait_Panel2->hide();
    w_.AdPanel->hide();  // the loading ad belongs to the wait
    w_.Image1->show();
    w_.Panel6->show();
    // Nothing is being watched: the caption says so, as after Stop.
    w_.setWindowTitle(QStringLiteral("Flickvane"));
    const SeriesList list = list_;
    TMovie_Main* w = &w_;
    w_.DisplayFailure->Show(FailureMessage(kListingFailed, failure, kListingAdvice, Translate),
                            [w, list] { OpenSeriesList(*w, list); });
  }

  TMovie_Main& w_;
  QTimer deadline_;
  CancelToken load_;
  unsigned started_ = 0;  // which listing a page summary answers
  SeriesList list_ = SeriesList::MajorSeries;
  std::string host_;
};

QCoro::Task<> OpenSeriesListRoad(TMovie_Main& w, SeriesList list, std::string searchText, CancelToken load) {
  w.DisplayFailure->Clear();
  w.SeriesFailure->Clear();
  w.JvLabel5->setText(QString::fromStdString(Translate(SeriesListWaitText(list))));
  try {
    w.WebBrowser1->SetSilent(true);
  } catch (...) {
  }
  w.Image1->hide();
  w.state.PlaybackStopped = false;
  w.Panel22->hide();
  ShowWaitPanelInFront(w);
  w.WebBrowser1->Navigate("about:blank");
  // A newer action during the wait owns the display now.
  const bool wanted = co_await Sleep(kBlankPageWaitMs, load);
  if (!wanted) co_return;
  w.load_panel->stop();
  ShowWaitPanelInFront(w);
  w.state.SeriesPagesOpened = true;
  if (list != SeriesList::Search) {
    ResetMirrorCombo(w.toptvseries_combo);
    ResetMirrorCombo(w.mirrors_eu_combo);
  }
  const SiteConfig& sites = Sites();
  const std::string address = SeriesListAddress(list, sites.TopSeriesURL, sites.SeriesIndexURL, searchText);
  ListingWatch::Of(w).Start(load, list, address);
  w.WebBrowser1->Navigate(address);
  if (list != SeriesList::Search) {
    const std::string watching = Translate("Watching");
    w.setWindowTitle(QString::fromStdString(SeriesListCaption(list, watching)));
    w.state.ShareText = SeriesListShareText(list, watching, sites.ProductHomePage);
  }
  w.RestartAdStrip();
}

// The three list operations share one road; the differences are by list.
void OpenSeriesList(TMovie_Main& w, SeriesList list) {
  std::string searchText;
  if (list == SeriesList::Search) {
    searchText = TrimSearchText(w.search_box->text().toStdString());
    w.search_box->setText(QString::fromStdString(searchText));
    if (searchText.empty()) return;
  }
  StartRoad(OpenSeriesListRoad(w, list, searchText, w.BeginDisplayLoad()));
}

// Enter in the search box searches; the key goes no further, so it neither
// beeps nor reaches a default button.
class SearchBoxKeys : public QObject {
 public:
  explicit SearchBoxKeys(TMovie_Main& window) : QObject(&window), w_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    char c = 13;
    w_.search_boxKeyPress(c);
    return c == 0;
  }

 private:
  TMovie_Main& w_;
};

}  // namespace

void NoteDisplayPageLoaded(TMovie_Main& w, const std::string& address) {
  ListingWatch::Of(w).PageLoaded(address);
}

void TMovie_Main::RadioButton3Click() { SetGroupsEnabled(*this, true); }

void TMovie_Main::RadioButton5Click() { SetGroupsEnabled(*this, false); }

void TMovie_Main::SpeedButton10Click() { OpenSeriesList(*this, SeriesList::MajorSeries); }

void TMovie_Main::SpeedButton12Click() { OpenSeriesList(*this, SeriesList::LatestShows); }

void TMovie_Main::SpeedButton13Click() { OpenSeriesList(*this, SeriesList::Search); }

void TMovie_Main::search_boxKeyPress(char& key) {
  if (key != 13) return;
  key = 0;
  SpeedButton13Click();
}

void TMovie_Main::ConnectSeriesHandlers() {
  connect(RadioButton3, &QRadioButton::clicked, this, &TMovie_Main::RadioButton3Click);
  connect(RadioButton5, &QRadioButton::clicked, this, &TMovie_Main::RadioButton5Click);
  connect(SpeedButton10, &QPushButton::clicked, this, &TMovie_Main::SpeedButton10Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TMovie_Main::SpeedButton12Click);
  connect(SpeedButton13, &QPushButton::clicked, this, &TMovie_Main::SpeedButton13Click);
  search_box->installEventFilter(new SearchBoxKeys(*this));
  // Only a choice of the user starts a mirror this way; the builders call
  // the change handlers themselves.
  connect(toptvseries_combo, &QComboBox::activated, this, &TMovie_Main::toptvseries_comboChange);
  connect(mirrors_eu_combo, &QComboBox::activated, this, &TMovie_Main::mirrors_eu_comboChange);
}

}  // namespace flickvane
