// An episode link clicked on a series page: its mirrors fill the group's
// combo and mirror 1 starts.
#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include "platform/log.h"
#include "app/failure_texts.h"
#include "app/translate.h"
#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "net/guarded_fetcher.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "net/wait.h"
#include "platform/qt/message_box.h"
#include "series/mirror_lists.h"
#include "series/series_lists.h"

namespace flickvane {
namespace {

// Window messages keep flowing while a long answer is cut up, but not after
// every one of thousands of pieces.
constexpr unsigned kPiecesPerMessagePump = 256;

// While the fetch and the parse run, a newer action (another episode, a list
// button, a movie, closing) takes the display; the build then gives up
// without touching the window.
KeepGoing WhileCurrent(MainWindow& w, unsigned generation) {
  return [&w, generation, pieces = 0u]() mutable {
    if (++pieces % kPiecesPerMessagePump == 0) ProcessMessages();
    return w.DisplayLoadCurrent(generation);
  };
}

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
  w.state.ShareText = EpisodeShareText(watching, title, Sites().ProductHomePage);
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
    w.seriesFailure->Show(FailureMessage(kNothingToPlay, FetchFailure::None, kNothingToPlayAdvice, Translate),
                          {});
  else
    w.seriesFailure->Show(FailureMessage(kEpisodeFailed, episode.failure, kEpisodeAdvice, Translate),
                          std::move(retry));
  return false;
}

void ShowNoValidMirror(MainWindow& w) {
  ShowMessageBox(&w, QMessageBox::Information, w.windowTitle(), QString::fromLatin1(kNoValidMirrorMessage));
}

}  // namespace

void MainWindow::LoadTopSeriesMirrors(const std::string& episodeAddress) {
  const unsigned generation = BeginDisplayLoad();
  ShowEpisodeWait(*this);
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  GuardedFetcher fetcher(HttpFetcher(), [this, generation] { return DisplayLoadCurrent(generation); },
                         WaitedLoadDeadline());
  const EpisodeMirrors episode = FetchTopSeriesMirrors(fetcher, episodeAddress, ActiveMirrorFilterWords(Sites()),
                                                       WhileCurrent(*this, generation));
  if (episode.abandoned || !DisplayLoadCurrent(generation)) return;
  if (!EpisodeHasMirrors(*this, episode, [this, episodeAddress] { LoadTopSeriesMirrors(episodeAddress); })) {
    mirrorAddresses.clear();
    ShowNoMirrors(topSeriesMirrorCombo);
    topSeriesMirrorCombo->setEnabled(true);
    topSeriesSourceLabel->setEnabled(true);
    return;
  }
  state.CurrentResumeKey = episodeAddress;
  ShowMirrors(*this, topSeriesMirrorCombo, episode.addresses);

  state.ProgrammaticChange = true;
  try {
    topSeriesMirrorCombo->setCurrentIndex(0);
    topSeriesSourceLabel->setEnabled(true);
    topSeriesMirrorCombo->setEnabled(true);
    if (topSeriesMirrorCombo->currentIndex() == 0) TopSeriesMirrorChanged();
    // Mirror 1 waited for the network; a newer action now owns the window.
    if (!DisplayLoadCurrent(generation)) {
      state.ProgrammaticChange = false;
      return;
    }
    SetEpisodeCaption(*this, episode.title);
    state.ProgrammaticChange = false;
  } catch (...) {
    state.ProgrammaticChange = false;
    if (!DisplayLoadCurrent(generation)) return;
    ShowNoValidMirror(*this);
  }
  if (DisplayLoadCurrent(generation) && mirrorAddresses.empty()) ShowNoMirrors(topSeriesMirrorCombo);
}

void MainWindow::LoadShowMirrors(const std::string& episodeAddress) {
  WriteLog(kSearchingMirrorsLog);
  const unsigned generation = BeginDisplayLoad();
  ShowEpisodeWait(*this);
  const SiteConfig& sites = Sites();
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  GuardedFetcher fetcher(HttpFetcher(), [this, generation] { return DisplayLoadCurrent(generation); },
                         WaitedLoadDeadline());
  const EpisodeMirrors episode = FetchShowMirrors(fetcher, episodeAddress, sites.SeriesIndexURL,
                                                  ActiveMirrorFilterWords(sites), WhileCurrent(*this, generation));
  if (episode.abandoned || !DisplayLoadCurrent(generation)) return;
  if (!EpisodeHasMirrors(*this, episode, [this, episodeAddress] { LoadShowMirrors(episodeAddress); })) {
    state.ShowEpisodeAddress = episodeAddress;
    mirrorAddresses.clear();
    ShowNoMirrors(showMirrorCombo);
    showMirrorCombo->setEnabled(true);
    return;
  }
  // The referer of this episode's link pages, kept with its mirrors.
  state.ShowEpisodeAddress = episodeAddress;
  state.CurrentResumeKey = episodeAddress;
  ShowMirrors(*this, showMirrorCombo, episode.addresses);

  state.ProgrammaticChange = true;
  try {
    showMirrorCombo->setCurrentIndex(0);
    showMirrorCombo->setEnabled(true);
    if (showMirrorCombo->currentIndex() == 0) ShowMirrorChanged();
  } catch (...) {
    // A mirror that fails to start leaves its entries for the user to choose.
  }
  if (!DisplayLoadCurrent(generation)) {
    state.ProgrammaticChange = false;
    return;
  }
  try {
    SetEpisodeCaption(*this, episode.title);
    state.ProgrammaticChange = false;
  } catch (...) {
    state.ProgrammaticChange = false;
    ShowNoValidMirror(*this);
  }
  if (mirrorAddresses.empty()) ShowNoMirrors(showMirrorCombo);
}

}  // namespace flickvane
