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

#include "shell/errors.h"
#include "ui/cell_style.h"
#include "ui/cp437.h"
#include "ui/key_decoder.h"

namespace korva {
namespace {

// A lone Esc acts after this long without a following byte.
constexpr int kEscDelayMs = 25;
// How often an idle read_key looks at the signal flags.
constexpr int kPollMs = 100;

// Set by the signal handlers and read by read_key. Signal handlers can reach
// nothing else, so these are the one place with process-wide state.
volatile std::sig_atomic_t g_quit_signal = 0;
volatile std::sig_atomic_t g_window_changed = 0;

// What a crash handler writes to put the terminal back: filled in before the
// handlers are installed, read only by them.
struct CrashRestore {
  int fd = -1;
  bool have_modes = false;
  termios modes{};
  char sequence[256] = {};
  std::size_t length = 0;
};
CrashRestore g_crash_restore;

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

extern "C" void on_quit_signal(int sig) { g_quit_signal = sig; }
extern "C" void on_window_change(int) { g_window_changed = 1; }

// Only async-signal-safe calls: write, tcsetattr, raise. The handler was
// installed with SA_RESETHAND, so the raise takes the default action.
extern "C" void on_crash_signal(int sig) {
  const CrashRestore& r = g_crash_restore;
  if (r.fd >= 0) {
    if (r.length > 0) {
      ssize_t ignored = ::write(r.fd, r.sequence, r.length);
      (void)ignored;
    }
    if (r.have_modes) tcsetattr(r.fd, TCSANOW, &r.modes);
  }
  std::raise(sig);
}

// Appends a terminfo string without its padding marks ($<5>).
void append_capability(CrashRestore& r, const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  for (; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* close = std::strchr(s, '>');
      if (close != nullptr) {
        s = close;
        continue;
      }
    }
    if (r.length + 1 < sizeof r.sequence) r.sequence[r.length++] = *s;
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

bool capability_present(const char* name) {
  const char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1);
}

}  // namespace

struct CursesConsole::Impl {
  explicit Impl(const CursesOptions& options);
  ~Impl();

  void restore_signal_handlers();
  void init_colours();
  void put_cell(int row, int col, Cell cell);
  void draw_grid(bool everything);
  void place_cursor();
  void draw_too_small_message();
  void repaint();
  void window_changed();

  std::FILE* out = nullptr;
  std::FILE* in = nullptr;
  int in_fd = -1;
  SCREEN* screen = nullptr;
  bool utf8 = false;
  ColourDepth depth = ColourDepth::mono;
  int pair_offset = 0;
  std::array<wchar_t, 256> glyph{};
  KeyDecoder decoder;

  Grid wanted{};        // the grid last handed to present()
  Grid shown{};         // what stdscr holds
  bool have_grid = false;
  bool shown_valid = false;
  int cursor_row = 0;
  int cursor_col = 0;
  int cursor_visibility = -1;
  bool too_small = false;

  bool handling_signals = false;
  bool crash_handlers = false;
  std::array<struct sigaction, kQuitSignals.size()> old_quit{};
  std::array<struct sigaction, kCrashSignals.size()> old_crash{};
  struct sigaction old_winch {};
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

  // The shell's terminal modes, for a crash handler to put back.
  CrashRestore restore;
  restore.fd = fileno(out);
  restore.have_modes = tcgetattr(restore.fd, &restore.modes) == 0;

  // Handlers first, so that ncurses does not install its own for these signals.
  if (options.handle_signals) {
    handling_signals = true;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_quit_signal;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &sa, &old_quit[i]);
    sa.sa_handler = on_window_change;
    sigaction(SIGWINCH, &sa, &old_winch);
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
  if (!capability_present("cup")) {
    endwin();
    delscreen(screen);
    restore_signal_handlers();
    std::fclose(in);
    throw std::runtime_error("The terminal type \"" + std::string(term) +
                             "\" (TERM) cannot place the cursor, which a full-screen program needs.");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  // Update the whole screen at every refresh, even while keys are waiting.
  typeahead(-1);
  init_colours();

  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    const auto wc = static_cast<wchar_t>(cp437_to_unicode(ch));
    glyph[c] = utf8 && wcwidth(wc) == 1 ? wc : static_cast<wchar_t>(cp437_to_ascii(ch));
  }
  too_small = LINES < kScreenRows || COLS < kScreenCols;
  if (too_small) repaint();

  if (options.handle_signals) {
    append_capability(restore, "sgr0");
    append_capability(restore, "cnorm");
    append_capability(restore, "rmcup");
    g_crash_restore = restore;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_crash_signal;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &sa, &old_crash[i]);
    crash_handlers = true;
  }
}

CursesConsole::Impl::~Impl() {
  endwin();
  delscreen(screen);
  restore_signal_handlers();
  std::fclose(in);
}

void CursesConsole::Impl::restore_signal_handlers() {
  if (!handling_signals) return;
  handling_signals = false;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &old_quit[i], nullptr);
  sigaction(SIGWINCH, &old_winch, nullptr);
  if (crash_handlers) {
    crash_handlers = false;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &old_crash[i], nullptr);
    g_crash_restore = CrashRestore();
  }
  g_quit_signal = 0;
  g_window_changed = 0;
}

