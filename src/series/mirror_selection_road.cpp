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
#include "player/navigation_rules.h"
#include "player/now_playing.h"
#include "player/playback_watch.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/prompts.h"
#include "player/show_player_page.h"
#include "series/eval_script_runner.h"
#include "series/file_host_resolvers.h"
#include "series/mirror_answers.h"
#include "series/mirror_lists.h"
#include "series/mirror_road.h"
#include "series/mirror_selection.h"
#include "series/script_page.h"

#include <algorithm>

namespace flickvane {
namespace {

// The video file behind a mirror and the file host's page it came from, on a
// worker thread: the show group's gateway first, then the file host's
// resolver (a packed script runs in the script runner browser meanwhile).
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

// A user's choice is a new display load that keeps the episode's answers.
CancelToken MirrorRoad::BeginChoiceLoad() { return displayLoads_.BeginWithinEpisode(); }

// The answers for the mirrors the combo now lists: those in hand, or new
// ones when the list changed (another episode, the other group's list).
std::shared_ptr<MirrorAnswers> MirrorRoad::AnswersFor(SeriesGroup group) {
  const bool withGateway = group == SeriesGroup::Shows;
  if (answers_ && !answers_->Dropped() && answers_->Addresses() == addresses_ &&
      answers_->WithGateway() == withGateway)
    return answers_;
  answersKept_.Cancel();
  answersKept_ = CancelSource();
  displayLoads_.Episode().OnCancel([kept = answersKept_]() mutable { kept.Cancel(); });
  const std::string referer = showEpisodeAddress_;
  // Made here, on the GUI thread where the engine lives; the workers share it.
  auto runner = std::make_shared<EvalScriptRunner>(scriptRunner_, answersKept_.Token());
  auto resolve = [addresses = addresses_, withGateway, referer, runner](std::size_t index,
                                                                         const CancelToken& episode) {
    return ResolveMirrorFile(addresses[index], withGateway, referer, *runner, episode);
  };
  answers_ = std::make_shared<MirrorAnswers>(addresses_, withGateway, resolve, answersKept_.Token());
  return answers_;
}

QCoro::Task<> MirrorRoad::PlayChosen(SeriesGroup group, std::optional<CancelToken> episodeLoad) {
  if (tab_.ShowsNoMirrors(group)) co_return;
  // Only the mirror list builder's own start is automatic; it belongs to the
  // builder's episode load.
  const bool automatic = episodeLoad.has_value();

  display_.SetWaitCaption(Translate("Loading TV Show"));
  const int index = tab_.ChosenMirror(group);
  const bool listed = index >= 0 && static_cast<size_t>(index) < addresses_.size();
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
  const CancelToken load = automatic ? *episodeLoad : BeginChoiceLoad();
  // The old video may go on beneath the cover while the choice resolves:
  // the panel names the mirror on its way.
  if (!automatic && listed)
    display_.SetWaitCaption(Translate("Loading TV Show") + "\n" + MirrorLabel(static_cast<size_t>(index) + 1));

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

  // With the setting on, a mirror that fails gives way to the next one of
  // the list, each under the same load: the user's own choice, Stop or
  // anything newer ends the walk at its next wait.
  for (std::size_t at = static_cast<size_t>(std::max(index, 0));; ++at) {
    const bool listedNow = listed && at < addresses_.size();
    ResolvedMirror resolved;
    std::shared_ptr<MirrorAnswers> answers;
    if (listedNow) {
      // The answer may be in hand or on its way already; a user's choice
      // gives a mirror that failed before another chance.
      answers = AnswersFor(group);
      auto answering = answers->Answer(at, load, !automatic && at == static_cast<size_t>(index));
      const std::optional<ResolvedMirror> answer = co_await answering;
      if (load.Cancelled()) co_return;
      resolved = answer.value_or(ResolvedMirror{});
    }
    if (!resolved.file.empty()) {
      now_.CurrentVideoAddress = resolved.file;
      now_.CurrentVideoReferer = resolved.hostPage;
      playing_[Slot(group)] = static_cast<int>(at);
      WriteTVPlayerPage(resolved.file, "");
      PreparePlayerMemory(display_.Browser(), languageName_, now_.CurrentResumeKey);
      // Listening before the page loads: its first frame may come at once.
      std::optional<PlaybackWatch> watch;
      if (tryNextMirror_) watch.emplace(display_.Browser());
      auto showing = ShowPlayerPage(display_.Browser(), kTVBufferName, load);
      const bool pageShown = co_await showing;
      if (!pageShown) co_return;
      display_.RestartAdStrip();
      // The video plays: the episode's other mirrors resolve meanwhile, so a
      // switch to one of them needs no request.
      if (answers) answers->ResolveTheRest();
      if (!watch) co_return;
      auto watching = watch->Plays(kLoadPanelIntervalMs + kFirstFrameAfterCoverMs, load);
      const bool plays = co_await watching;
      if (plays || load.Cancelled()) co_return;
    }
    if (!tryNextMirror_ || at + 1 >= addresses_.size() || at + 1 >= static_cast<size_t>(tab_.MirrorCount(group))) {
      auto warning = prompts_.WarnAndWait(kMirrorNotAvailable);
      co_await warning;
      if (!load.Cancelled()) StopDisplay(display_, now_);
      co_return;
    }
    ShowNextMirrorNote(group, at);
  }
}

// Mirror number at + 1 failed: the combo moves to the next one, and the
// wait panel, in front of whatever the failed one left, says so.
void MirrorRoad::ShowNextMirrorNote(SeriesGroup group, std::size_t at) {
  std::string note = Translate(kNextMirrorNote);
  for (const auto& [mark, number] : {std::pair{"%1", at + 1}, std::pair{"%2", at + 2}})
    if (const size_t where = note.find(mark); where != std::string::npos)
      note.replace(where, 2, std::to_string(number));
  display_.SetWaitCaption(note);
  tab_.ChooseMirror(group, static_cast<int>(at + 1));
  display_.ShowCover();
  display_.HideLogo();
  display_.StopUncoverTimer();
  display_.HideAdStrip();
  display_.ShowWaitPanelInFront();
}

}  // namespace flickvane
