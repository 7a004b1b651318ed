#include "base/file_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "base/errors.h"

namespace korva {

namespace {

// How often a lock held by another program is tried again.
constexpr int kRetryMs = 20;

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FileLock::FileLock(const std::string& path, const std::string& shown_name, int wait_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;  // nothing there to lock
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      return;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {  // no locks on this file system: go on without
        ::close(fd);
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        raise_error(ErrorNumber::permission_denied, shown_name + ": another program keeps it locked; nothing was changed");
      }
      ::poll(nullptr, 0, kRetryMs);
    }
    // The file still at the path is the one locked: held.
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && same_file(now, opened)) {
      fd_ = fd;
      return;
    }
    ::close(fd);  // replaced while waiting: lock the file that is there now
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace korva
