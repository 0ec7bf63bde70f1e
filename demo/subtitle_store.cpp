/*
 * Keeps subtitle files in memory under random names. One mutex guards them so uploads and lookups
 * can run from several server threads. Add draws a fresh name and evicts the oldest upload once
 * there are more than kMaxUploads. AddSample stores a file under a name the caller chooses and
 * never enters it in the upload order, so eviction never removes it.
 */
#include "demo/subtitle_store.h"

namespace flickvane::demo {

SubtitleStore::SubtitleStore() : random_(std::random_device{}()) {}

std::optional<std::string> SubtitleStore::Add(std::string content) {
  // The size check runs before the lock is taken, so oversized content never blocks other callers.
  if (content.size() > kMaxFileBytes) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::string name;
  do {
    static const char* hex = "0123456789abcdef";
    // Each name is 'u' followed by 12 hex digits taken from the low 48 bits of one 64-bit draw,
    // lowest nibble first. The loop draws again while the name is already taken, so a new upload
    // never overwrites a sample or an earlier upload.
    name.assign(13, 'u');
    uint64_t bits = random_();
    for (size_t i = 1; i < name.size(); ++i, bits >>= 4) name[i] = hex[bits & 15];
  } while (files_.count(name));
  files_[name] = std::move(content);
  uploadOrder_.push_back(name);
  // Each call adds one name, so at most one eviction brings the count back to kMaxUploads.
  if (uploadOrder_.size() > kMaxUploads) {
    files_.erase(uploadOrder_.front());
    uploadOrder_.pop_front();
  }
  return name;
}

void SubtitleStore::AddSample(const std::string& name, std::string content) {
  std::lock_guard lock(mutex_);
  files_[name] = std::move(content);
}

std::optional<std::string> SubtitleStore::Find(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

}  // namespace flickvane::demo
