#include "files/printer_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/report_pages.h"
#include "base/errors.h"
#include "base/cp437.h"
#include "base/file_io.h"

namespace korva {

namespace {

// One file being appended to, with what is needed to put it back.
struct Appending {
  std::string path;
  int fd = -1;
  bool existed = false;
  off_t size = 0;

  explicit Appending(const std::string& p) : path(p) {
    struct stat st {};
    existed = ::stat(path.c_str(), &st) == 0;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) raise_file_error(path, "cannot open", errno);
    if (::fstat(fd, &st) != 0) {
      const int e = errno;
      undo();
      ::close(fd);
      fd = -1;
      raise_file_error(path, "cannot open", e);
    }
    size = st.st_size;
  }
  Appending(const Appending&) = delete;
  Appending& operator=(const Appending&) = delete;
  ~Appending() {
    if (fd >= 0) ::close(fd);
  }

  void write(const std::string& bytes) {
    write_all(fd, bytes, path);
    if (::fsync(fd) != 0) raise_file_error(path, "cannot write", errno);
  }

  // Back to the state before the append; a file this append created goes.
  void undo() {
    if (!existed) {
      ::unlink(path.c_str());
    } else if (fd >= 0) {
      while (::ftruncate(fd, size) != 0 && errno == EINTR) {
      }
    }
  }
};

}  // namespace

std::string printer_text_utf8(const std::string& printer_bytes) {
  std::string out;
  out.reserve(printer_bytes.size() + printer_bytes.size() / 8);
  const std::size_t n = printer_bytes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = printer_bytes[i];
    if (c == '\r' && i + 1 < n && printer_bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (c == kPrinterEscape) {
      // ESC @ takes one byte after the escape, ESC t n two.
      if (i + 1 < n) i += printer_bytes[i + 1] == 't' ? 2 : 1;
    } else if (c == '\f') {
      out += c;
    } else {
      out += cp437_to_utf8(static_cast<unsigned char>(c));
    }
  }
  return out;
}

void append_printout(const std::string& prn_path, const std::string& txt_path,
                     const std::string& printer_bytes) {
  const std::string text = printer_text_utf8(printer_bytes);
  Appending prn(prn_path);
  try {
    Appending txt(txt_path);
    try {
      prn.write(printer_bytes);
      txt.write(text);
    } catch (...) {
      txt.undo();
      throw;
    }
  } catch (...) {
    prn.undo();
    throw;
  }
}

}  // namespace korva
