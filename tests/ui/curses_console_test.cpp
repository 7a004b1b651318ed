#include "ui/curses_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "ui/cell_style.h"
#include "base/cp437.h"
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

// Just enough of an xterm-like terminal of 25x80 to replay what the console
// sends: cursor moves, erasing, SGR attributes and colours, UTF-8 text, the
// cursor's visibility, the alternate screen. Anything it does not expect
// (text outside the alternate screen, for one) is recorded as a fault.
class MiniTerminal {
 public:
  struct Cell {
    std::string text = " ";
    int fg = -1, bg = -1;  // -1: the terminal's default
    bool bold = false, blink = false, reverse = false;
  };
  explicit MiniTerminal(bool background_erase) : bce_(background_erase) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = escape(bytes, i + 1);
      } else if (b == '\r') {
        col_ = 0, ++i;
      } else if (b == '\b') {
        col_ = std::max(0, col_ - 1), ++i;
      } else if (b == 0x0f || b == '\a') {
        ++i;
      } else if (b < 0x20) {
        fault("control byte " + std::to_string(b)), ++i;
      } else {
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        put(bytes.substr(i, n));
        i += n;
      }
    }
  }
  const Cell& at(int r, int c) const { return cells_[r][c]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool attributes_reset() const {
    const Cell none;
    return pen_.fg == none.fg && pen_.bg == none.bg && !pen_.bold && !pen_.blink && !pen_.reverse;
  }
  const std::string& faults() const { return faults_; }

 private:
  void fault(const std::string& what) {
    if (faults_.empty()) faults_ = what;  // the first tells the story
  }
  Cell blank() const {
    Cell c;
    if (bce_) c.bg = pen_.bg;
    return c;
  }
  void put(const std::string& text) {
    if (wrap_pending_ || row_ >= 25 || col_ >= 80) return fault("text past the line end");
    if (!alternate_) return fault("text outside the alternate screen");
    Cell c = pen_;
    c.text = text;
    cells_[row_][col_] = c;
    if (col_ == 79) wrap_pending_ = true;
    else ++col_;
  }
  std::size_t escape(const std::string& s, std::size_t i) {
    if (i < s.size() && (s[i] == '(' || s[i] == ')')) return i + 2;
    if (i < s.size() && (s[i] == '>' || s[i] == '=')) return i + 1;
    if (i >= s.size() || s[i] != '[') {
      fault("unknown escape");
      return i;
    }
    ++i;
    const bool private_mode = i < s.size() && s[i] == '?';
    if (private_mode) ++i;
    std::vector<int> p;
    std::string number;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';'); ++i) {
      if (s[i] == ';') p.push_back(number.empty() ? 0 : std::stoi(number)), number.clear();
      else number += s[i];
    }
    p.push_back(number.empty() ? 0 : std::stoi(number));
    if (i >= s.size()) {
      fault("cut-off escape");
      return i;
    }
    const char final = s[i];
    const int n = std::max(1, p[0]);
    if (private_mode) {
      if (p[0] == 25) cursor_visible_ = final == 'h';
      if (p[0] == 1049) alternate_ = final == 'h';
      return i + 1;
    }
    if (final != 'm' && final != 'X' && final != 'K') wrap_pending_ = false;
    switch (final) {
      case 'H': row_ = std::max(1, p[0]) - 1, col_ = p.size() > 1 ? std::max(1, p[1]) - 1 : 0; break;
      case 'd': row_ = n - 1; break;
      case 'G': col_ = n - 1; break;
      case 'C': col_ = std::min(79, col_ + n); break;
      case 'D': col_ = std::max(0, col_ - n); break;
      case 'X': for (int c = col_; c < std::min(80, col_ + n); ++c) cells_[row_][c] = blank(); break;
      case 'K': for (int c = col_; c < 80; ++c) cells_[row_][c] = blank(); break;
      case 'J':  // to the end of the screen, or (2) all of it
        for (int r = p[0] == 2 ? 0 : row_; r < 25; ++r)
          for (int c = (p[0] == 2 || r > row_) ? 0 : col_; c < 80; ++c) cells_[r][c] = blank();
        break;
      case 'm': sgr(p); break;
      case 'r': case 'l': case 'h': case 't': break;  // set-up strings: no effect on cells
      default: fault(std::string("unknown sequence ") + final);
    }
    if (row_ > 24 || col_ > 79) fault("cursor off the screen");
    return i + 1;
  }
  void sgr(const std::vector<int>& p) {
    for (int v : p) {
      if (v == 0) pen_ = Cell();
      else if (v == 1) pen_.bold = true;
      else if (v == 5) pen_.blink = true;
      else if (v == 7) pen_.reverse = true;
      else if (v >= 30 && v <= 37) pen_.fg = v - 30;
      else if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
      else if (v >= 40 && v <= 47) pen_.bg = v - 40;
      else fault("SGR " + std::to_string(v));
    }
  }

  bool bce_;
  std::array<std::array<Cell, 80>, 25> cells_{};
  Cell pen_;
  int row_ = 0, col_ = 0;
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  bool alternate_ = false;
  std::string faults_;
};

