/*
 * Whole-file reading and writing on raw descriptors. read_file opens once and does every check on
 * that descriptor, so the file checked is the file read. The size cap is applied before reading
 * and again while reading. Every failure goes through raise_file_error or raise_error, and
 * Descriptor closes the file on either path out.
 */
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"

namespace korva {

std::string join_path(const std::string& dir, const std::string& name) {
  // "" and "." both mean the working directory, so the bare name is returned without a "./"
  // prefix.
  if (dir.empty() || dir == ".") return name;
  return dir + "/" + name;
}

void raise_file_error(const std::string& shown_name, const char* what, int errno_value,
                      SourceSite site) {
  // The message reads "shown_name: what: " followed by the system's text for the errno.
  raise_error(error_number_for_errno(errno_value),
              shown_name + ": " + what + ": " + std::strerror(errno_value), site);
}

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string read_file(const std::string& path, const std::string& shown_name,
                      std::size_t max_size) {
  // Non-blocking, so that opening a FIFO with no writer cannot hang.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  // errno is read straight after the failed call, before anything else can change it.
  if (file.fd < 0) raise_file_error(shown_name, "cannot open", errno);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) raise_file_error(shown_name, "cannot open", errno);
  // A directory is reported with EISDIR, so it maps to a path access error, while other
  // non-regular files get bad file data.
  if (S_ISDIR(st.st_mode)) raise_file_error(shown_name, "cannot open", EISDIR);
  if (!S_ISREG(st.st_mode))
    raise_error(ErrorNumber::bad_file_data, shown_name + " is not a regular file");
  // st_size cannot be negative for a regular file, so the cast to unsigned compares it safely with
  // the cap.
  if (static_cast<unsigned long long>(st.st_size) > max_size)
    raise_error(ErrorNumber::bad_file_data, shown_name + " is too large (more than " +
                                       std::to_string(max_size) + " bytes)");
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, buf, sizeof buf);
    if (n < 0) {
      // A read interrupted by a signal is simply retried.
      if (errno == EINTR) continue;
      raise_file_error(shown_name, "cannot read", errno);
    }
    if (n == 0) break;
    // A file that grew since fstat is still held to the cap.
    if (text.size() + static_cast<std::size_t>(n) > max_size)
      raise_error(ErrorNumber::bad_file_data, shown_name + " is too large (more than " +
                                         std::to_string(max_size) + " bytes)");
    text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

void write_all(int fd, const std::string& bytes, const std::string& shown_name) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      raise_file_error(shown_name, "cannot write", errno);
    }
    // write may write fewer bytes than asked; the loop goes on from where it stopped until none
    // are left.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace korva
