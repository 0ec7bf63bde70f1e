// The "History" tab: its controls, and the window's side of the history.
#include "app/ui/history_tab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>

#include "app/ui/main_window.h"
#include "components/translate.h"
#include "history/history_keeper.h"
#include "platform/data_folders.h"

namespace flickvane {

WindowHistoryTab::WindowHistoryTab(MainWindow& window) : w_(window) {
  tab = new QWidget;
  tab->setObjectName(QStringLiteral("history_tab"));
  w_.listTabs->addTab(tab, QString::fromStdString(Translate(kHistoryTabCaption)));
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(4, 4, 4, 4);
  notice = new QLabel(tab);
  notice->setObjectName(QStringLiteral("history_notice"));
  // A file name is shown as it is, never read as markup.
  notice->setTextFormat(Qt::PlainText);
  notice->setWordWrap(true);
  notice->hide();
  layout->addWidget(notice);
  list = new QListWidget(tab);
  list->setObjectName(QStringLiteral("history_list"));
  // Episode titles are long and the panel narrow: a line wraps, so where the
  // user stopped stays in sight.
  list->setWordWrap(true);
  list->setResizeMode(QListView::Adjust);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(list, 1);
  // Double click or Enter. The play starts after the signal has returned:
  // it reorders the list, which must not happen under the item's own signal.
  QObject::connect(list, &QListWidget::itemActivated, tab, [this](QListWidgetItem* item) { Activated(item); });

  // The file lives beside the player memory; both are the user's own.
  // The window reads the file once its log is on (FormCreate).
  keeper_ = std::make_unique<HistoryKeeper>(*this, w_.nowPlaying, DataPath(DataKind::Config, kHistoryName));

  // The player memory hears a report first, then the history.
  earlierReports_ = w_.displayBrowser->OnPlayerReport;
  w_.displayBrowser->OnPlayerReport = [this](const std::string& report) {
    if (earlierReports_) earlierReports_(report);
    keeper_->PlayerReported(report);
  };
}

WindowHistoryTab::~WindowHistoryTab() {
  // The browser outlives this tab's keeper by a moment: a last report of the
  // closing page must not reach it.
  if (w_.displayBrowser) w_.displayBrowser->OnPlayerReport = earlierReports_;
}

void WindowHistoryTab::Activated(QListWidgetItem* item) {
  const int row = list->row(item);
  if (row < 0) return;
  QTimer::singleShot(0, tab, [this, row] {
    keeper_->PlayAgain(static_cast<std::size_t>(row));
    list->setCurrentRow(0);  // where the entry went
  });
}

void WindowHistoryTab::ShowLines(const std::vector<std::string>& lines) {
  const int current = list->currentRow();
  list->clear();
  for (const std::string& line : lines) {
    // QListWidgetItem shows its text as it is: a title's markup stays text.
    const QString text = QString::fromStdString(line);
    auto* item = new QListWidgetItem(text, list);
    item->setToolTip(Qt::convertFromPlainText(text));
  }
  if (current >= 0 && current < list->count()) list->setCurrentRow(current);
}

void WindowHistoryTab::ShowNotice(const std::string& text) {
  notice->setText(QString::fromStdString(text));
  notice->setVisible(!text.empty());
}

void WindowHistoryTab::PlayMovie(const std::string& pageAddress, const std::string& title) {
  w_.moviePlaybackRoad->PlayEntry(Tmovie_channel{title, pageAddress});
}

void WindowHistoryTab::PlayEpisode(PlayedFrom group, const std::string& episodeAddress) {
  if (group == PlayedFrom::Shows)
    w_.mirrorRoad->LoadShows(episodeAddress);
  else
    w_.mirrorRoad->LoadTopSeries(episodeAddress);
}

}  // namespace flickvane
