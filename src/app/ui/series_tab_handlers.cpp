// The " TV Series " tab's own controls: the two groups' radio buttons, the
// list buttons, the search box and the mirror combos, wired to the roads.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/main_window.h"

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

void MainWindow::TopSeriesRadioClicked() { SetGroupsEnabled(*this, true); }

void MainWindow::TvShowsRadioClicked() { SetGroupsEnabled(*this, false); }

void MainWindow::SearchBoxKeyPressed(char& key) {
  if (key != 13) return;
  key = 0;
  seriesListRoad->Open(SeriesList::Search);
}

void MainWindow::ConnectSeriesHandlers() {
  connect(topSeriesRadio, &QRadioButton::clicked, this, &MainWindow::TopSeriesRadioClicked);
  connect(tvShowsRadio, &QRadioButton::clicked, this, &MainWindow::TvShowsRadioClicked);
  connect(topSeriesListButton, &QPushButton::clicked, this, [this] { seriesListRoad->Open(SeriesList::MajorSeries); });
  connect(tvShowsListButton, &QPushButton::clicked, this, [this] { seriesListRoad->Open(SeriesList::LatestShows); });
  connect(showSearchButton, &QPushButton::clicked, this, [this] { seriesListRoad->Open(SeriesList::Search); });
  showSearchBox->installEventFilter(new SearchBoxKeys(*this));
  // Only a choice of the user starts a mirror this way; the mirror road
  // starts mirror 1 itself.
  connect(topSeriesMirrorCombo, &QComboBox::activated, this,
          [this] { mirrorRoad->MirrorChosen(SeriesGroup::TopSeries); });
  connect(showMirrorCombo, &QComboBox::activated, this, [this] { mirrorRoad->MirrorChosen(SeriesGroup::Shows); });
  ConnectNextEpisode();
}

}  // namespace flickvane
