// An episode link clicked on a series page: its mirrors fill the group's
// combo and mirror 1 starts.
#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/log.h"
#include "platform/qt/road_waits.h"
#include "series/mirror_selection_road.h"
#include "platform/qt/message_box.h"
#include "series/mirror_lists.h"
#include "series/series_lists.h"

namespace flickvane {
namespace {

// The mirrors become the window's list and the combo's items in one step, so
// both always describe the same episode.
void ShowMirrors(MainWindow& w, QComboBox* combo, std::vector<std::string> addresses) {
  w.mirrorAddresses = std::move(addresses);
  QStringList labels;
  labels.reserve(static_cast<qsizetype>(w.mirrorAddresses.size()));
  for (std::size_t i = 0; i < w.mirrorAddresses.size(); ++i)
    labels << QString::fromStdString(MirrorLabel(i + 1));
  combo->clear();
  combo->addItems(labels);
}

void ShowNoMirrors(QComboBox* combo) {
  combo->clear();
  combo->addItem(QString::fromLatin1(kNoMirrors));
  combo->setCurrentIndex(0);
}

void SetEpisodeCaption(MainWindow& w, const std::string& title) {
  const std::string watching = Translate("Watching");
  w.setWindowTitle(QString::fromStdString(EpisodeCaption(watching, title)));
  w.nowPlaying.ShareText = EpisodeShareText(watching, title, Sites().ProductHomePage);
}

// The episode's mirrors are on their way: the wait panel over the listing.
void ShowEpisodeWait(MainWindow& w) {
  w.seriesFailure->Clear();
  w.displayFailure->Clear();
  w.waitTitleLabel->setText(QString::fromStdString(Translate("Loading TV Show")));
  w.logoLabel->hide();
  w.coverPanel->show();
  w.waitPanel->show();
  w.waitPanel->raise();
}

// True when the episode has something to play. Otherwise the listing comes
// back, so another episode is one click away, the caption stays, and the
// series tab says why: the page or link list failed (with "Try again"), or
// it names no mirror a resolver knows.
bool EpisodeHasMirrors(MainWindow& w, const EpisodeMirrors& episode, std::function<void()> retry) {
  if (!episode.addresses.empty()) return true;
  w.waitPanel->hide();
  w.coverPanel->hide();
  if (episode.failure == FetchFailure::None)
    w.seriesFailure->Show(FailureMessage(kNothingToPlay, FetchFailure::None, kNothingToPlayAdvice, Translate), {});
  else
    w.seriesFailure->Show(FailureMessage(kEpisodeFailed, episode.failure, kEpisodeAdvice, Translate),
                          std::move(retry));
  return false;
}

void ShowNoValidMirror(MainWindow& w) {
  (void)ShowMessageBox(&w, QMessageBox::Information, w.windowTitle(), QString::fromLatin1(kNoValidMirrorMessage));
}

QCoro::Task<> LoadTopSeriesMirrorsRoad(MainWindow& w, std::string episodeAddress, CancelToken load) {
  ShowEpisodeWait(w);
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  const std::vector<std::string> filter = ActiveMirrorFilterWords(Sites());
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([episodeAddress, filter, load] {
    GuardedFetcher fetcher(HttpFetcher(), load.StillWanted(), WaitedLoadDeadline());
    return FetchTopSeriesMirrors(fetcher, episodeAddress, filter, load.StillWanted());
  });
  const EpisodeMirrors episode = co_await work;
  if (episode.abandoned || load.Cancelled()) co_return;
  MainWindow* window = &w;
  if (!EpisodeHasMirrors(w, episode, [window, episodeAddress] { window->LoadTopSeriesMirrors(episodeAddress); })) {
    w.mirrorAddresses.clear();
    ShowNoMirrors(w.topSeriesMirrorCombo);
    w.topSeriesMirrorCombo->setEnabled(true);
    w.topSeriesSourceLabel->setEnabled(true);
    co_return;
  }
  w.nowPlaying.CurrentResumeKey = episodeAddress;
  ShowMirrors(w, w.topSeriesMirrorCombo, episode.addresses);

  try {
    w.topSeriesMirrorCombo->setCurrentIndex(0);
    w.topSeriesSourceLabel->setEnabled(true);
    w.topSeriesMirrorCombo->setEnabled(true);
    if (w.topSeriesMirrorCombo->currentIndex() == 0)
      co_await PlaySelectedMirror(w, w.topSeriesMirrorCombo, false, load);
    // Mirror 1 waited for the network; a newer action now owns the window.
    if (load.Cancelled()) co_return;
    SetEpisodeCaption(w, episode.title);
  } catch (const RoadCancelled&) {
    co_return;
  } catch (...) {
    if (load.Cancelled()) co_return;
    ShowNoValidMirror(w);
  }
  if (!load.Cancelled() && w.mirrorAddresses.empty()) ShowNoMirrors(w.topSeriesMirrorCombo);
}

QCoro::Task<> LoadShowMirrorsRoad(MainWindow& w, std::string episodeAddress, CancelToken load) {
  WriteLog(kSearchingMirrorsLog);
  ShowEpisodeWait(w);
  const SiteConfig& sites = Sites();
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  const std::vector<std::string> filter = ActiveMirrorFilterWords(sites);
  const std::string indexURL = sites.SeriesIndexURL;
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([episodeAddress, indexURL, filter, load] {
    GuardedFetcher fetcher(HttpFetcher(), load.StillWanted(), WaitedLoadDeadline());
    return FetchShowMirrors(fetcher, episodeAddress, indexURL, filter, load.StillWanted());
  });
  const EpisodeMirrors episode = co_await work;
  if (episode.abandoned || load.Cancelled()) co_return;
  MainWindow* window = &w;
  if (!EpisodeHasMirrors(w, episode, [window, episodeAddress] { window->LoadShowMirrors(episodeAddress); })) {
    w.state.ShowEpisodeAddress = episodeAddress;
    w.mirrorAddresses.clear();
    ShowNoMirrors(w.showMirrorCombo);
    w.showMirrorCombo->setEnabled(true);
    co_return;
  }
  // The referer of this episode's link pages, kept with its mirrors.
  w.state.ShowEpisodeAddress = episodeAddress;
  w.nowPlaying.CurrentResumeKey = episodeAddress;
  ShowMirrors(w, w.showMirrorCombo, episode.addresses);

  try {
    w.showMirrorCombo->setCurrentIndex(0);
    w.showMirrorCombo->setEnabled(true);
    if (w.showMirrorCombo->currentIndex() == 0) co_await PlaySelectedMirror(w, w.showMirrorCombo, true, load);
  } catch (const RoadCancelled&) {
    co_return;
  } catch (...) {
    // A mirror that fails to start leaves its entries for the user to choose.
  }
  if (load.Cancelled()) co_return;
  try {
    SetEpisodeCaption(w, episode.title);
  } catch (...) {
    ShowNoValidMirror(w);
  }
  if (w.mirrorAddresses.empty()) ShowNoMirrors(w.showMirrorCombo);
}

}  // namespace

void MainWindow::LoadTopSeriesMirrors(const std::string& episodeAddress) {
  StartRoad(LoadTopSeriesMirrorsRoad(*this, episodeAddress, BeginDisplayLoad()));
}

void MainWindow::LoadShowMirrors(const std::string& episodeAddress) {
  StartRoad(LoadShowMirrorsRoad(*this, episodeAddress, BeginDisplayLoad()));
}

}  // namespace flickvane
