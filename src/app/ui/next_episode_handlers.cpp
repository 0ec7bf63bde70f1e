// "Next episode": the button at the mirrors of the group whose episode
// plays, and the display browser's events the next-episode road follows.
#include <QBoxLayout>
#include <QPushButton>

#include "app/ui/control_factory.h"
#include "app/ui/main_window.h"
#include "components/translate.h"

namespace flickvane {

using namespace controls;

namespace {

// The button stands right under the group's "Source:" row, at its right end:
// beside the list it would squeeze the mirror's name out of the narrow
// panel. Hidden, it takes no room.
void PlaceUnder(QWidget* tab, QPushButton* button, QBoxLayout* sourceRow) {
  auto* column = static_cast<QBoxLayout*>(tab->layout());
  column->removeWidget(button);
  column->insertWidget(column->indexOf(sourceRow) + 1, button, 0, Qt::AlignRight);
}

}  // namespace

void MainWindow::BuildNextEpisodeButton() {
  nextEpisodeButton = MakeButton(seriesTab, "NextEpisodeButton", QStringLiteral("Next episode"));
  nextEpisodeButton->setToolTip(QStringLiteral("Play the episode after this one in the list"));
  nextEpisodeButton->setEnabled(false);
  nextEpisodeButton->hide();
  PlaceUnder(seriesTab, nextEpisodeButton, topSeriesSourceRow);
}

void MainWindow::OfferNextEpisode(std::optional<SeriesGroup> group) {
  if (!group) {
    nextEpisodeButton->setEnabled(false);
    nextEpisodeButton->hide();
    return;
  }
  PlaceUnder(seriesTab, nextEpisodeButton,
             *group == SeriesGroup::TopSeries ? topSeriesSourceRow : showSourceRow);
  nextEpisodeButton->setText(QString::fromStdString(Translate("Next episode")));
  nextEpisodeButton->setEnabled(true);
  nextEpisodeButton->show();
}

void MainWindow::ConnectNextEpisode() {
  nextEpisodeRoad = std::make_unique<NextEpisodeRoad>(
      *display, nowPlaying,
      // The next episode starts where a click on its link starts it.
      [this](const std::string& address) {
        bool cancel = false;
        displayNavigationRoad->BeforeNavigate(address, cancel);
      },
      [this](std::optional<SeriesGroup> group) { OfferNextEpisode(group); });
  connect(nextEpisodeButton, &QPushButton::clicked, this, [this] { nextEpisodeRoad->PlayNext(); });

  // The road follows the display's events besides those who had them first.
  auto navigate = std::move(displayBrowser->OnBeforeNavigate2);
  displayBrowser->OnBeforeNavigate2 = [this, navigate](const std::string& address, bool& cancel) {
    nextEpisodeRoad->LinkFollowed(address);
    if (navigate) navigate(address, cancel);
  };
  auto complete = std::move(displayBrowser->OnNavigateComplete2);
  displayBrowser->OnNavigateComplete2 = [this, complete](const std::string& address) {
    if (complete) complete(address);
    nextEpisodeRoad->PageShown(address);
  };
  auto reported = std::move(displayBrowser->OnPlayerReport);
  displayBrowser->OnPlayerReport = [this, reported](const std::string& report) {
    if (reported) reported(report);
    nextEpisodeRoad->PlayerReported(report);
  };
}

}  // namespace flickvane
