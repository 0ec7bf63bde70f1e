#include "player/subtitle_road.h"

#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/fetch_failure.h"
#include "net/subtitle_upload.h"
#include "platform/qt/road_waits.h"
#include "player/display.h"
#include "player/now_playing.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/prompts.h"
#include "player/show_player_page.h"
#include "player/subtitles.h"

namespace flickvane {
namespace {

struct Upload {
  std::string location;
  FetchFailure failure = FetchFailure::None;
};

}  // namespace

SubtitleRoad::SubtitleRoad(Display& display, Prompts& prompts, NowPlaying& now, NewestLoad& displayLoads,
                           const std::string& languageName)
    : display_(display),
      prompts_(prompts),
      now_(now),
      displayLoads_(displayLoads),
      languageName_(languageName) {}

void SubtitleRoad::LoadClicked() {
  if (now_.CurrentVideoAddress.empty()) {
    prompts_.Inform(kNoVideoPlayingMessage);
    return;
  }
  StartRoad(Run());
}

void SubtitleRoad::TellFailure(const std::string& reason) {
  prompts_.Warn(Translate(kSubtitlesFailed) + ": " + reason + ". " + Translate(kSubtitlesAdvice));
}

QCoro::Task<> SubtitleRoad::Run() {
  const std::optional<std::string> path =
      co_await prompts_.ChooseExistingFile(kSubtitleDialogTitle, kSubtitleDialogFilter);
  // The window closed while the dialog was open.
  if (!path || displayLoads_.Closed()) co_return;
  // A file that cannot be read raises here: the road reports it and the page
  // stays as it is.
  SubtitleFile file = ReadSubtitleFile(*path);
  if (file.tooLarge) {
    prompts_.Warn(kSubtitleTooLargeMessage);
    co_return;
  }
  // The player is handed the text as UTF-8, whatever the file was written
  // in, so it needs no hint; guessing an encoding reads the whole file, so
  // it happens off the window's thread. A named awaiter: GCC 12 destroys a
  // temporary one twice.
  auto decoding = OffThread([content = std::move(file.content), language = languageName_] {
    return DecodeSubtitleFile(content, language);
  });
  SubtitleText subtitle = co_await decoding;
  if (displayLoads_.Closed()) co_return;
  // Nothing the player could show: the video plays on as it was.
  if (!subtitle.hasCue) {
    prompts_.Warn(Translate(kNoSubtitlesInFile));
    co_return;
  }
  // Newest wins: a movie, episode or Stop chosen while the file uploads
  // keeps the display (and ends the upload), and closing ends the command.
  // The same video with subtitles is no new episode: what the episode keeps
  // (its mirrors' answers) stays.
  const CancelToken load = displayLoads_.BeginWithinEpisode();
  const std::string video = now_.CurrentVideoAddress;
  auto work = OffThread([path = *path, text = std::move(subtitle.text), load] {
    const FetchScope network(load.StillWanted());
    Upload result;
    result.location = UploadSubtitle(path, text);
    result.failure = LastFetchFailure();
    return result;
  });
  const Upload upload = co_await work;
  if (load.Cancelled()) co_return;
  const std::string name = SubtitleNameFromLocation(upload.location);
  if (name.empty()) {
    const FetchFailure failure = JudgeAnswer(upload.failure, upload.location, false);
    TellFailure(Translate(FailureReasonText(failure)));
    co_return;
  }
  // The TV page serves movies too; an empty name gives a page without captions.
  WriteTVPlayerPage(video, name);
  PreparePlayerMemory(display_.Browser(), languageName_, now_.CurrentResumeKey);
  const bool pageShown = co_await ShowPlayerPage(display_.Browser(), kTVBufferName, load);
  if (!pageShown) co_return;
  display_.RestartAdStrip();
}

}  // namespace flickvane
