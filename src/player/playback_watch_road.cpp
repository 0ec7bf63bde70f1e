/*
 * Hooks into the browser's player reports to note the first ready or error line, then polls that
 * note until a deadline or cancellation.
 */
#include "platform/qt/browser_control.h"
#include "platform/qt/road_waits.h"
#include "player/playback_watch.h"

namespace flickvane {
namespace {

// How often the road looks at what the page said.
constexpr unsigned kLookMs = 100;

}  // namespace

PlaybackWatch::PlaybackWatch(BrowserControl& browser)
    : browser_(&browser), previous_(browser.OnPlayerReport), heard_(std::make_shared<Heard>(Heard::Nothing)) {
  browser.OnPlayerReport = [heard = heard_, previous = previous_](const std::string& line) {
    // Only the first of the two reports counts; later lines leave the verdict alone.
    if (*heard == Heard::Nothing) {
      if (line == "video-ready") *heard = Heard::Ready;
      if (line == "media-error") *heard = Heard::Error;
    }
    if (previous) previous(line);
  };
}

PlaybackWatch::~PlaybackWatch() {
  if (browser_) browser_->OnPlayerReport = previous_;
}

QCoro::Task<bool> PlaybackWatch::Plays(unsigned ms, CancelToken load) {
  // Polls in 100 ms steps, so the limit rounds up: with ms 250 it sleeps three times, 300 ms in
  // all.
  for (unsigned waited = 0; *heard_ == Heard::Nothing && waited < ms; waited += kLookMs) {
    const bool wanted = co_await Sleep(kLookMs, load);
    if (!wanted) co_return false;
  }
  co_return *heard_ == Heard::Ready;
}

}  // namespace flickvane
