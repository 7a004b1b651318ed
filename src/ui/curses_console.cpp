#include "ui/curses_console.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/text.h"
#include "ui/cell_style.h"
#include "ui/key_decoder.h"
#include "ui/key.h"

namespace korva {
namespace {

// A lone Esc acts after this long without a following byte.
constexpr int kEscDelayMs = 25;
// How often an idle read_key looks at the signal flags.
constexpr int kPollMs = 100;
// The fewest rows the grid is shown on: row 25, the key-label line, may go
// unseen, since the screens themselves lie in rows 1 to 24.
constexpr int kMinRows = kScreenRows - 1;

// Set by the signal handlers and read by read_key. Signal handlers can reach
// nothing else, so these are the one place with process-wide state.
volatile std::sig_atomic_t g_quit_signal = 0;
volatile std::sig_atomic_t g_window_changed = 0;

// What a handler writes to hand the terminal back to the shell when a signal
// ends the program: filled in before the handlers are installed, read only
// by them.
struct TerminalRestore {
  int fd = -1;
  bool have_shell_modes = false;
  termios shell_modes{};
  char leave[256] = {};
  std::size_t leave_length = 0;
};
TerminalRestore g_terminal_restore;

// Signals that end the program by a clean way out through read_key.
constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGHUP, SIGINT};

// Whether a signal's default action ends the process. The rest (a child's
// end, continue, the stops, urgent data, a window change) and the two that
// cannot be caught are left to their defaults and to curses.
bool ends_the_program(int sig) {
  switch (sig) {
    case SIGKILL: case SIGSTOP: case SIGCHLD: case SIGCONT: case SIGTSTP:
    case SIGTTIN: case SIGTTOU: case SIGURG: case SIGWINCH:
      return false;
    default:
      return true;
  }
}

bool is_quit_signal(int sig) {
  return std::find(kQuitSignals.begin(), kQuitSignals.end(), sig) != kQuitSignals.end();
}

void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Only async-signal-safe calls: write and tcsetattr.
void restore_terminal_now() {
  const TerminalRestore& r = g_terminal_restore;
  if (r.fd < 0) return;
  write_all(r.fd, r.leave, r.leave_length);
  if (r.have_shell_modes) tcsetattr(r.fd, TCSANOW, &r.shell_modes);
}

// Installed with SA_RESETHAND: the raise takes the default action, now with
// the terminal as the shell had it.
extern "C" void on_fatal_signal(int sig) {
  restore_terminal_now();
  std::raise(sig);
}

// The first quit signal is served by read_key; a second one before that
// (the program busy elsewhere) ends the program at once.
extern "C" void on_quit_signal(int sig) {
  if (g_quit_signal == 0) {
    g_quit_signal = sig;
    return;
  }
  restore_terminal_now();
  struct sigaction dfl {};
  sigemptyset(&dfl.sa_mask);
  dfl.sa_handler = SIG_DFL;
  sigaction(sig, &dfl, nullptr);
  std::raise(sig);  // delivered as the handler returns
}

extern "C" void on_window_change(int) { g_window_changed = 1; }

// A string capability of the current terminal, or null if it has none.
const char* terminal_string(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) || *s == '\0' ? nullptr : s;
}

// Appends a terminal string without its padding marks ($<5>): the delays
// were for hardware terminals at low speeds, which no longer exist, and a
// signal handler cannot wait for them.
void append_unpadded(std::string& out, const char* s) {
  if (s == nullptr) return;
  for (; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* close = std::strchr(s, '>');
      if (close != nullptr) {
        s = close;
        continue;
      }
    }
    out += *s;
  }
}

// Takes the character set from the user's locale (LC_CTYPE only: numbers
// keep the C locale's decimal point) and tells whether it is UTF-8.
bool use_locale_charset() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) return false;
  std::string c(codeset);
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::tolower(ch); });
  c.erase(std::remove(c.begin(), c.end(), '-'), c.end());
  return c == "utf8";
}

bool no_color_requested() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color != nullptr && *no_color != '\0';
}

// The keys that end the program while the window is too small to show it.
bool quits_small_window(Key key) {
  return key == Key::f10 || key == Key('q') || key == Key('Q');
}

}  // namespace

// The grid is written into curses' standard screen cell by cell and curses'
// own update sends what changed. The console adds what curses leaves to the
// program: the code page 437 glyphs, the attribute byte's colours, key
// decoding with a short Esc delay, the size check, and a clear screen and
// restored terminal on every way out.
struct CursesConsole::Impl {
  explicit Impl(const CursesOptions& options);
  ~Impl();

