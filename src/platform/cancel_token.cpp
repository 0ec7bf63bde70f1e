/*
 * Registers callbacks on the state a source shares with its tokens, runs them once on the first
 * Cancel, and lets NewestLoad replace its current and episode sources.
 */
#include "platform/cancel_token.h"

#include <vector>

namespace flickvane {

int CancelToken::OnCancel(std::function<void()> onCancel) const {
  // A default token has no state, so nothing is kept and 0 makes Forget a no-op.
  if (!state_) return 0;
  if (Cancelled()) {
    onCancel();
    return 0;
  }
  const int id = state_->nextId++;
  state_->callbacks.emplace(id, std::move(onCancel));
  return id;
}

void CancelToken::Forget(int id) const {
  if (state_ && id) state_->callbacks.erase(id);
}

void CancelSource::Cancel() {
  if (state_->cancelled.exchange(true, std::memory_order_acq_rel)) return;
  // A callback may forget others or add none; run a copy.
  std::vector<std::function<void()>> callbacks;
  // Callbacks are moved out and the map cleared before any runs, so one that calls Forget does not
  // disturb the loop.
  for (auto& [id, callback] : state_->callbacks) callbacks.push_back(std::move(callback));
  state_->callbacks.clear();
  for (auto& callback : callbacks) callback();
}

CancelToken NewestLoad::Begin() {
  EndEpisode();
  return BeginWithinEpisode();
}

CancelToken NewestLoad::BeginWithinEpisode() {
  current_.Cancel();
  current_ = CancelSource();
  // After Close each fresh source is cancelled at once, so every token handed out is already
  // cancelled.
  if (closed_) current_.Cancel();
  return current_.Token();
}

void NewestLoad::CancelAll() {
  current_.Cancel();
  EndEpisode();
}

void NewestLoad::EndEpisode() {
  episode_.Cancel();
  episode_ = CancelSource();
  if (closed_) episode_.Cancel();
}

}  // namespace flickvane