void CursesConsole::Impl::init_colours() {
  const char* no_color = std::getenv("NO_COLOR");
  if ((no_color != nullptr && *no_color != '\0') || !has_colors() || start_color() != OK) {
    depth = ColourDepth::mono;
    return;
  }
  if (COLORS >= 16 && COLOR_PAIRS > 8 * 16) {
    // Pair 0 stays the terminal's own colours, used only outside the 80x25
    // screen; ours start at 1. Resetting to the defaults after a refresh is
    // then the short sgr0 alone.
    depth = ColourDepth::sixteen;
    use_default_colors();
    pair_offset = 1;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    // All 64 pairs are needed, pair 0 included: make it black on black.
    depth = ColourDepth::eight;
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    pair_offset = 0;
  } else {
    depth = ColourDepth::mono;
    return;
  }
  const int colours = depth == ColourDepth::sixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < colours; ++fg) {
      CellStyle s;
      s.foreground = fg;
      s.background = bg;
      const int pair = colour_pair(s, depth) + pair_offset;
      if (pair > 0) init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
    }
  }
}

void CursesConsole::Impl::put_cell(int row, int col, Cell cell) {
  const CellStyle s = cell_style(cell.attr, depth);
  attr_t a = A_NORMAL;
  if (s.bold) a |= A_BOLD;
  if (s.blink) a |= A_BLINK;
  if (s.reverse) a |= A_REVERSE;
  const auto pair = static_cast<short>(depth == ColourDepth::mono ? 0 : colour_pair(s, depth) + pair_offset);
  const wchar_t wc = s.blank ? L' ' : glyph[cell.ch];
  if (utf8) {
    const wchar_t text[2] = {wc, L'\0'};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  } else {
    mvwaddch(stdscr, row, col, static_cast<chtype>(wc) | a | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void CursesConsole::Impl::draw_grid(bool everything) {
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell cell = wanted[r][c];
      if (everything || !shown_valid || cell != shown[r][c]) put_cell(r, c, cell);
    }
  }
  shown = wanted;
  shown_valid = true;
}

void CursesConsole::Impl::place_cursor() {
  const bool on_screen =
      cursor_row >= 1 && cursor_row <= kScreenRows && cursor_col >= 1 && cursor_col <= kScreenCols;
  const int visibility = on_screen ? 1 : 0;
  if (visibility != cursor_visibility) {
    curs_set(visibility);
    cursor_visibility = visibility;
  }
  // A hidden cursor may stay wherever the last write left it.
  leaveok(stdscr, on_screen ? FALSE : TRUE);
  if (on_screen) wmove(stdscr, cursor_row - 1, cursor_col - 1);
}

void CursesConsole::Impl::draw_too_small_message() {
  werase(stdscr);
  const CellStyle s = cell_style(0x07, depth);
  const auto pair = static_cast<short>(depth == ColourDepth::mono ? 0 : colour_pair(s, depth) + pair_offset);
  wattr_set(stdscr, A_NORMAL, pair, nullptr);
  const std::string lines[] = {
      "Please make this window at least 80 columns by 25 rows.",
      "It is now " + std::to_string(COLS) + " by " + std::to_string(LINES) + ".",
  };
  const int top = std::max(0, LINES / 2 - 1);
  for (int i = 0; i < 2 && top + i < LINES; ++i) {
    const int len = std::min<int>(static_cast<int>(lines[i].size()), COLS);
    mvwaddnstr(stdscr, top + i, std::max(0, (COLS - len) / 2), lines[i].c_str(), len);
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  if (cursor_visibility != 0) {
    curs_set(0);
    cursor_visibility = 0;
  }
  leaveok(stdscr, TRUE);
}

void CursesConsole::Impl::repaint() {
  werase(stdscr);
  clearok(curscr, TRUE);
  if (too_small) {
    shown_valid = false;
    draw_too_small_message();
  } else if (have_grid) {
    draw_grid(true);
    place_cursor();
  }
  wrefresh(stdscr);
}

void CursesConsole::Impl::window_changed() {
  winsize ws{};
  if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resize_term(ws.ws_row, ws.ws_col);
  }
  too_small = LINES < kScreenRows || COLS < kScreenCols;
  repaint();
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
  m.draw_grid(false);
  m.place_cursor();
  wrefresh(stdscr);
}

std::string CursesConsole::read_key() {
  Impl& m = *impl_;
  for (;;) {
    if (g_quit_signal != 0) {
      const int sig = g_quit_signal;
      g_quit_signal = 0;
      throw QuitProgram{128 + sig};
    }
    if (g_window_changed != 0) {
      g_window_changed = 0;
      m.window_changed();
    }
    if (m.decoder.has_key()) {
      std::string key = m.decoder.pop_key();
      if (!m.too_small) return key;
      // The user cannot see what the key would act on: refuse it audibly.
      ::beep();
      continue;
    }
    pollfd p{m.in_fd, POLLIN, 0};
    const int ready = poll(&p, 1, m.decoder.pending() ? kEscDelayMs : kPollMs);
    if (ready < 0) continue;  // interrupted by a signal: look at the flags
    if (ready == 0) {
      m.decoder.flush();
      continue;
    }
    wtimeout(stdscr, 0);
    const int ch = wgetch(stdscr);
    if (ch == KEY_RESIZE) {
      m.window_changed();
    } else if (ch >= 0 && ch <= 0xFF) {
      m.decoder.feed(static_cast<unsigned char>(ch));
    } else if (ch == ERR) {
      // Readable but nothing to read: the terminal has gone away.
      throw QuitProgram{128 + SIGHUP};
    }
  }
}

void CursesConsole::beep() { ::beep(); }

void CursesConsole::pause_ms(int ms) {
  wrefresh(stdscr);
  napms(ms);
}

bool CursesConsole::has_colour() const { return impl_->depth != ColourDepth::mono; }

}  // namespace korva
