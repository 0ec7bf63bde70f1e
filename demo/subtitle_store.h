#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace flickvane::demo {

// Uploaded subtitle files, kept in memory under names the store draws itself
// (a client never chooses a name). Size and count are capped: the oldest
// upload is forgotten first; the pre-stored samples stay.
class SubtitleStore {
 public:
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr size_t kMaxUploads = 200;

  SubtitleStore();

  // The stored name, or nothing when the content is over the size cap.
  std::optional<std::string> Add(std::string content);
  void AddSample(const std::string& name, std::string content);
  std::optional<std::string> Find(const std::string& name) const;

 private:
  mutable std::mutex mutex_;
  std::mt19937_64 random_;
  std::map<std::string, std::string> files_;
  std::deque<std::string> uploadOrder_;
};

// Names of the samples stored at start (served as name + ".srt").
inline constexpr const char* kSampleSubtitleEnglish = "sample-en";
inline constexpr const char* kSampleSubtitleFrench = "sample-fr";

}  // namespace flickvane::demo
