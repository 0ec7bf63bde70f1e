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

// While the fetch and the parse run on a worker thread, a newer action
// (another episode, a list button, a movie, closing) takes the display; the
// build then gives up without touching the window.
KeepGoing WhileWanted(const CancelToken& load) {
  return [load] { return !load.Cancelled(); };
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
  (void)ShowMessageBox(&w, QMessageBox::Information, w.windowTitle(), QString::fromLatin1(kNoValidMirrorMessage));
}

QCoro::Task<> LoadTopSeriesMirrorsRoad(TMovie_Main& w, std::string episodeAddress, CancelToken load) {
  ShowEpisodeWait(w);
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  const std::vector<std::string> filter = ActiveMirrorFilterWords(Sites());
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([episodeAddress, filter, load] {
    GuardedFetcher fetcher(HttpFetcher(), WhileWanted(load), WaitedLoadDeadline());
    return FetchTopSeriesMirrors(fetcher, episodeAddress, filter, WhileWanted(load));
  });
  const EpisodeMirrors episode = co_await work;
  if (episode.abandoned || load.Cancelled()) co_return;
  TMovie_Main* window = &w;
  if (!EpisodeHasMirrors(w, episode, [window, episodeAddress] { window->LoadTopSeriesMirrors(episodeAddress); })) {
    w.MirrorAddresses.clear();
    ShowNoMirrors(w.toptvseries_combo);
    w.toptvseries_combo->setEnabled(true);
    w.Label21->setEnabled(true);
    co_return;
  }
  w.state.CurrentResumeKey = episodeAddress;
  ShowMirrors(w, w.toptvseries_combo, episode.addresses);

  try {
    w.toptvseries_combo->setCurrentIndex(0);
    w.Label21->setEnabled(true);
    w.toptvseries_combo->setEnabled(true);
    if (w.toptvseries_combo->currentIndex() == 0)
      co_await PlaySelectedMirror(w, w.toptvseries_combo, false, load);
    // Mirror 1 waited for the network; a newer action now owns the window.
    if (load.Cancelled()) co_return;
    SetEpisodeCaption(w, episode.title);
  } catch (const RoadCancelled&) {
    co_return;
  } catch (...) {
    if (load.Cancelled()) co_return;
    ShowNoValidMirror(w);
  }
  if (!load.Cancelled() && w.MirrorAddresses.empty()) ShowNoMirrors(w.toptvseries_combo);
}

QCoro::Task<> LoadShowMirrorsRoad(TMovie_Main& w, std::string episodeAddress, CancelToken load) {
  WriteLog(kSearchingMirrorsLog);
  ShowEpisodeWait(w);
  const SiteConfig& sites = Sites();
  // The user watches the wait panel: the page and link list get a deadline
  // fit for that, not the generous one of a single request.
  const std::vector<std::string> filter = ActiveMirrorFilterWords(sites);
  const std::string indexURL = sites.SeriesIndexURL;
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([episodeAddress, indexURL, filter, load] {
    GuardedFetcher fetcher(HttpFetcher(), WhileWanted(load), WaitedLoadDeadline());
    return FetchShowMirrors(fetcher, episodeAddress, indexURL, filter, WhileWanted(load));
  });
  const EpisodeMirrors episode = co_await work;
  if (episode.abandoned || load.Cancelled()) co_return;
  TMovie_Main* window = &w;
  if (!EpisodeHasMirrors(w, episode, [window, episodeAddress] { window->LoadShowMirrors(episodeAddress); })) {
    w.state.ShowEpisodeAddress = episodeAddress;
    w.MirrorAddresses.clear();
    ShowNoMirrors(w.mirrors_eu_combo);
    w.mirrors_eu_combo->setEnabled(true);
    co_return;
  }
  // The referer of this episode's link pages, kept with its mirrors.
  w.state.ShowEpisodeAddress = episodeAddress;
  w.state.CurrentResumeKey = episodeAddress;
  ShowMirrors(w, w.mirrors_eu_combo, episode.addresses);

  try {
    w.mirrors_eu_combo->setCurrentIndex(0);
    w.mirrors_eu_combo->setEnabled(true);
    if (w.mirrors_eu_combo->currentIndex() == 0) co_await PlaySelectedMirror(w, w.mirrors_eu_combo, true, load);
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
  if (w.MirrorAddresses.empty()) ShowNoMirrors(w.mirrors_eu_combo);
}

}  // namespace

void TMovie_Main::LoadTopSeriesMirrors(const std::string& episodeAddress) {
  StartRoad(LoadTopSeriesMirrorsRoad(*this, episodeAddress, BeginDisplayLoad()));
}

void TMovie_Main::LoadShowMirrors(const std::string& episodeAddress) {
  StartRoad(LoadShowMirrorsRoad(*this, episodeAddress, BeginDisplayLoad()));
}

}  // namespace flickvane
