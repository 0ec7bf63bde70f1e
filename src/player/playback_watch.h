#pragma once

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/cancel_token.h"

namespace flickvane {

class BrowserControl;

// How long a player page may take to show its video's first frame: the
// cover lifts kLoadPanelIntervalMs after the page loaded, and the video gets
// this long after that.
inline constexpr unsigned kFirstFrameAfterCoverMs = 15000;

// What the player page of one video says of it (the player script reports
// "video-ready" with its first frame, "media-error" when the file cannot be
// played). Listens from its construction, so make it before the page is
// shown; the browser's own report handler goes on receiving every line, and
// gets its place back when the watch ends.
class PlaybackWatch {
 public:
  explicit PlaybackWatch(BrowserControl& browser);
  ~PlaybackWatch();
  PlaybackWatch(const PlaybackWatch&) = delete;
  PlaybackWatch& operator=(const PlaybackWatch&) = delete;

  // True once the first frame is there; false on a media error or when no
  // frame came within ms; false as well when load is cancelled first (the
  // caller asks load).
  QCoro::Task<bool> Plays(unsigned ms, CancelToken load);

 private:
  enum class Heard { Nothing, Ready, Error };
  QPointer<BrowserControl> browser_;
  std::function<void(const std::string&)> previous_;
  std::shared_ptr<Heard> heard_;
};

}  // namespace flickvane
