// "Load subtitle": uploads an SRT file and plays the current video again
// with the captions of the stored copy.
#include <QApplication>
#include <QPushButton>

#include "app/ui/main_window.h"
#include "components/failure_texts.h"
#include "components/translate.h"
#include "net/fetch_failure.h"
#include "net/subtitle_upload.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/road_waits.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "player/subtitles.h"

namespace flickvane {

namespace {

void TellSubtitleFailure(MainWindow& w, const std::string& reason) {
  (void)ShowMessageBox(&w, QMessageBox::Warning, QApplication::applicationName(),
                       QString::fromStdString(Translate(kSubtitlesFailed) + ": " + reason + ". " +
                                              Translate(kSubtitlesAdvice)));
}

struct Upload {
  std::string location;
  FetchFailure failure = FetchFailure::None;
};

QCoro::Task<> LoadSubtitleRoad(MainWindow& w) {
  const std::optional<std::string> path = co_await ChooseExistingFile(
      &w, QString::fromLatin1(kSubtitleDialogTitle), QString::fromLatin1(kSubtitleDialogFilter));
  if (!path || w.Closing()) co_return;
  // A file that cannot be read raises here: the road reports it and the page
  // stays as it is.
  SubtitleFile file = ReadSubtitleFile(*path);
  if (file.tooLarge) {
    (void)ShowMessageBox(&w, QMessageBox::Warning, QApplication::applicationName(),
                         QString::fromLatin1(kSubtitleTooLargeMessage));
    co_return;
  }
  // A failure leaves the video playing as it was and says why.
  if (!LooksLikeSubtitle(file.content)) {
    TellSubtitleFailure(w, Translate(kNotASubtitleFile));
    co_return;
  }
  // Newest wins: a movie, episode or Stop chosen while the file uploads
  // keeps the display (and ends the upload), and closing ends the command.
  const CancelToken load = w.BeginDisplayLoad();
  const std::string video = w.nowPlaying.CurrentVideoAddress;
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([path = *path, content = std::move(file.content), load] {
    const FetchScope network([load] { return !load.Cancelled(); });
    Upload result;
    result.location = UploadSubtitle(path, content);
    result.failure = LastFetchFailure();
    return result;
  });
  const Upload upload = co_await work;
  if (load.Cancelled()) co_return;
  const std::string name = SubtitleNameFromLocation(upload.location);
  if (name.empty()) {
    const FetchFailure failure = JudgeAnswer(upload.failure, upload.location, false);
    TellSubtitleFailure(w, Translate(FailureReasonText(failure)));
    co_return;
  }
  // The TV page serves movies too; an empty name gives a page without captions.
  WriteTVPlayerPage(video, name);
  PreparePlayerMemory(*w.displayBrowser, w.state.LanguageName, w.nowPlaying.CurrentResumeKey);
  const bool pageShown = co_await ShowPlayerPage(*w.displayBrowser, kTVBufferName, load);
  if (!pageShown) co_return;
  w.RestartAdStrip();
}

}  // namespace

void MainWindow::LoadSubtitleClicked() {
  if (nowPlaying.CurrentVideoAddress.empty()) {
    (void)ShowMessageBox(this, QMessageBox::Information, QApplication::applicationName(),
                         QString::fromLatin1(kNoVideoPlayingMessage));
    return;
  }
  StartRoad(LoadSubtitleRoad(*this));
}

}  // namespace flickvane
