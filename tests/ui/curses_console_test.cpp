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
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/errors.h"
#include "ui/key.h"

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

  // One cell away from the cursor: that cell alone, far from the 2,000 of
  // a repaint.
  g[11][39] = Cell{205, 0x1E};
  console.present(g, 12, 41);
  const std::string change = pty.drain();
  EXPECT_NE(change.find("\u2550"), std::string::npos);
  EXPECT_LT(change.size(), 48u) << change;
  // A character typed in the usual colours at the cursor: that character only.
  g[11][40] = Cell{'7', 0x17};
  console.present(g, 12, 42);
  EXPECT_EQ(pty.drain(), "7");
  console.present(g, 12, 42);
  EXPECT_EQ(pty.drain(100), "");
}

// A terminal described as wrapping to the next row as soon as the last
// column is written (TERM=ansi) may wrap only at the next character, as an
// xterm or tmux does: each row that goes out is followed by the absolute
// address of the next row's start, not by a move from where a wrap would
// have left the cursor.
TEST(CursesConsole, WhereTheLastColumnWrapsAtOnceEachRowEndsAtAnAbsoluteAddress) {
  auto env = PinnedEnv({{"TERM", "ansi"}, {"LC_ALL", "C"}, {"LINES", "25"}, {"COLUMNS", "80"},
                        {"NO_COLOR", nullptr}});
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  Grid g = blank_grid();
  for (int r = 0; r < 24; ++r) {
    g[r][0] = Cell{'<', 0x17};
    g[r][79] = Cell{'>', 0x17};
  }
  console.present(g, 0, 0);
  const std::string out = pty.drain();
  for (int r = 1; r <= 24; ++r) {
    const std::regex row_then_address(">(\x1b\\[[0-9;]*m)*\x1b\\[" + std::to_string(r + 1) + ";1H");
    EXPECT_TRUE(std::regex_search(out, row_then_address)) << "row " << r << ": " << out;
  }
}

