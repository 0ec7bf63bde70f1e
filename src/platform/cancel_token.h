#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace flickvane {

// Thrown out of a wait whose road was cancelled meanwhile; the road's outer
// frame catches it and ends without touching anything more.
struct RoadCancelled {};

// Whether a road is still wanted. The one who starts a road keeps the
// CancelSource; the road and everything it waits on hold CancelTokens. Any
// thread may ask Cancelled() (a fetch on a worker thread asks between polls);
// callbacks are added and run on the thread that cancels (the GUI thread), so
// a wait can end at once instead of at its own time.
class CancelToken {
 public:
  CancelToken() = default;  // a token nobody cancels

  bool Cancelled() const { return state_ && state_->cancelled.load(std::memory_order_acquire); }
  explicit operator bool() const { return !Cancelled(); }
  // The question a fetch or a parse asks as it goes: is the road still wanted?
  std::function<bool()> StillWanted() const {
    return [token = *this] { return !token.Cancelled(); };
  }

  // Runs onCancel when the token is cancelled (at once if it already is);
  // returns a number for Forget. A token nobody cancels keeps nothing.
  int OnCancel(std::function<void()> onCancel) const;
  void Forget(int id) const;

 private:
  friend class CancelSource;
  struct State {
    std::atomic<bool> cancelled{false};
    std::map<int, std::function<void()>> callbacks;
    int nextId = 1;
  };
  explicit CancelToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class CancelSource {
 public:
  CancelSource() : state_(std::make_shared<CancelToken::State>()) {}
  CancelToken Token() const { return CancelToken(state_); }
  // Marks every token cancelled and runs their callbacks once.
  void Cancel();
  bool Cancelled() const { return state_->cancelled.load(std::memory_order_acquire); }

 private:
  std::shared_ptr<CancelToken::State> state_;
};

// Newest wins among the loads of one kind: Begin cancels the load before it
// and hands out the new one's token. CancelAll ends every load (Stop,
// closing); after Close no load is wanted again.
//
// Some loads only show the same video another way (another mirror of the
// episode playing, its subtitles): BeginWithinEpisode cancels the load
// before it like Begin, but what belongs to the episode (the episode token,
// and what it keeps, such as its resolved mirrors) stays. Begin, CancelAll
// and Close end the episode too.
class NewestLoad {
 public:
  CancelToken Begin();
  CancelToken BeginWithinEpisode();
  // The token of the load now running (a mirror the program itself starts
  // belongs to the episode load that started it).
  CancelToken Current() const { return current_.Token(); }
  // Cancelled when the episode the display plays ends; a fresh one follows
  // at once, so what a load after Stop keeps lives until the next episode.
  CancelToken Episode() const { return episode_.Token(); }
  void CancelAll();
  void Close() {
    closed_ = true;
    CancelAll();
  }
  bool Closed() const { return closed_; }

 private:
  void EndEpisode();

  CancelSource current_;
  CancelSource episode_;
  bool closed_ = false;
};

}  // namespace flickvane
