// An exclusive advisory lock on a file that cooperating programs read,
// change and replace: KORVAs running in one directory change the gas data
// file one at a time, each on the table the other left.
#pragma once
#include <string>

namespace korva {

// The lock is an flock() on the file at the path. Files are replaced by
// rename, which puts another file at the path and leaves the lock on the old
// one; so the lock is taken on the file found at the path and taken anew
// when a rename has put another file there meanwhile. Once held, the locked
// file is the one at the path until its holder replaces it, and a waiting
// program gets the file its holder put there.
class FileLock {
 public:
  // Waits up to wait_ms for another holder to let go, then throws a
  // ProgramError (permission denied) whose message starts with shown_name.
  // Without a regular file at the path, or on a file system that has no
  // locks, nothing is locked and held() is false.
  FileLock(const std::string& path, const std::string& shown_name, int wait_ms);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace korva