  void install_signal_handlers();
  void restore_signal_handlers();
  void choose_colours();
  cchar_t cell_char(Cell cell) const;
  void draw_grid();
  void draw_too_small_message();
  void repaint();
  void window_changed();
  void check_window_size();
  void take_quit_signal();

  std::FILE* out = nullptr;
  std::FILE* in = nullptr;
  int in_fd = -1;
  SCREEN* screen = nullptr;
  bool utf8 = false;
  ColourDepth depth = ColourDepth::mono;
  attr_t underline = A_UNDERLINE;  // or what the terminal has in its place
  std::array<wchar_t, 256> glyph{};
  KeyDecoder decoder;
  winsize last_size{};  // as last asked of the terminal
  bool too_small = false;
  // Written after curses has let go of the terminal, on one without an
  // alternate screen, so that the last frame does not stay behind.
  std::string clear_on_leave;

  Grid wanted{};  // the grid last handed to present()
  bool have_grid = false;
  // The terminal is described as wrapping to the next row as soon as a
  // row's last column is written. Many terminals that take such a TERM (an
  // xterm or tmux with TERM=ansi) wrap only at the next character, and there
  // curses, placing the cursor relative to where it believes it stands,
  // writes one row too high and at last scrolls the screen. So the grid goes
  // out a row at a time, each row ending with the cursor sent to the start
  // of the next one by its absolute address.
  bool row_by_row = false;
  const char* cursor_address = nullptr;  // cup
  Grid shown{};  // what went out row by row
  bool shown_valid = false;
  int cursor_row = 0;  // 1-based, as handed to present()
  int cursor_col = 0;

  bool handling_signals = false;
  std::array<bool, NSIG> replaced{};  // which handlers below are ours
  std::array<struct sigaction, NSIG> old_action{};
};

CursesConsole::Impl::Impl(const CursesOptions& options)
    : out(options.output), utf8(use_locale_charset()), decoder(utf8) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw std::runtime_error(
        "TERM is not set, so the terminal type is unknown. Set it to your terminal's type, "
        "for example TERM=xterm-256color.");
  }
  const int fd = dup(options.input_fd);
  in = fd >= 0 ? fdopen(fd, "r") : nullptr;
  if (in == nullptr) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("Cannot read the keyboard: " + std::string(std::strerror(errno)) + ".");
  }
  in_fd = fd;

  // The shell's modes, for a signal handler to put back (the strings that
  // leave the screen follow once the terminal is known).
  TerminalRestore restore;
  restore.fd = fileno(out);
  restore.have_shell_modes = tcgetattr(restore.fd, &restore.shell_modes) == 0;

  // Ours first, so that curses installs none of its own for these signals;
  // without them curses keeps its own (a stop, for one, it serves itself).
  if (options.handle_signals) {
    g_terminal_restore = restore;
    install_signal_handlers();
  }

  screen = newterm(term, out, in);
  if (screen == nullptr) {
    restore_signal_handlers();
    std::fclose(in);
    throw std::runtime_error("Unknown terminal type \"" + std::string(term) +
                             "\" (TERM): it is not in the terminal database. Set TERM to your "
                             "terminal's type, for example TERM=xterm-256color.");
  }
  set_term(screen);
  if (terminal_string("cup") == nullptr) {
    endwin();
    delscreen(screen);
    restore_signal_handlers();
    std::fclose(in);
    throw std::runtime_error("The terminal type \"" + std::string(term) +
                             "\" (TERM) cannot place the cursor, which a full-screen program needs.");
  }
  row_by_row = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  cursor_address = terminal_string("cup");
  raw();
  noecho();
  nonl();
  // Keys are read here, not by curses: typed-ahead keys must not cut an
  // update short.
  typeahead(-1);
  choose_colours();
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    const auto wc = static_cast<wchar_t>(cp437_to_unicode(ch));
    glyph[c] = utf8 && wcwidth(wc) == 1 ? wc : static_cast<wchar_t>(cp437_to_ascii(ch));
  }

  std::string leave;
  append_unpadded(leave, terminal_string("sgr0"));
  append_unpadded(leave, terminal_string("cnorm"));
  if (const char* rmcup = terminal_string("rmcup"); rmcup != nullptr) {
    append_unpadded(leave, rmcup);
  } else {
    append_unpadded(clear_on_leave, terminal_string("clear"));
    leave += clear_on_leave;
  }
  if (leave.size() < sizeof restore.leave) {
    std::memcpy(restore.leave, leave.data(), leave.size());
    restore.leave_length = leave.size();
  }
  if (handling_signals) g_terminal_restore = restore;

  ioctl(fileno(out), TIOCGWINSZ, &last_size);
  too_small = LINES < kMinRows || COLS < kScreenCols;
  repaint();
}

