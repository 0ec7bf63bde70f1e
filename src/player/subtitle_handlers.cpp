// "Load subtitle": uploads an SRT file and plays the current video again
// with the captions of the stored copy.
#include <QApplication>
#include <QPushButton>

#include "app/failure_texts.h"
#include "app/translate.h"
#include "app/ui/main_window.h"
#include "net/fetch_failure.h"
#include "net/subtitle_upload.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "player/player_memory_link.h"
#include "player/player_page.h"
#include "player/show_player_page.h"
#include "player/subtitles.h"

namespace flickvane {

void MainWindow::LoadSubtitleClicked() {
  if (state.CurrentVideoAddress.empty()) {
    ShowMessageBox(this, QMessageBox::Information, QApplication::applicationName(),
                   QString::fromLatin1(kNoVideoPlayingMessage));
    return;
  }
  const std::optional<std::string> path = ChooseExistingFile(
      this, QString::fromLatin1(kSubtitleDialogTitle), QString::fromLatin1(kSubtitleDialogFilter));
  if (!path) return;
  // A file that cannot be read raises here: the application reports it and
  // the page stays as it is.
  SubtitleFile file = ReadSubtitleFile(*path);
  if (file.tooLarge) {
    ShowMessageBox(this, QMessageBox::Warning, QApplication::applicationName(),
                   QString::fromLatin1(kSubtitleTooLargeMessage));
    return;
  }
  // A failure leaves the video playing as it was and says why.
  const auto tell = [this](const std::string& reason) {
    ShowMessageBox(this, QMessageBox::Warning, QApplication::applicationName(),
                   QString::fromStdString(Translate(kSubtitlesFailed) + ": " + reason + ". " +
                                          Translate(kSubtitlesAdvice)));
  };
  if (!LooksLikeSubtitle(file.content)) {
    tell(Translate(kNotASubtitleFile));
    return;
  }
  // Newest wins: a movie, episode or Stop chosen while the file uploads
  // keeps the display (and ends the upload), and closing ends the command.
  const unsigned load = BeginDisplayLoad();
  const std::string video = state.CurrentVideoAddress;
  std::string location;
  {
    const FetchScope network([this, load] { return DisplayLoadCurrent(load); });
    location = UploadSubtitle(*path, file.content);
  }
  file.content.clear();
  if (!DisplayLoadCurrent(load)) return;
  const std::string name = SubtitleNameFromLocation(location);
  if (name.empty()) {
    const FetchFailure failure = JudgeAnswer(LastFetchFailure(), location, false);
    tell(Translate(FailureReasonText(failure)));
    return;
  }
  // The TV page serves movies too; an empty name gives a page without captions.
  WriteTVPlayerPage(video, name);
  PreparePlayerMemory(*displayBrowser, state.LanguageName, state.CurrentResumeKey);
  ShowPlayerPage(*displayBrowser, kTVBufferName);
  if (!DisplayLoadCurrent(load)) return;
  RestartAdStrip();
}

}  // namespace flickvane