TEST(CursesConsole, EightColourTerminalShowsBrightColoursBold) {
  auto env = PinnedEnv({{"TERM", "xterm"}, {"LC_ALL", "C.UTF-8"}, {"LINES", "25"}, {"COLUMNS", "80"},
                        {"NO_COLOR", nullptr}});
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  EXPECT_TRUE(console.has_colour());
  Grid g = blank_grid();
  g[0][0] = Cell{201, 0x1E};  // yellow on blue: bold brown on blue
  console.present(g, 25, 1);
  const std::string out = pty.drain();
  EXPECT_TRUE(std::regex_search(out, std::regex("\\[[0-9;]*1m(\x1b\\[[34][34]m)*\u2554"))) << out;
  EXPECT_NE(out.find("\x1b[33m"), std::string::npos) << out;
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
  EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[(3|4|9|10)[0-9]m"))) << "no colours expected: " << out;
}

// A menu item's first letter (white on magenta) and the item's text (white
// on blue) both come out bold in monochrome; the letter is underlined too,
// whether colours are turned off or the terminal has none.
TEST(CursesConsole, MonochromeKeepsFirstLettersApartFromTheirItems) {
  const struct {
    const char* term;
    const char* no_color;
  } cases[] = {{"xterm-256color", "1"}, {"linux", "1"}, {"vt100", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    auto env = PinnedEnv({{"TERM", c.term}, {"LC_ALL", "C.UTF-8"}, {"LINES", "25"}, {"COLUMNS", "80"},
                          {"NO_COLOR", c.no_color}});
    Pty pty(25, 80);
    CursesConsole console(pty.options());
    EXPECT_FALSE(console.has_colour());
    Grid g = blank_grid();
    g[8][30] = Cell{'G', 0x5F};
    for (int i = 0; i < 3; ++i) g[8][31 + i] = Cell{static_cast<std::uint8_t>("own"[i]), 0x1F};
    console.present(g, 0, 0);
    const std::string out = pty.drain();
    // The attribute sequences sent right before a text.
    const auto sgr_before = [&out](const std::string& text) {
      std::smatch m;
      const std::regex sgr_then_text("((\x1b\\(B)?\x1b\\[[0-9;]*m\x0f?)+" + text);
      return std::regex_search(out, m, sgr_then_text) ? m.str(0) : std::string("(not sent)");
    };
    const std::regex underline("[\\[;]4[;m]");
    EXPECT_TRUE(std::regex_search(sgr_before("G"), underline)) << out;
    const std::string own = sgr_before("own");
    EXPECT_NE(own, "(not sent)") << out;
    EXPECT_FALSE(std::regex_search(own, underline)) << out;
  }
}

TEST(CursesConsole, DecodesKeysAndActsOnALoneEsc) {
  auto env = xterm_env();
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  console.present(blank_grid(), 1, 1);
  pty.drain();
  pty.type("\x1b[A\x1bOPa\x1b" "0\r\x7f\x03\x1b");
  const Key expected[] = {Key::up,  Key::f1, 'a', Key::f10, Key::enter, Key::backspace,
                          Key::f10, Key::esc};
  for (const Key key : expected) EXPECT_EQ(console.read_key(), key);
}

// Alt+x comes as Esc and x in one go: the x follows the Esc. An Esc that
// acted on its own is followed by nothing.
TEST(CursesConsole, TellsAltLetterFromEscThenLetter) {
  auto env = xterm_env();
  Pty pty(25, 80);
  CursesConsole console(pty.options());
  console.present(blank_grid(), 1, 1);
  pty.drain();
  pty.type("\x1bx");
  EXPECT_EQ(console.read_key(), Key::esc);
  EXPECT_TRUE(console.key_follows());
  EXPECT_EQ(console.read_key(), Key('x'));
  EXPECT_FALSE(console.key_follows());
  pty.type("\x1b");
  EXPECT_EQ(console.read_key(), Key::esc);
  EXPECT_FALSE(console.key_follows());
  pty.type("x");
  EXPECT_EQ(console.read_key(), Key('x'));
}

TEST(CursesConsole, QuitSignalBecomesQuitProgramAndHandlersAreRestored) {
  auto env = xterm_env();
  Pty pty(25, 80);
  const int watched[] = {SIGTERM, SIGSEGV, SIGUSR1, SIGPIPE, SIGWINCH};
  std::map<int, struct sigaction> before;
  for (int sig : watched) sigaction(sig, nullptr, &before[sig]);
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
  for (int sig : watched) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before[sig].sa_handler) << "signal " << sig;
  }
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

// Shrunk below 80x24 the console asks for a larger window and refuses keys;
// at 80x24 the grid comes back without row 25 (the key-label line), and a
// cursor there is hidden.
TEST(CursesConsole, SmallWindowAsksForMoreRoomAndComesBackWhenItGrows) {
  auto env = PinnedEnv({{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"LINES", nullptr},
                        {"COLUMNS", nullptr}, {"NO_COLOR", nullptr}});
  Pty pty(25, 80);
  CursesConsole console(pty.options(true));
  Grid g = blank_grid();
  g[0][0] = Cell{201, 0x1E};
  for (int i = 0; i < 5; ++i) g[24][i] = Cell{static_cast<std::uint8_t>("LABEL"[i]), 0x30};
  console.present(g, 12, 1);
  EXPECT_NE(pty.drain().find("LABEL"), std::string::npos);

  pty.resize(23, 60);
  std::raise(SIGWINCH);
  std::string while_small, grown;
  std::thread user([&] {
    // Typed while the window is small: refused with a bell.
    while_small = pty.read_until("to quit.");
    pty.type("x");
    while_small += pty.read_until("\a");
    pty.resize(24, 80);
    std::raise(SIGWINCH);
    grown = pty.read_until("\u2554");
    console.present(g, 25, 1);  // the cursor on the row not shown
    grown += pty.drain();
    pty.type("b");
  });
  const Key key = console.read_key();
  user.join();
  EXPECT_EQ(key, Key('b'));
  for (const char* text : {"Please make this window at least 80 columns by 24 rows.", "It is now 60 by 23.",
                           "Press q or Ctrl-C to quit.", "\a"}) {
    EXPECT_NE(while_small.find(text), std::string::npos) << text << " in " << while_small;
  }
  EXPECT_NE(grown.find("\u2554"), std::string::npos) << "screen repainted after growing";
  EXPECT_EQ(grown.find("LABEL"), std::string::npos) << "row 25 shown on 24 rows: " << grown;
  EXPECT_NE(grown.find("\x1b[?25l"), std::string::npos) << "cursor on row 25 not hidden: " << grown;
}

// While the window is too small, q and Ctrl-C (and F10, which Ctrl-C stands
// for) end the program cleanly.
TEST(CursesConsole, SmallWindowEndsTheProgramOnQOrCtrlC) {
  auto env = PinnedEnv({{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"LINES", nullptr},
                        {"COLUMNS", nullptr}, {"NO_COLOR", nullptr}});
  for (const char* typed : {"q", "Q", "\x03", "\x1b[21~"}) {
    Pty pty(20, 70);
    CursesConsole console(pty.options());
    EXPECT_NE(pty.read_until("to quit.").find("Press q or Ctrl-C to quit."), std::string::npos);
    pty.type(std::string("a") + typed);
    try {
      console.read_key();
      ADD_FAILURE() << "read_key returned a key while the window was too small";
    } catch (const QuitProgram& q) {
      EXPECT_EQ(q.exit_code, 0);
    }
  }
}

// Every signal that ends the program gives the terminal back first: the
// alternate screen left (or, without one, the screen cleared), line mode and
// echo back. A second quit signal while the first waits ends it at once.
TEST(CursesConsole, EndingSignalsRestoreTheTerminalBeforeDying) {
  const struct {
    int sig;
    int times;
    const char* term;
    const char* leaves_with;
  } cases[] = {
      {SIGSEGV, 1, "xterm-256color", "\x1b[?1049l"}, {SIGABRT, 1, "xterm-256color", "\x1b[?1049l"},
      {SIGQUIT, 1, "xterm-256color", "\x1b[?1049l"}, {SIGPIPE, 1, "xterm-256color", "\x1b[?1049l"},
      {SIGUSR1, 1, "xterm-256color", "\x1b[?1049l"}, {SIGUSR2, 1, "xterm-256color", "\x1b[?1049l"},
      {SIGALRM, 1, "xterm-256color", "\x1b[?1049l"}, {SIGTERM, 2, "xterm-256color", "\x1b[?1049l"},
      {SIGUSR1, 1, "vt100", "\x1b[H\x1b[J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.sig)) + " on " + c.term);
    auto env = PinnedEnv({{"TERM", c.term}, {"LC_ALL", "C.UTF-8"}, {"LINES", nullptr}, {"COLUMNS", nullptr}});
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
      Grid g = blank_grid();
      g[5][5] = Cell{219, 0x1E};
      console.present(g, 1, 1);
      for (int i = 0; i < c.times; ++i) std::raise(c.sig);
      _exit(0);
    }
    const std::string out = pty.read_until(c.leaves_with);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.sig);
    const std::size_t drawn = out.find("\u2588");
    EXPECT_NE(drawn, std::string::npos) << out;
    EXPECT_NE(out.find(c.leaves_with, drawn), std::string::npos) << out;
    termios after{};
    ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
    EXPECT_TRUE(after.c_lflag & ICANON) << "line mode back";
    EXPECT_TRUE(after.c_lflag & ECHO) << "echo back";
  }
}

