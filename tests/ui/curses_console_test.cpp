#include "ui/curses_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "shell/errors.h"
#include "ui/keys.h"

// ncurses keeps one block of terminal settings for the life of the process;
// leak checking (in sanitizer builds) should not count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }

namespace korva {
namespace {

// Pins the environment a console reads (TERM, locale, size, NO_COLOR) and
// puts it and the process locale back afterwards.
class PinnedEnv {
 public:
  PinnedEnv(std::map<std::string, const char*> vars) {
    saved_locale_ = std::setlocale(LC_CTYPE, nullptr);
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value) setenv(name.c_str(), value, 1); else unsetenv(name.c_str());
    }
  }
  ~PinnedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
    }
    std::setlocale(LC_CTYPE, saved_locale_.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
  std::string saved_locale_;
};

PinnedEnv xterm_env(const char* locale = "C.UTF-8", const char* no_color = nullptr) {
  return PinnedEnv({{"TERM", "xterm-256color"}, {"LC_ALL", locale}, {"LINES", "25"},
                    {"COLUMNS", "80"}, {"NO_COLOR", no_color}});
}

Grid blank_grid() {
  Grid g;
  for (auto& row : g) row.fill(Cell{' ', 0x17});
  return g;
}

// A pseudo-terminal of a given size: the console talks to the slave side,
// the test reads what it sends and types keys on the master side.
class Pty {
 public:
  Pty(int rows, int cols) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pty slave");
    resize(rows, cols);
    out_ = fdopen(dup(slave_), "w");
  }
  ~Pty() {
    std::fclose(out_);
    close(slave_);
    close(master_);
  }
  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  CursesOptions options(bool handle_signals = false) const {
    CursesOptions o;
    o.output = out_;
    o.input_fd = slave_;
    o.handle_signals = handle_signals;
    return o;
  }
  void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // Everything sent so far, waiting up to timeout_ms for the first byte.
  std::string drain(int timeout_ms = 1000) {
    std::string got;
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, got.empty() ? timeout_ms : 50) > 0) {
      char buf[4096];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }
  // Reads until the output contains text, for at most a few seconds.
  std::string read_until(const std::string& text) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      got += drain(100);
    }
    return got;
  }
  int slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::FILE* out_ = nullptr;
};

TEST(CursesConsole, ShowsBoxCharactersAndColoursThenSendsOnlyChangedCells) {
  auto env = xterm_env();
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  EXPECT_TRUE(console.has_colour());
  Grid g = blank_grid();
  g[0][0] = Cell{201, 0x1E};  // yellow on blue
  g[0][1] = Cell{219, 0x04};  // red on black
  console.present(g, 25, 1);
  const std::string first = pty.drain();
  EXPECT_NE(first.find("\x1b[93m\x1b[44m\u2554"), std::string::npos) << first;
  EXPECT_NE(first.find("\x1b[31m\x1b[40m\u2588"), std::string::npos) << first;

  g[11][39] = Cell{205, 0x1E};
  console.present(g, 12, 41);
  const std::string change = pty.drain();
  EXPECT_NE(change.find("\u2550"), std::string::npos);
  EXPECT_LT(change.size(), 40u) << change;
  console.present(g, 12, 41);
  EXPECT_EQ(pty.drain(100), "");
}

