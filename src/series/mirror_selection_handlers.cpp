// Choosing an entry of a mirror combo plays that mirror: the show group's
// links first go through the series index site's gateway, the file host's
// address is resolved into the video file, and the TV player page shows it.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVariant>

#include "app/translate.h"
#include "app/ui/main_window.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/message_box.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "series/eval_script_runner.h"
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
  return !w.state.PlaybackStopped &&
         (shown == BufferFileAddress(kTVBufferName) || shown == BufferFileAddress(kMovieBufferName));
}

void PlaySelectedMirror(MainWindow& w, QComboBox* combo, bool withGateway) {
  if (combo->currentText() == QLatin1String(kNoMirrors)) return;
  // Only the mirror list builder's own call is automatic. The flag is its
  // until this road's first wait: a choice the user makes meanwhile is a
  // choice like any other.
  const bool automatic = w.state.ProgrammaticChange;
  w.state.ProgrammaticChange = false;
  struct PutBack {
    MainState& state;
    bool value;
    ~PutBack() { state.ProgrammaticChange = value; }
  } putBack{w.state, automatic};

  w.waitTitleLabel->setText(QString::fromStdString(Translate("Loading TV Show")));
  const int index = combo->currentIndex();
  if (!automatic && VideoShown(w)) {
    const std::string question = Translate(kChangeMirrorQuestion) + " ?";
    if (ShowMessageBox(&w, QMessageBox::Question, QApplication::applicationName(), QString::fromStdString(question),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
      // The combo names the mirror that goes on playing.
      const QVariant playing = combo->property(kPlayingMirrorProperty);
      if (playing.isValid() && playing.toInt() < combo->count()) combo->setCurrentIndex(playing.toInt());
      return;
    }
  }
  // A user's choice is the newest display load; mirror 1, started by an
  // episode's mirror list, belongs to that episode's load. After every fetch
  // or wait it gives up, without touching the window, once a newer one came.
  const unsigned load = automatic ? w.CurrentDisplayLoad() : w.BeginDisplayLoad();

  w.seriesTab->repaint();
  w.state.PlaybackStopped = false;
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

  // A copy: an episode click may replace the list while the mirror resolves.
  const std::vector<std::string> mirrors = w.mirrorAddresses;
  std::string file;
  if (index >= 0 && static_cast<size_t>(index) < mirrors.size()) {
    // Stop or a newer choice also ends the request under way; the gateway and
    // the file host together get the deadline of a load the user waits for.
    const FetchScope network([&w, load] { return w.DisplayLoadCurrent(load); }, WaitedLoadDeadline());
    std::string address = mirrors[static_cast<size_t>(index)];
    PageFetcher& fetcher = HttpFetcher();
    if (withGateway) {
      address = FollowGateway(address, w.state.ShowEpisodeAddress, Sites().SeriesIndexHost, fetcher,
                              [&w, load] { return w.DisplayLoadCurrent(load); });
      if (!w.DisplayLoadCurrent(load)) return;
    }
    EvalScriptRunner runner(*w.scriptRunnerBrowser);
    file = TrimControl(ResolveMirror(address, fetcher, runner, Sites()));
    if (!w.DisplayLoadCurrent(load)) return;
  }
  if (file.empty()) {
    ShowMessageBox(&w, QMessageBox::Warning, QApplication::applicationName(), QString::fromUtf8(kMirrorNotAvailable));
    if (w.DisplayLoadCurrent(load)) w.StopDisplay();
    return;
  }
  w.state.CurrentVideoAddress = file;
  combo->setProperty(kPlayingMirrorProperty, index);
  WriteTVPlayerPage(file, "");
  PreparePlayerMemory(*w.displayBrowser, w.state.LanguageName, w.state.CurrentResumeKey);
  ShowPlayerPage(*w.displayBrowser, kTVBufferName);
  if (!w.DisplayLoadCurrent(load)) return;
  w.RestartAdStrip();
}

}  // namespace

void MainWindow::TopSeriesMirrorChanged() { PlaySelectedMirror(*this, topSeriesMirrorCombo, false); }

void MainWindow::ShowMirrorChanged() { PlaySelectedMirror(*this, showMirrorCombo, true); }

}  // namespace flickvane
