#pragma once

#include <string>

namespace flickvane {

// The single-instance mutex: an exclusive flock on "<name>.lock" in
// $XDG_RUNTIME_DIR (else the temp folder). The OS drops it when the process
// dies, so a crashed copy never blocks the next start.
class NamedMutex {
 public:
  enum class Result { Created, AlreadyExists, Failed };

  explicit NamedMutex(std::string name);
  ~NamedMutex();  // releases
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  Result Create();
  void Release();

  // The lock file's path; the running copy keeps its other per-user files
  // (the socket a second start talks to) beside it.
  std::string LockFilePath() const;

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace flickvane