// Every ordinary way out leaves a clear screen with the cursor shown: on a
// terminal with an alternate screen by leaving it, on one without (the Linux
// console, a VT100) by clearing the screen last.
TEST(CursesConsole, LeavingLeavesAClearScreen) {
  const struct {
    const char* term;
    const char* ends_with;
  } cases[] = {
      {"xterm-256color", "\x1b[?1049l"},
      {"linux", "\x1b[H\x1b[J"},
      {"vt100", "\x1b[H\x1b[J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    auto env = PinnedEnv({{"TERM", c.term}, {"LC_ALL", "C.UTF-8"}, {"LINES", nullptr}, {"COLUMNS", nullptr}});
    Pty pty(25, 80);
    {
      CursesConsole console(pty.options());
      Grid g = blank_grid();
      g[5][5] = Cell{219, 0x1E};
      console.present(g, 0, 0);
      EXPECT_NE(pty.drain().find("\u2588"), std::string::npos);
    }
    const std::string out = pty.drain();
    const std::size_t at = out.rfind(c.ends_with);
    ASSERT_NE(at, std::string::npos) << out;
    // Nothing after it is drawn on the screen.
    const std::string after = std::regex_replace(
        out.substr(at), std::regex("\x1b(\\[[?0-9;]*[A-Za-z]|[()][0-9A-B]|[>=])|[\r\x0f]"), "");
    EXPECT_EQ(after, "") << out;
    if (std::string(c.term) != "vt100") {
      EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "cursor shown again: " << out;
    }
  }
}

TEST(CursesConsole, StopGivesTheShellItsTerminalAndContinuingRepaints) {
  auto env = xterm_env();
  Pty pty(25, 80);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);  // a group of its own with a parent outside: stops are not discarded
    CursesConsole console(pty.options(true));
    Grid g = blank_grid();
    g[5][5] = Cell{219, 0x1E};
    console.present(g, 1, 1);
    try {
      for (;;) console.read_key();
    } catch (const QuitProgram& q) {
      _exit(q.exit_code);
    }
    _exit(1);
  }
  EXPECT_NE(pty.read_until("\u2588").find("\u2588"), std::string::npos);
  kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_NE(pty.read_until("\x1b[?1049l").find("\x1b[?1049l"), std::string::npos) << "left the alternate screen";
  termios modes{};
  ASSERT_EQ(tcgetattr(pty.slave(), &modes), 0);
  EXPECT_TRUE(modes.c_lflag & ICANON) << "line mode back while stopped";

  kill(child, SIGCONT);
  const std::string back = pty.read_until("\u2588");
  EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos) << back;
  EXPECT_NE(back.find("\u2588"), std::string::npos) << "repainted: " << back;
  ASSERT_EQ(tcgetattr(pty.slave(), &modes), 0);
  EXPECT_FALSE(modes.c_lflag & ICANON) << "raw again";
  kill(child, SIGTERM);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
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