CursesConsole::Impl::~Impl() {
  endwin();
  if (!clear_on_leave.empty()) {
    std::fwrite(clear_on_leave.data(), 1, clear_on_leave.size(), out);
    std::fflush(out);
  }
  delscreen(screen);
  restore_signal_handlers();
  std::fclose(in);
}

void CursesConsole::Impl::install_signal_handlers() {
  handling_signals = true;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!ends_the_program(sig) && sig != SIGWINCH) continue;
    // A signal the shell had ignored (nohup) stays ignored; some numbers
    // belong to the C library and cannot be caught.
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || (old.sa_handler == SIG_IGN && sig != SIGWINCH)) continue;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    if (sig == SIGWINCH) {
      sa.sa_handler = on_window_change;
    } else if (is_quit_signal(sig)) {
      sa.sa_handler = on_quit_signal;
    } else {
      sa.sa_handler = on_fatal_signal;
      sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    }
    if (sigaction(sig, &sa, &old_action[sig]) == 0) replaced[sig] = true;
  }
}

void CursesConsole::Impl::restore_signal_handlers() {
  if (!handling_signals) return;
  handling_signals = false;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (replaced[sig]) sigaction(sig, &old_action[sig], nullptr);
    replaced[sig] = false;
  }
  g_terminal_restore = TerminalRestore();
  g_quit_signal = 0;
  g_window_changed = 0;
}

void CursesConsole::Impl::choose_colours() {
  depth = ColourDepth::mono;
  if (!no_color_requested() && has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 8 * 16) {
      depth = ColourDepth::sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
      depth = ColourDepth::eight;
    }
  }
  if (depth == ColourDepth::mono) {
    // Where the terminal cannot underline, reverse video marks such cells.
    if ((term_attrs() & WA_UNDERLINE) == 0) underline = A_REVERSE;
    return;
  }
  const CellStyle usual = usual_style(depth);
  assume_default_colors(usual.foreground, usual.background);
  for (int a = 0; a < 128; ++a) {
    const CellStyle s = cell_style(static_cast<std::uint8_t>(a), depth);
    const int pair = colour_pair(s, depth);
    if (pair != 0) init_pair(static_cast<short>(pair), static_cast<short>(s.foreground),
                             static_cast<short>(s.background));
  }
}

cchar_t CursesConsole::Impl::cell_char(Cell cell) const {
  const CellStyle s = cell_style(cell.attr, depth);
  const wchar_t text[2] = {s.blank ? L' ' : glyph[cell.ch], L'\0'};
  attr_t a = A_NORMAL;
  if (s.bold) a |= A_BOLD;
  if (s.blink) a |= A_BLINK;
  if (s.reverse) a |= A_REVERSE;
  if (s.underline) a |= underline;
  cchar_t cc{};
  setcchar(&cc, text, a, static_cast<short>(colour_pair(s, depth)), nullptr);
  return cc;
}

void CursesConsole::Impl::draw_grid() {
  const int rows = std::min(kScreenRows, LINES);
  auto put_row = [this](int r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const cchar_t cc = cell_char(wanted[r][c]);
      mvwadd_wch(stdscr, r, c, &cc);  // the terminal's last cell reports an error, yet is written
    }
  };
  if (row_by_row) {
    // Each row's update ends with the cursor at the start of the next row.
    // Where curses wrote the last column, it counts the cursor there
    // already and sends nothing; otherwise it moves it there from a place
    // the terminal agrees on. The absolute address that follows puts a
    // terminal that has not wrapped yet there too.
    for (int r = 0; r < rows; ++r) {
      if (shown_valid && wanted[r] == shown[r]) continue;
      curs_set(0);
      put_row(r);
      const bool next = r + 1 < rows;
      if (next) wmove(stdscr, r + 1, 0);
      leaveok(stdscr, next ? FALSE : TRUE);
      wnoutrefresh(stdscr);
      doupdate();
      if (next) {
        std::string address;
        append_unpadded(address, tiparm(cursor_address, r + 1, 0));
        std::fwrite(address.data(), 1, address.size(), out);
        std::fflush(out);
      }
    }
    shown = wanted;
    shown_valid = true;
  } else {
    for (int r = 0; r < rows; ++r) put_row(r);
  }
  // Hidden before the update and shown after it, the cursor never runs along
  // with the drawing; hidden, it stays wherever the update left it.
  const bool on_screen = cursor_row >= 1 && cursor_row <= rows && cursor_col >= 1 && cursor_col <= kScreenCols;
  if (on_screen) wmove(stdscr, cursor_row - 1, cursor_col - 1);
  else curs_set(0);
  leaveok(stdscr, on_screen ? FALSE : TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  if (on_screen) curs_set(1);
}

