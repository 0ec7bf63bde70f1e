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
#include "net/wait.h"
#include "platform/log.h"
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
KeepGoing WhileCurrent(TMovie_Main& w, unsigned generation) {
  return [&w, generation, pieces = 0u]() mutable {
    if (++pieces % kPiecesPerMessagePump == 0) ProcessMessages();
    return w.DisplayLoadCurrent(generation);
  };
}

// The mirrors become the window's list and the combo's items in one step, so
// both always describe the same episode.
void ShowMirrors(TMovie_Main& w, QComboBox* combo, std::vector<std::string> addresses) {
  w.MirrorAddresses = std::move(addresses);
  QStringList labels;
  labels.reserve(static_cast<qsizetype>(w.MirrorAddresses.size()));
  for (std::size_t i = 0; i < w.MirrorAddresses.size(); ++i)
    labels << QString::fromStdString(MirrorLabel(i + 1));
  combo->clear();
  combo->addItems(labels);
}

void ShowNoMirrors(QComboBox* combo) {
  combo->clear();
  combo->addItem(QString::fromLatin1(kNoMirrors));
  combo->setCurrentIndex(0);
}

void SetEpisodeCaption(TMovie_Main& w, const std::string& title) {
  const std::string watching = Translate("Watching");
  w.setWindowTitle(QString::fromStdString(EpisodeCaption(watching, title)));
  w.state.ShareText = EpisodeShareText(watching, title, Sites().ProductHomePage);
}

// The episode's mirrors are on their way: the wait panel over the listing.
void ShowEpisodeWait(TMovie_Main& w) {
  w.SeriesFailure->Clear();
  w.DisplayFailure->Clear();
  w.JvLabel5->setText(QString::fromStdString(Translate("Loading TV Show")));
  w.Image1->hide();
  w.Panel6->show();
  w.Wait_Panel2->show();
  w.Wait_Panel2->raise();
}

// True when the episode has something to play. Otherwise the listing comes
// back, so another episode is one click away, the caption stays, and the
// series tab says why: the page or link list failed (with "Try again"), or
// it names no mirror a resolver knows.
bool EpisodeHasMirrors(TMovie_Main& w, const EpisodeMirrors& episode, std::function<void()> retry) {
  if (!episode.addresses.empty()) return true;
  w.Wait_Panel2->hide();
  w.Panel6->hide();
  if (episode.failure == FetchFailure::None)
    w.SeriesFailure->Show(FailureMessage(kNothingToPlay, FetchFailure::None, kNothingToPlayAdvice, Translate), {});
  else
    w.SeriesFailure->Show(FailureMessage(kEpisodeFailed, episode.failure, kEpisodeAdvice, Translate),
                          std::move(retry));
  return false;
}

void ShowNoValidMirror(TMovie_Main& w) {
  ShowMessageBox(&w, QMessageBox::Information, w.windowTitle(), QString::fromLatin1(kNoValidMirrorMessage));
}

}  // namespace

void TMovie_Main::LoadTopSeriesMirrors(const std::string& episodeAddress) {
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
    MirrorAddresses.clear();
    ShowNoMirrors(toptvseries_combo);
    toptvseries_combo->setEnabled(true);
    Label21->setEnabled(true);
    return;
  }
  state.CurrentResumeKey = episodeAddress;
  ShowMirrors(*this, toptvseries_combo, episode.addresses);

  state.ProgrammaticChange = true;
  try {
    toptvseries_combo->setCurrentIndex(0);
    Label21->setEnabled(true);
    toptvseries_combo->setEnabled(true);
    if (toptvseries_combo->currentIndex() == 0) toptvseries_comboChange();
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
  if (DisplayLoadCurrent(generation) && MirrorAddresses.empty()) ShowNoMirrors(toptvseries_combo);
}

void TMovie_Main::LoadShowMirrors(const std::string& episodeAddress) {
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
    MirrorAddresses.clear();
    ShowNoMirrors(mirrors_eu_combo);
    mirrors_eu_combo->setEnabled(true);
    return;
  }
  // The referer of this episode's link pages, kept with its mirrors.
  state.ShowEpisodeAddress = episodeAddress;
  state.CurrentResumeKey = episodeAddress;
  ShowMirrors(*this, mirrors_eu_combo, episode.addresses);

  state.ProgrammaticChange = true;
  try {
    mirrors_eu_combo->setCurrentIndex(0);
    mirrors_eu_combo->setEnabled(true);
    if (mirrors_eu_combo->currentIndex() == 0) mirrors_eu_comboChange();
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
  if (MirrorAddresses.empty()) ShowNoMirrors(mirrors_eu_combo);
}

}  // namespace flickvane
