// Choosing an entry of a mirror combo plays that mirror: the show group's
// links first go through the series index site's gateway, the file host's
// address is resolved into the video file, and the TV player page shows it.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include "app/ui/main_window.h"
#include "components/translate.h"
#include "net/fetch_failure.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "platform/qt/road_waits.h"
#include "series/eval_script_runner.h"
#include "series/mirror_selection_road.h"
#include "net/fetch_failure.h"
#include "series/file_host_resolvers.h"
#include "series/mirror_selection.h"
#include "series/script_page.h"

namespace flickvane {
namespace {

// The combo entry whose video the display shows, kept on the combo itself.
constexpr const char* kPlayingMirrorProperty = "flickvanePlayingMirror";

// A video of ours is on screen: the TV or movie player page, not stopped.
bool VideoShown(MainWindow& w) {
  const std::string shown = w.displayBrowser->Address();
  return !w.nowPlaying.PlaybackStopped &&
         (shown == BufferFileAddress(kTVBufferName) || shown == BufferFileAddress(kMovieBufferName));
}

// The video file behind a mirror, on a worker thread: the show group's
// gateway first, then the file host's resolver (a packed script runs in the
// window's eval browser meanwhile).
std::string ResolveMirrorFile(std::string address, bool withGateway, const std::string& referer,
                              EvalScriptRunner& runner, const CancelToken& load) {
  const auto wanted = load.StillWanted();
  // Stop or a newer choice also ends the request under way; the gateway and
  // the file host together get the deadline of a load the user waits for.
  const FetchScope network(wanted, WaitedLoadDeadline());
  PageFetcher& fetcher = HttpFetcher();
  if (withGateway) {
    address = FollowGateway(address, referer, Sites().SeriesIndexHost, fetcher, wanted);
    if (load.Cancelled()) return "";
  }
  return TrimControl(ResolveMirror(address, fetcher, runner, Sites()));
}

}  // namespace

QCoro::Task<> PlaySelectedMirror(MainWindow& w, QComboBox* combo, bool withGateway,
                                 std::optional<CancelToken> episodeLoad) {
  if (combo->currentText() == QLatin1String(kNoMirrors)) co_return;
  // Only the mirror list builder's own start is automatic; it belongs to the
  // builder's episode load.
  const bool automatic = episodeLoad.has_value();
  QPointer<QComboBox> guardedCombo(combo);

  w.waitTitleLabel->setText(QString::fromStdString(Translate("Loading TV Show")));
  const int index = combo->currentIndex();
  if (!automatic && VideoShown(w)) {
    const std::string question = Translate(kChangeMirrorQuestion) + " ?";
    const QMessageBox::StandardButton answer =
        co_await ShowMessageBox(&w, QMessageBox::Question, QApplication::applicationName(),
                                QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No);
    if (!guardedCombo || w.Closing()) co_return;
    if (answer != QMessageBox::Yes) {
      // The combo names the mirror that goes on playing.
      const QVariant playing = combo->property(kPlayingMirrorProperty);
      if (playing.isValid() && playing.toInt() < combo->count()) combo->setCurrentIndex(playing.toInt());
      co_return;
    }
  }
  // A user's choice is the newest display load; mirror 1, started by an
  // episode's mirror list, belongs to that episode's load. A cancelled load
  // stops at its next wait without touching the window.
  const CancelToken load = automatic ? *episodeLoad : w.BeginDisplayLoad();

  w.seriesTab->repaint();
  w.nowPlaying.PlaybackStopped = false;
  try {
    w.displayBrowser->SetSilent(true);
  } catch (...) {
  }
  // The cover with the wait panel, as when an episode starts: the old video
  // may play on beneath it until the new one is ready.
  w.coverPanel->show();
  w.logoLabel->hide();
  w.waitPanel->show();
  w.waitPanel->raise();
  w.uncoverTimer->stop();
  w.adStripPanel->hide();
  w.waitPanel->show();
  w.waitPanel->raise();

  std::string file;
  if (index >= 0 && static_cast<size_t>(index) < w.mirrorAddresses.size()) {
    const std::string address = w.mirrorAddresses[static_cast<size_t>(index)];
    const std::string referer = w.state.ShowEpisodeAddress;
    auto runner = std::make_shared<EvalScriptRunner>(*w.scriptRunnerBrowser, load);
    // A named awaiter: GCC 12 destroys a temporary one twice.
    auto work = OffThread([address, withGateway, referer, runner, load] {
      return ResolveMirrorFile(address, withGateway, referer, *runner, load);
    });
    file = co_await work;
    if (load.Cancelled()) co_return;
  }
  if (file.empty()) {
    co_await ShowMessageBox(&w, QMessageBox::Warning, QApplication::applicationName(),
                            QString::fromUtf8(kMirrorNotAvailable));
    if (!load.Cancelled()) w.StopDisplay();
    co_return;
  }
  w.nowPlaying.CurrentVideoAddress = file;
  if (guardedCombo) combo->setProperty(kPlayingMirrorProperty, index);
  WriteTVPlayerPage(file, "");
  PreparePlayerMemory(*w.displayBrowser, w.state.LanguageName, w.nowPlaying.CurrentResumeKey);
  const bool pageShown = co_await ShowPlayerPage(*w.displayBrowser, kTVBufferName, load);
  if (!pageShown) co_return;
  w.RestartAdStrip();
}

void MainWindow::TopSeriesMirrorChanged() { StartRoad(PlaySelectedMirror(*this, topSeriesMirrorCombo, false, {})); }

void MainWindow::ShowMirrorChanged() { StartRoad(PlaySelectedMirror(*this, showMirrorCombo, true, {})); }

}  // namespace flickvane
