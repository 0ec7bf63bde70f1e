#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cancel_token.h"

namespace flickvane {

// A mirror's video file (empty when it cannot be resolved) and the file
// host's page it came from, which a player outside the program names as its
// referer.
struct ResolvedMirror {
  std::string file;
  std::string hostPage;
};

// The video files behind one episode's mirrors, each resolved at most once
// while that episode plays. The mirror the user watches comes first; the
// others follow in the background, so choosing one later needs no request.
// A direct file address may expire, so the answers live only as long as the
// episode: a new episode, Stop or closing drops them (the episode token),
// and every resolution still under way ends with its requests.
//
// Lives on the GUI thread; resolve runs on a worker thread and must stop
// soon once its token is cancelled.
class MirrorAnswers {
 public:
  // Resolutions under way at once: a host answers two requests of one
  // client in parallel without slowing the video already playing, and the
  // user's own choice never waits behind more than one other.
  static constexpr std::size_t kAtOnce = 2;

  // The file of mirror index; runs on a worker thread.
  using Resolve = std::function<ResolvedMirror(std::size_t index, const CancelToken& episode)>;

  MirrorAnswers(std::vector<std::string> addresses, bool withGateway, Resolve resolve, CancelToken episode);
  ~MirrorAnswers();
  MirrorAnswers(const MirrorAnswers&) = delete;
  MirrorAnswers& operator=(const MirrorAnswers&) = delete;

  // Which mirrors these answers are for.
  const std::vector<std::string>& Addresses() const { return addresses_; }
  bool WithGateway() const { return withGateway_; }
  bool Dropped() const { return episode_.Cancelled(); }

  // The file of mirror index for a road under load: the answer in hand, the
  // resolution under way (never a second one), or one started now ahead of
  // the background ones. Empty when the mirror cannot be resolved; nullopt
  // when load or the episode was cancelled first. A road retrying a mirror
  // the user chose (retryFailed) resolves an empty answer once more: a host
  // may have failed for a moment.
  QCoro::Task<std::optional<ResolvedMirror>> Answer(std::size_t index, CancelToken load, bool retryFailed);

  // Resolves every mirror not yet asked for, in list order, kAtOnce at a time.
  void ResolveTheRest();

  // Whether the answer of mirror index is in hand (tests, the benchmark).
  bool Known(std::size_t index) const;
  // Resolutions whose worker has not yet returned, dropped ones included
  // (tests wait for them to end after a drop).
  static int WorkersRunning();

  // The state the resolutions under way share with the answers.
  struct Shared;

 private:

  std::vector<std::string> addresses_;
  bool withGateway_;
  CancelToken episode_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace flickvane
