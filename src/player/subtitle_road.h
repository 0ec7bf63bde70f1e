#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "platform/cancel_token.h"

namespace flickvane {

class Display;
class Prompts;
struct NowPlaying;

// "Load subtitle": uploads an SRT file the user chooses and plays the current
// video again with the captions of the stored copy. The upload is a display
// load like any other: a movie, an episode or Stop chosen meanwhile keeps the
// display and ends the upload; closing ends the command.
class SubtitleRoad {
 public:
  // languageName is read when the page is prepared; it must outlive the
  // road, as must the others.
  SubtitleRoad(Display& display, Prompts& prompts, NowPlaying& now, NewestLoad& displayLoads,
               const std::string& languageName);

  void LoadClicked();

 private:
  QCoro::Task<> Run();
  void TellFailure(const std::string& reason);

  Display& display_;
  Prompts& prompts_;
  NowPlaying& now_;
  NewestLoad& displayLoads_;
  const std::string& languageName_;
};

}  // namespace flickvane
