/*
 * Replaces a file's contents so that readers see either the old text or the new, never a mix. The
 * new text goes to a sibling temporary file named after the process id, is synced and closed, and
 * is then renamed over the target, after which the directory is synced. The temporary name
 * NAME.<pid>.tmp ties replace_file to remove_stale_replacements: the latter parses such names back
 * with temp_name_pid and deletes those whose process no longer exists.
 */
#include "base/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "base/errors.h"
#include "base/file_io.h"

namespace korva {

namespace {

// The directory holding path, for the directory sync: "a/b/c" gives "a/b", "c" gives "." and "/c"
// gives "/".
std::string dir_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

constexpr char kTempSuffix[] = ".tmp";

// The process id of a temporary name NAME.<pid>.tmp and its NAME; 0 when the
// name is not of that form.
pid_t temp_name_pid(const std::string& file, std::string& name) {
  // sizeof counts the terminating NUL, so suffix is 4. For example, "cfg.1234.tmp" has the stem
  // "cfg.1234", giving name "cfg" and pid 1234; a stem starting with the dot would leave NAME
  // empty and is refused.
  const std::size_t suffix = sizeof kTempSuffix - 1;
  if (file.size() <= suffix || file.compare(file.size() - suffix, suffix, kTempSuffix) != 0) return 0;
  const std::string stem = file.substr(0, file.size() - suffix);
  const auto dot = stem.rfind('.');
  if (dot == std::string::npos || dot == 0) return 0;
  const std::string digits = stem.substr(dot + 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  name = stem.substr(0, dot);
  return static_cast<pid_t>(std::atol(digits.c_str()));
}

// Only ESRCH counts as gone; EPERM means the process exists under another user, so its file is
// kept.
bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string replacement_temp_path(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

void replace_file(const std::string& path, const std::string& text, const std::string& shown_name,
                  const std::function<void()>& before_rename) {
  const std::string tmp = replacement_temp_path(path);
  // With O_EXCL the open fails if anything, a symlink included, already has this name, so the text
  // always lands in a newly created file.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {  // left behind by an earlier process of the same id
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) raise_file_error(shown_name, "cannot create a temporary file", errno);
  try {
    struct stat old {};
    // Only a regular old file lends its permission bits; otherwise the mode is 0666 less the
    // umask.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    write_all(fd, text, shown_name);
    if (::fsync(fd) != 0) raise_file_error(shown_name, "cannot write", errno);
    // fd is cleared before close so that the catch block does not close the descriptor a second
    // time when close fails.
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) raise_file_error(shown_name, "cannot write", errno);
    // An exception thrown by before_rename also goes through the catch, so the temporary file is
    // removed and the old file is kept.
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
  // A failure to open or sync the directory is ignored, because the rename has already happened.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::vector<std::string> remove_stale_replacements(
    const std::string& dir, const std::function<bool(const std::string&)>& is_ours) {
  std::vector<std::string> removed;
  const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
  if (!d) return removed;
  while (const dirent* entry = ::readdir(d.get())) {
    const std::string file = entry->d_name;
    std::string name;
    const pid_t pid = temp_name_pid(file, name);
    // pid 0 marks a name that is not a temporary one. This process's own files are skipped because
    // it may be in the middle of a replace.
    if (pid <= 0 || pid == ::getpid() || !is_ours(name) || !process_gone(pid)) continue;
    const std::string path = join_path(dir, file);
    struct stat st {};
    // lstat does not follow links, so only regular files are unlinked; removed lists bare file
    // names, not paths.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
      removed.push_back(file);
  }
  return removed;
}

}  // namespace korva
