// Choosing an entry of a mirror combo plays that mirror: the show group's
// links first go through the series index site's gateway, the file host's
// address is resolved into the video file, and the TV player page shows it.
#include "components/translate.h"
#include "net/http_session.h"
#include "net/page_fetcher.h"
#include "net/sites.h"
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/display_navigation_road.h"
#include "player/now_playing.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/prompts.h"
#include "player/show_player_page.h"
#include "series/eval_script_runner.h"
#include "series/file_host_resolvers.h"
#include "series/mirror_road.h"
#include "series/mirror_selection.h"
#include "series/script_page.h"

namespace flickvane {
namespace {

// The video file behind a mirror and the file host's page it came from, on a
// worker thread: the show group's gateway first, then the file host's
// resolver (a packed script runs in the script runner browser meanwhile).
struct ResolvedMirror {
  std::string file;
  std::string hostPage;
};

ResolvedMirror ResolveMirrorFile(std::string address, bool withGateway, const std::string& referer,
                                 EvalScriptRunner& runner, const CancelToken& load) {
  const auto wanted = load.StillWanted();
  // Stop or a newer choice also ends the request under way; the gateway and
  // the file host together get the deadline of a load the user waits for.
  const FetchScope network(wanted, WaitedLoadDeadline());
  PageFetcher& fetcher = HttpFetcher();
  if (withGateway) {
    address = FollowGateway(address, referer, Sites().SeriesIndexHost, fetcher, wanted);
    if (load.Cancelled()) return {};
  }
  return {TrimControl(ResolveMirror(address, fetcher, runner, Sites())), address};
}

std::size_t Slot(SeriesGroup group) { return group == SeriesGroup::TopSeries ? 0 : 1; }

}  // namespace

// A video of ours is on screen: the TV or movie player page, not stopped.
bool MirrorRoad::VideoShown() {
  const std::string shown = display_.Browser().Address();
  return !now_.PlaybackStopped &&
         (shown == BufferFileAddress(kTVBufferName) || shown == BufferFileAddress(kMovieBufferName));
}

void MirrorRoad::MirrorChosen(SeriesGroup group) { StartRoad(PlayChosen(group, std::nullopt)); }

QCoro::Task<> MirrorRoad::PlayChosen(SeriesGroup group, std::optional<CancelToken> episodeLoad) {
  if (tab_.ShowsNoMirrors(group)) co_return;
  // Only the mirror list builder's own start is automatic; it belongs to the
  // builder's episode load.
  const bool automatic = episodeLoad.has_value();

  display_.SetWaitCaption(Translate("Loading TV Show"));
  const int index = tab_.ChosenMirror(group);
  if (!automatic && VideoShown()) {
    auto asking = prompts_.AskYesNo(Translate(kChangeMirrorQuestion) + " ?");
    const bool yes = co_await asking;
    if (lifetime_.Cancelled()) co_return;
    if (!yes) {
      // The combo names the mirror that goes on playing.
      const std::optional<int> playing = playing_[Slot(group)];
      if (playing && *playing < tab_.MirrorCount(group)) tab_.ChooseMirror(group, *playing);
      co_return;
    }
  }
  // A user's choice is the newest display load; mirror 1, started by an
  // episode's mirror list, belongs to that episode's load. A cancelled load
  // stops at its next wait without touching the window.
  const CancelToken load = automatic ? *episodeLoad : displayLoads_.Begin();

  tab_.Repaint();
  now_.PlaybackStopped = false;
  try {
    display_.Browser().SetSilent(true);
  } catch (...) {
  }
  // The cover with the wait panel, as when an episode starts: the old video
  // may play on beneath it until the new one is ready.
  display_.ShowCover();
  display_.HideLogo();
  display_.ShowWaitPanelInFront();
  display_.StopUncoverTimer();
  display_.HideAdStrip();
  display_.ShowWaitPanelInFront();

  std::string file;
  std::string hostPage;
  if (index >= 0 && static_cast<size_t>(index) < addresses_.size()) {
    const std::string address = addresses_[static_cast<size_t>(index)];
    const bool withGateway = group == SeriesGroup::Shows;
    const std::string referer = showEpisodeAddress_;
    auto runner = std::make_shared<EvalScriptRunner>(scriptRunner_, load);
    // A named awaiter: GCC 12 destroys a temporary one twice.
    auto work = OffThread([address, withGateway, referer, runner, load] {
      return ResolveMirrorFile(address, withGateway, referer, *runner, load);
    });
    const ResolvedMirror resolved = co_await work;
    if (load.Cancelled()) co_return;
    file = resolved.file;
    hostPage = resolved.hostPage;
  }
  if (file.empty()) {
    auto warning = prompts_.WarnAndWait(kMirrorNotAvailable);
    co_await warning;
    if (!load.Cancelled()) StopDisplay(display_, now_);
    co_return;
  }
  now_.CurrentVideoAddress = file;
  now_.CurrentVideoReferer = hostPage;
  playing_[Slot(group)] = index;
  WriteTVPlayerPage(file, "");
  PreparePlayerMemory(display_.Browser(), languageName_, now_.CurrentResumeKey);
  auto showing = ShowPlayerPage(display_.Browser(), kTVBufferName, load);
  const bool pageShown = co_await showing;
  if (!pageShown) co_return;
  display_.RestartAdStrip();
}

}  // namespace flickvane