// Presents a long run of random frames (single cells, runs of blanks, boxes,
// whole screens, the cursor shown or hidden) and replays every byte sent on a
// model terminal: after each frame it must show exactly the grid, and after
// the console has gone the attributes are reset and the cursor shown.
TEST(CursesConsole, ReplayedOutputShowsEveryFrameExactly) {
  const struct {
    const char* term;
    const char* no_color;
    ColourDepth depth;
    bool bce;
  } terminals[] = {
      {"xterm-256color", nullptr, ColourDepth::sixteen, true},
      {"xterm", nullptr, ColourDepth::eight, true},
      {"tmux-256color", nullptr, ColourDepth::sixteen, false},
      {"xterm-256color", "1", ColourDepth::mono, true},
  };
  const unsigned char chars[] = {' ', ' ', ' ', 'A', 'b', '7', '.', 201, 205, 186, 177, 219, 250};
  for (const auto& t : terminals) {
    SCOPED_TRACE(std::string(t.term) + (t.no_color ? " NO_COLOR" : ""));
    auto env = PinnedEnv({{"TERM", t.term}, {"LC_ALL", "C.UTF-8"}, {"LINES", "25"}, {"COLUMNS", "80"},
                          {"NO_COLOR", t.no_color}});
    std::FILE* out = std::tmpfile();
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    CursesOptions o;
    o.output = out;
    o.input_fd = keys[0];
    o.handle_signals = false;
    MiniTerminal screen(t.bce);
    long offset = 0;
    {
      CursesConsole console(o);
      std::mt19937 rng(4711);
      const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
      Grid g = blank_grid();
      for (int frame = 0; frame < 300; ++frame) {
        const Cell cell{chars[pick(sizeof chars)], static_cast<std::uint8_t>(pick(256))};
        const int r = pick(25), c = pick(80);
        switch (pick(4)) {
          case 0: g[r][c] = cell; break;
          case 1: for (int i = c; i < std::min(80, c + 1 + pick(80)); ++i) g[r][i] = Cell{' ', cell.attr}; break;
          case 2:
            for (int i = r; i < std::min(25, r + 1 + pick(10)); ++i)
              for (int j = c; j < std::min(80, c + 1 + pick(60)); ++j) g[i][j] = cell;
            break;
          default:
            if (pick(10) == 0) for (auto& line : g) line.fill(cell);
            else g[r][c] = cell;
        }
        const bool hidden = pick(3) == 0 || frame == 299;
        const int cursor_row = hidden ? 0 : 1 + pick(25), cursor_col = 1 + pick(80);
        console.present(g, cursor_row, cursor_col);
        std::fflush(out);
        const long end = std::ftell(out);
        std::string sent(static_cast<std::size_t>(end - offset), '\0');
        ASSERT_EQ(pread(fileno(out), sent.data(), sent.size(), offset), ssize_t(sent.size()));
        offset = end;
        screen.feed(sent);
        ASSERT_EQ(screen.faults(), "") << "frame " << frame;
        for (int i = 0; i < 25; ++i) {
          for (int j = 0; j < 80; ++j) {
            const CellStyle s = cell_style(g[i][j].attr, t.depth);
            const bool colour = t.depth != ColourDepth::mono;
            const MiniTerminal::Cell& shown = screen.at(i, j);
            const std::string text = s.blank ? " " : cp437_to_utf8(g[i][j].ch);
            const bool visible = text != " " || s.reverse;  // a blank shows its background only
            const bool ok = shown.text == text && shown.bg == (colour ? s.background : -1) &&
                            shown.reverse == s.reverse &&
                            (!visible || (shown.fg == (colour ? s.foreground : -1) && shown.bold == s.bold &&
                                          shown.blink == s.blink));
            ASSERT_TRUE(ok) << "frame " << frame << " row " << i << " col " << j << ": shows \"" << shown.text
                            << "\" fg " << shown.fg << " bg " << shown.bg << ", wanted \"" << text << "\"";
          }
        }
        EXPECT_EQ(screen.cursor_visible(), !hidden) << "frame " << frame;
        if (!hidden) {
          EXPECT_EQ(screen.row(), cursor_row - 1) << "frame " << frame;
          EXPECT_EQ(screen.col(), cursor_col - 1) << "frame " << frame;
        }
      }
    }
    std::string rest(static_cast<std::size_t>(std::ftell(out) - offset), '\0');
    ASSERT_EQ(pread(fileno(out), rest.data(), rest.size(), offset), ssize_t(rest.size()));
    screen.feed(rest);
    EXPECT_EQ(screen.faults(), "");
    EXPECT_TRUE(screen.attributes_reset()) << rest;
    EXPECT_TRUE(screen.cursor_visible()) << rest;
    std::fclose(out);
    close(keys[0]);
    close(keys[1]);
  }
}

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
  EXPECT_FALSE(std::regex_search(out, std::regex("\x1b\\[(3|4|9|10)[0-9]m"))) << "no colours expected: " << out;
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
  const Key key = console.read_key();
  user.join();
  EXPECT_EQ(key, Key('b'));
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
