#include "base/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/file_io.h"

namespace korva {

namespace {

std::string dir_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string replacement_temp_path(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

void replace_file(const std::string& path, const std::string& text, const std::string& shown_name,
                  const std::function<void()>& before_rename) {
  const std::string tmp = replacement_temp_path(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {  // left behind by an earlier process of the same id
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) raise_file_error(shown_name, "cannot create a temporary file", errno);
  try {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    write_all(fd, text, shown_name);
    if (::fsync(fd) != 0) raise_file_error(shown_name, "cannot write", errno);
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) raise_file_error(shown_name, "cannot write", errno);
    if (before_rename) before_rename();
    if (::rename(tmp.c_str(), path.c_str()) != 0) raise_file_error(shown_name, "cannot replace", errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  // Make the rename itself durable; a file system that cannot sync a
  // directory has still renamed the file.
  const int dir = ::open(dir_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace korva