// The request for a larger window, each sentence wrapped to the width there
// is and the whole centred. Where the rows are too few, how to quit is kept
// first, then the start of the request.
void CursesConsole::Impl::draw_too_small_message() {
  curs_set(0);
  leaveok(stdscr, TRUE);
  // The last column is left free: written, it moves the cursor to the next
  // row at once on some terminals and only later on others.
  const std::size_t width = static_cast<std::size_t>(std::max(1, COLS - 1));
  std::vector<std::string> request = wrap_words(
      "Please make this window at least " + std::to_string(kScreenCols) + " columns by " +
          std::to_string(kMinRows) + " rows.",
      width);
  std::vector<std::string> size =
      wrap_words("It is now " + std::to_string(COLS) + " by " + std::to_string(LINES) + ".", width);
  std::vector<std::string> quit = wrap_words("Press q or Ctrl-C to quit.", width);
  const std::size_t rows = static_cast<std::size_t>(std::max(0, LINES));
  if (request.size() + size.size() + quit.size() > rows) size.clear();
  if (quit.size() > rows) quit.resize(rows);
  if (request.size() + quit.size() > rows) request.resize(rows - quit.size());
  std::vector<std::string> lines = request;
  lines.insert(lines.end(), size.begin(), size.end());
  lines.insert(lines.end(), quit.begin(), quit.end());

  const int top = (LINES - static_cast<int>(lines.size())) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int len = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, top + static_cast<int>(i), (COLS - len) / 2, lines[i].c_str(), len);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

// Draws everything afresh, after a change of size: nothing the terminal
// shows is taken on trust.
void CursesConsole::Impl::repaint() {
  shown_valid = false;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  clearok(curscr, TRUE);
  if (too_small) {
    draw_too_small_message();
  } else if (have_grid) {
    draw_grid();
  } else {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void CursesConsole::Impl::window_changed() {
  winsize ws{};
  if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    last_size = ws;
    resize_term(ws.ws_row, ws.ws_col);
  }
  too_small = LINES < kMinRows || COLS < kScreenCols;
  repaint();
}

// Without handlers of its own the console learns of a new size by asking.
void CursesConsole::Impl::check_window_size() {
  winsize ws{};
  if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != last_size.ws_row || ws.ws_col != last_size.ws_col)) {
    window_changed();
  }
}

void CursesConsole::Impl::take_quit_signal() {
  if (g_quit_signal == 0) return;
  const int sig = g_quit_signal;
  g_quit_signal = 0;
  throw QuitProgram{128 + sig};
}

CursesConsole::CursesConsole(const CursesOptions& options) : impl_(std::make_unique<Impl>(options)) {}

CursesConsole::~CursesConsole() = default;

void CursesConsole::present(const Grid& grid, int cursor_row, int cursor_col) {
  Impl& m = *impl_;
  m.wanted = grid;
  m.have_grid = true;
  m.cursor_row = cursor_row;
  m.cursor_col = cursor_col;
  if (m.too_small) return;
  m.draw_grid();
}

Key CursesConsole::read_key() {
  Impl& m = *impl_;
  for (;;) {
    m.take_quit_signal();
    if (g_window_changed != 0) {
      g_window_changed = 0;
      m.window_changed();
    }
    if (m.decoder.has_key()) {
      const Key key = m.decoder.pop_key();
      if (!m.too_small) return key;
      if (quits_small_window(key)) throw QuitProgram{0};
      // The user cannot see what the key would act on: refuse it audibly.
      beep();
      continue;
    }
    pollfd p{m.in_fd, POLLIN, 0};
    const int ready = poll(&p, 1, m.decoder.pending() ? kEscDelayMs : kPollMs);
    if (ready <= 0) {
      // Interrupted by a signal or idle: look at the flags (and the size).
      if (!m.handling_signals) m.check_window_size();
      if (ready == 0) m.decoder.flush();
      continue;
    }
    unsigned char bytes[64];
    const ssize_t n = ::read(m.in_fd, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Readable but nothing to read: the terminal has gone away.
    if (n <= 0) throw QuitProgram{128 + SIGHUP};
    for (ssize_t i = 0; i < n; ++i) m.decoder.feed(bytes[i]);
  }
}

// Keys decoded from the same bytes, or a sequence begun in them, came in
// together with the key read last.
bool CursesConsole::key_follows() { return impl_->decoder.has_key() || impl_->decoder.pending(); }

void CursesConsole::beep() { ::beep(); }

void CursesConsole::pause_ms(int ms) {
  napms(ms);
  impl_->take_quit_signal();
}

bool CursesConsole::has_colour() const { return impl_->depth != ColourDepth::mono; }

}  // namespace korva
