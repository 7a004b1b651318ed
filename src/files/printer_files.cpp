#include "files/printer_files.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "files/report_pages.h"
#include "base/errors.h"
#include "base/cp437.h"
#include "base/file_io.h"

namespace korva {

namespace {

[[noreturn]] void printer_not_ready(const std::string& path, const std::string& why) {
  raise_error(ErrorNumber::device_timeout, path + ": printer not ready: " + why);
}

// Holds SIGPIPE back while it lives, so that writing to a pipe whose reader
// has gone gives EPIPE instead of ending the program; a SIGPIPE raised
// meanwhile is taken away.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    sigprocmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHeld() {
    sigset_t pending;
    sigpending(&pending);
    if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    sigprocmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_{}, old_{};
  bool was_pending_ = false;
};

// Holds back, while it lives, every signal that ends the program (but the
// faults a program raises on itself), so that no signal ends it between the
// text copy and the printer bytes: a printout that a signal interrupts is
// put back first, and the signal then takes effect as the guard goes.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigfillset(&held_);
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGCHLD,
                          SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH, SIGURG})
      sigdelset(&held_, sig);
    pthread_sigmask(SIG_BLOCK, &held_, &old_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  // True when one of the held signals has arrived since (a SIGPIPE from a
  // printer pipe whose reader has gone is the write's own error).
  bool arrived() const {
    sigset_t pending;
    sigpending(&pending);
    for (int sig = 1; sig < NSIG; ++sig) {
      if (sig == SIGPIPE || sigismember(&held_, sig) != 1 || sigismember(&old_, sig) == 1) continue;
      if (sigismember(&pending, sig) == 1) return true;
    }
    return false;
  }

 private:
  sigset_t held_{}, old_{};
};

[[noreturn]] void interrupted(const std::string& path) {
  raise_error(ErrorNumber::device_io, path + ": the printout was stopped by a signal; nothing was printed");
}

// How often a wait for a printer that takes nothing looks for a signal.
constexpr int kSignalLookMs = 50;

// One file being appended to, with what is needed to put it back. The file
// may also be a device or a pipe to a spooler (how a user prints directly):
// those are written without blocking, and one that takes nothing within
// wait_ms is a printer that is not ready.
struct Appending {
  std::string path;
  int wait_ms;
  const EndingSignalsHeld& signals;
  int fd = -1;
  bool existed = false;
  bool regular = true;
  off_t size = 0;

  Appending(const std::string& p, int wait, const EndingSignalsHeld& held)
      : path(p), wait_ms(wait), signals(held) {
    struct stat st {};
    existed = ::stat(path.c_str(), &st) == 0;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                0666);
    if (fd < 0) {
      // A pipe nobody reads, or a device that is not there.
      if (errno == ENXIO || errno == ENODEV) printer_not_ready(path, "nothing reads from it");
      raise_file_error(path, "cannot open", errno);
    }
    if (::fstat(fd, &st) != 0) {
      const int e = errno;
      undo();
      ::close(fd);
      fd = -1;
      raise_file_error(path, "cannot open", e);
    }
    regular = S_ISREG(st.st_mode);
    size = st.st_size;
  }
  Appending(const Appending&) = delete;
  Appending& operator=(const Appending&) = delete;
  ~Appending() {
    if (fd >= 0) ::close(fd);
  }

  void write(const std::string& bytes) {
    if (regular) {
      write_all(fd, bytes, path);
      if (::fsync(fd) != 0) raise_file_error(path, "cannot write", errno);
      return;
    }
    SigpipeHeld held;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n >= 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (errno == EINTR) continue;
      if (errno == EPIPE) printer_not_ready(path, "the reader has gone");
      if (errno != EAGAIN) raise_file_error(path, "cannot write", errno);
      wait_until_ready();
    }
  }

  // Waits until the device or pipe takes more, looking for a signal that
  // ends the program now and then.
  void wait_until_ready() {
    for (int waited = 0;;) {
      if (signals.arrived()) interrupted(path);
      const int slice = std::max(0, std::min(kSignalLookMs, wait_ms - waited));
      pollfd ready{fd, POLLOUT, 0};
      const int polled = ::poll(&ready, 1, slice);
      if (polled > 0) return;
      if (polled < 0 && errno != EINTR) raise_file_error(path, "cannot write", errno);
      waited += slice;
      if (waited >= wait_ms) printer_not_ready(path, "it takes nothing");
    }
  }

  // Back to the state before the append; a file this append created goes.
  // What went to a pipe or a device cannot be taken back.
  void undo() {
    if (!existed) {
      ::unlink(path.c_str());
    } else if (fd >= 0 && regular) {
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
  std::size_t i = 0;
  while (i < n) {
    std::string line;
    bool printer_codes = false, ended = false;
    for (; i < n; ++i) {
      const char c = printer_bytes[i];
      if (c == '\r' && i + 1 < n && printer_bytes[i + 1] == '\n') {
        i += 2;
        ended = true;
        break;
      }
      if (c == kPrinterEscape) {
        // ESC @ takes one byte after the escape, ESC t n two.
        printer_codes = true;
        if (i + 1 < n) i += printer_bytes[i + 1] == 't' ? 2 : 1;
      } else if (c == '\f') {
        line += c;
      } else {
        line += cp437_to_utf8(static_cast<unsigned char>(c));
      }
    }
    // A line that held only printer set-up codes is not part of the report.
    if (printer_codes && line.empty()) continue;
    out += line;
    if (ended) out += '\n';
  }
  return out;
}

std::string all_results_text(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                             UnitSystem units) {
  return printer_text_utf8(all_results_report(c, res, g, units));
}

void append_printout(const std::string& prn_path, const std::string& txt_path,
                     const std::string& printer_bytes, int wait_ms) {
  const std::string text = printer_text_utf8(printer_bytes);
  const EndingSignalsHeld signals;
  Appending prn(prn_path, wait_ms, signals);
  try {
    Appending txt(txt_path, wait_ms, signals);
    // The text copy first: a printer pipe is the one that cannot be undone.
    try {
      txt.write(text);
      if (signals.arrived()) interrupted(prn_path);
      prn.write(printer_bytes);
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
