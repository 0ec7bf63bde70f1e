#include <atomic>
#include <coroutine>
#include <deque>
#include <utility>

#include "platform/qt/road_waits.h"
#include "series/mirror_answers.h"

namespace flickvane {
namespace {

std::atomic<int> g_workersRunning{0};

}  // namespace

struct MirrorAnswers::Shared {
  enum class State { Idle, Wanted, Running, Done };
  struct Entry {
    State state = State::Idle;
    ResolvedMirror answer;
    // Roads waiting for this answer; each wakes its road at most once.
    std::vector<std::function<void()>> waiters;
  };

  std::vector<Entry> entries;
  // Mirrors a road asked for, newest first: they go before the background ones.
  std::deque<std::size_t> wanted;
  bool restWanted = false;
  std::size_t running = 0;
  Resolve resolve;
  CancelToken episode;

  void Pump(const std::shared_ptr<Shared>& self);
  std::optional<std::size_t> Next();
};

namespace {

// One resolution on a worker thread; its answer is kept unless the episode
// was dropped meanwhile (then the mirror is as if never asked for).
QCoro::Task<> RunResolution(std::shared_ptr<MirrorAnswers::Shared> shared, std::size_t index) {
  using State = MirrorAnswers::Shared::State;
  const MirrorAnswers::Resolve resolve = shared->resolve;
  const CancelToken episode = shared->episode;
  ++g_workersRunning;
  // A named awaiter: GCC 12 destroys a temporary one twice.
  auto work = OffThread([resolve, index, episode] {
    struct Ended {
      ~Ended() { --g_workersRunning; }
    } ended;
    return resolve(index, episode);
  });
  ResolvedMirror answer;
  try {
    answer = co_await work;
  } catch (...) {
    answer = {};
  }
  --shared->running;
  auto& entry = shared->entries[index];
  if (episode.Cancelled()) {
    entry.state = State::Idle;
  } else {
    entry.state = State::Done;
    entry.answer = std::move(answer);
  }
  auto waiters = std::move(entry.waiters);
  entry.waiters.clear();
  for (auto& wake : waiters) wake();
  shared->Pump(shared);
}

// Waits until the answer of one mirror comes, or the road or the episode is
// cancelled, whichever is first.
class EntryWait {
 public:
  EntryWait(std::shared_ptr<MirrorAnswers::Shared> shared, std::size_t index, CancelToken load)
      : shared_(std::move(shared)), index_(index), load_(std::move(load)) {}
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> road) {
    auto woken = std::make_shared<bool>(false);
    auto wake = [woken, road] {
      if (*woken) return;
      *woken = true;
      ResumeOnGuiThread(road);
    };
    shared_->entries[index_].waiters.push_back(wake);
    loadId_ = load_.OnCancel(wake);
    episodeId_ = shared_->episode.OnCancel(wake);
  }
  void await_resume() {
    load_.Forget(loadId_);
    shared_->episode.Forget(episodeId_);
  }

 private:
  std::shared_ptr<MirrorAnswers::Shared> shared_;
  std::size_t index_;
  CancelToken load_;
  int loadId_ = 0;
  int episodeId_ = 0;
};

}  // namespace

std::optional<std::size_t> MirrorAnswers::Shared::Next() {
  while (!wanted.empty()) {
    const std::size_t index = wanted.front();
    wanted.pop_front();
    if (entries[index].state == State::Wanted) return index;
  }
  if (restWanted)
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].state == State::Idle) return i;
  return std::nullopt;
}

void MirrorAnswers::Shared::Pump(const std::shared_ptr<Shared>& self) {
  while (running < kAtOnce && !episode.Cancelled()) {
    const std::optional<std::size_t> index = Next();
    if (!index) return;
    entries[*index].state = State::Running;
    ++running;
    StartRoad(RunResolution(self, *index));
  }
}

MirrorAnswers::MirrorAnswers(std::vector<std::string> addresses, bool withGateway, Resolve resolve,
                             CancelToken episode)
    : addresses_(std::move(addresses)),
      withGateway_(withGateway),
      episode_(episode),
      shared_(std::make_shared<Shared>()) {
  shared_->entries.resize(addresses_.size());
  shared_->resolve = std::move(resolve);
  shared_->episode = std::move(episode);
}

MirrorAnswers::~MirrorAnswers() = default;

QCoro::Task<std::optional<ResolvedMirror>> MirrorAnswers::Answer(std::size_t index, CancelToken load,
                                                                 bool retryFailed) {
  using State = Shared::State;
  // The roads under way keep the answers alive, also once a newer episode
  // replaced them.
  const std::shared_ptr<Shared> shared = shared_;
  if (index >= shared->entries.size()) co_return ResolvedMirror{};
  {
    auto& entry = shared->entries[index];
    if (entry.state == State::Done && retryFailed && entry.answer.file.empty()) entry.state = State::Idle;
    if (entry.state == State::Idle || entry.state == State::Wanted) {
      entry.state = State::Wanted;
      shared->wanted.push_front(index);
      shared->Pump(shared);
    }
  }
  for (;;) {
    if (load.Cancelled() || shared->episode.Cancelled()) co_return std::nullopt;
    const auto& entry = shared->entries[index];
    if (entry.state == State::Done) co_return entry.answer;
    EntryWait waiting(shared, index, load);
    co_await waiting;
  }
}

void MirrorAnswers::ResolveTheRest() {
  shared_->restWanted = true;
  shared_->Pump(shared_);
}

bool MirrorAnswers::Known(std::size_t index) const {
  return index < shared_->entries.size() && shared_->entries[index].state == Shared::State::Done;
}

int MirrorAnswers::WorkersRunning() { return g_workersRunning.load(); }

}  // namespace flickvane
