#include "platform/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace flickvane {
namespace {

// $XDG_RUNTIME_DIR is private to the user. The shared temp folder is not, so
// there the user id goes into the name: another user's lock file must neither
// block nor be opened by us.
std::string LockPath(const std::string& name) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ec;
    if (std::filesystem::is_directory(runtime, ec)) return std::string(runtime) + "/" + name + ".lock";
  }
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return (temp / (name + "-" + std::to_string(::getuid()) + ".lock")).string();
}

}  // namespace

NamedMutex::NamedMutex(std::string name) : name_(std::move(name)) {}

NamedMutex::~NamedMutex() { Release(); }

NamedMutex::Result NamedMutex::Create() {
  if (fd_ >= 0) return Result::Created;
  std::string path = LockPath(name_);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Failed;
  // The lock belongs to this open file description, so a second object in
  // the same process is refused just like another process.
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::AlreadyExists : Result::Failed;
  }
  // The file itself stays: removing it would let a later start lock a new
  // file while an older copy still holds the old one.
  fd_ = fd;
  return Result::Created;
}

std::string NamedMutex::LockFilePath() const { return LockPath(name_); }

void NamedMutex::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace flickvane