TEST(CursesConsole, AsciiStandInsOutsideUtf8AndMonochromeWithNoColor) {
  auto env = xterm_env("C", "1");
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  EXPECT_FALSE(console.has_colour());
  Grid g = blank_grid();
  g[0][0] = Cell{201, 0x70};  // a light background: reverse video
  g[0][1] = Cell{205, 0x70};
  console.present(g, 25, 1);
  const std::string out = pty.drain();
  EXPECT_NE(out.find("7m+="), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[3"), std::string::npos) << "no colours expected: " << out;
}

TEST(CursesConsole, DecodesKeysAndActsOnALoneEsc) {
  auto env = xterm_env();
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  console.present(blank_grid(), 1, 1);
  pty.drain();
  pty.type("\x1b[A\x1bOPa\x1b" "0\r\x7f\x03\x1b");
  const std::string expected[] = {special_key(scan::up), special_key(scan::f1), "a",
                                  special_key(scan::f10), "\r", "\x08",
                                  special_key(scan::f10), "\x1b"};
  for (const std::string& key : expected) EXPECT_EQ(console.read_key(), key);
}

TEST(CursesConsole, QuitSignalBecomesQuitProgramAndHandlersAreRestored) {
  auto env = xterm_env();
  Pty pty(25, 80);
  struct sigaction term_before {}, segv_before {};
  sigaction(SIGTERM, nullptr, &term_before);
  sigaction(SIGSEGV, nullptr, &segv_before);
  {
    CursesConsole console(pty.options(true));
    std::raise(SIGTERM);
    try {
      console.read_key();
      ADD_FAILURE() << "read_key returned after SIGTERM";
    } catch (const QuitProgram& q) {
      EXPECT_EQ(q.exit_code, 128 + SIGTERM);
    }
  }
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, term_before.sa_handler);
  sigaction(SIGSEGV, nullptr, &now);
  EXPECT_EQ(now.sa_handler, segv_before.sa_handler);
}

TEST(CursesConsole, EndOfInputEndsTheProgramCleanly) {
  auto env = xterm_env();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[1]);
  std::FILE* out = std::tmpfile();
  CursesOptions o;
  o.output = out;
  o.input_fd = fds[0];
  o.handle_signals = false;
  {
    CursesConsole console(o);
    EXPECT_THROW(console.read_key(), QuitProgram);
  }
  close(fds[0]);
  std::fclose(out);
}

TEST(CursesConsole, SmallWindowAsksForMoreRoomAndComesBackWhenItGrows) {
  auto env = PinnedEnv({{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"LINES", nullptr},
                        {"COLUMNS", nullptr}, {"NO_COLOR", nullptr}});
  Pty pty(25, 80);
  CursesConsole console(pty.options(true));
  Grid g = blank_grid();
  g[0][0] = Cell{201, 0x1E};
  console.present(g, 25, 1);
  pty.drain();

  pty.resize(20, 60);
  std::raise(SIGWINCH);
  std::string while_small;
  std::thread user([&] {
    // Typed while the window is small: refused with a bell.
    while_small = pty.read_until("25 rows");
    pty.type("x");
    while_small += pty.read_until("\a");
    pty.resize(25, 80);
    std::raise(SIGWINCH);
    pty.type("b");
  });
  const std::string key = console.read_key();
  user.join();
  EXPECT_EQ(key, "b");
  EXPECT_NE(while_small.find("Please make this window at least 80 columns by 25 rows."), std::string::npos)
      << while_small;
  EXPECT_NE(while_small.find('\a'), std::string::npos);
  EXPECT_NE(pty.drain().find("\u2554"), std::string::npos) << "screen repainted after growing";
}

TEST(CursesConsole, CrashSignalRestoresTheTerminalBeforeDying) {
  auto env = xterm_env();
  Pty pty(25, 80);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  ASSERT_TRUE(before.c_lflag & ICANON);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    CursesConsole console(pty.options(true));
    console.present(blank_grid(), 1, 1);
    std::raise(SIGSEGV);
    _exit(0);
  }
  const std::string out = pty.read_until("\x1b[?1049l");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "left the alternate screen";
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
  EXPECT_TRUE(after.c_lflag & ICANON) << "line mode back";
  EXPECT_TRUE(after.c_lflag & ECHO) << "echo back";
}

TEST(CursesConsole, UnusableTerminalGivesAPlainMessage) {
  const struct {
    const char* term;
    const char* says;
  } cases[] = {
      {nullptr, "TERM is not set"},
      {"", "TERM is not set"},
      {"no-such-terminal-here", "\"no-such-terminal-here\""},
      {"dumb", "cannot place the cursor"},
  };
  for (const auto& c : cases) {
    auto env = PinnedEnv({{"TERM", c.term}, {"LINES", "25"}, {"COLUMNS", "80"}});
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    std::FILE* out = std::tmpfile();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    CursesOptions o;
    o.output = out;
    o.input_fd = fds[0];
    o.handle_signals = true;
    try {
      CursesConsole console(o);
      ADD_FAILURE() << "accepted TERM=" << (c.term ? c.term : "(unset)");
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    std::fclose(out);
    close(fds[0]);
    close(fds[1]);
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler) << "handlers left behind";
  }
}

}  // namespace
}  // namespace korva
