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

#include "base/errors.h"
#include "ui/cell_style.h"
#include "base/cp437.h"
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

// What the crash and stop handlers write to hand the terminal back to the
// shell (and, after a stop, to take it again): filled in before the handlers
// are installed, read only by them.
struct TerminalRestore {
  int fd = -1;
  bool have_shell_modes = false;
  termios shell_modes{};
  bool have_program_modes = false;
  termios program_modes{};
  char leave[256] = {};
  std::size_t leave_length = 0;
  char enter[128] = {};
  std::size_t enter_length = 0;
};
TerminalRestore g_terminal_restore;

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

extern "C" void on_quit_signal(int sig) { g_quit_signal = sig; }
extern "C" void on_window_change(int) { g_window_changed = 1; }

void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Only async-signal-safe calls: write, tcsetattr, raise. The handler was
// installed with SA_RESETHAND, so the raise takes the default action.
extern "C" void on_crash_signal(int sig) {
  const TerminalRestore& r = g_terminal_restore;
  if (r.fd >= 0) {
    write_all(r.fd, r.leave, r.leave_length);
    if (r.have_shell_modes) tcsetattr(r.fd, TCSANOW, &r.shell_modes);
  }
  std::raise(sig);
}

// Ctrl-Z from outside (kill -TSTP): give the shell its terminal, stop, and on
// continuing take the terminal back and have read_key repaint everything.
extern "C" void on_stop_signal(int sig) {
  const int saved_errno = errno;
  const TerminalRestore& r = g_terminal_restore;
  if (r.fd >= 0) {
    write_all(r.fd, r.leave, r.leave_length);
    if (r.have_shell_modes) tcsetattr(r.fd, TCSADRAIN, &r.shell_modes);
  }
  struct sigaction stop {}, ours {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  sigaction(sig, &stop, &ours);
  sigset_t unblock, old_mask;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, &old_mask);
  std::raise(sig);  // stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(sig, &ours, nullptr);
  if (r.fd >= 0) {
    if (r.have_program_modes) tcsetattr(r.fd, TCSADRAIN, &r.program_modes);
    write_all(r.fd, r.enter, r.enter_length);
  }
  g_window_changed = 1;
  errno = saved_errno;
}

// A string capability of the current terminal, or null if it has none.
const char* string_capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') return nullptr;
  return s;
}

// Appends a terminal string without its padding marks ($<5>): the delays
// were for hardware terminals at low speeds, which no longer exist.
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

template <std::size_t N>
void append_capability(char (&buffer)[N], std::size_t& length, const char* name) {
  std::string text;
  append_unpadded(text, string_capability(name));
  for (char c : text) {
    if (length + 1 < N) buffer[length++] = c;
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

// The terminal strings the screen is drawn with, looked up once.
struct Capabilities {
  const char* cup = nullptr;    // cursor to row, column
  const char* home = nullptr;   // cursor to the top left corner
  const char* hpa = nullptr;    // cursor to column
  const char* vpa = nullptr;    // cursor to row
  const char* cr = nullptr;     // cursor to column 0
  const char* cuf = nullptr;    // right n columns
  const char* cuf1 = nullptr;   // right one column
  const char* cub = nullptr;    // left n columns
  const char* cub1 = nullptr;   // left one column
  const char* clear = nullptr;  // clear the screen, cursor home
  const char* ed = nullptr;     // clear to the end of the screen
  const char* el = nullptr;     // clear to the end of the line
  const char* ech = nullptr;    // blank n columns from the cursor
  bool erase_in_colour = false;  // clearing fills with the background colour
  const char* sgr0 = nullptr;   // all attributes off (colours back to the default)
  const char* bold = nullptr;
  const char* blink = nullptr;
  const char* rev = nullptr;
  const char* set_fg = nullptr;  // setaf (ANSI numbers) or setf (IRGB numbers)
  const char* set_bg = nullptr;
  bool irgb_colours = false;     // set_fg/set_bg are setf/setb
  const char* civis = nullptr;
  const char* cnorm = nullptr;
  const char* smam = nullptr;  // auto margins on and off
  const char* rmam = nullptr;
  bool auto_margins = false;
  bool eats_newline = false;  // the cursor waits at the last column instead of wrapping
  int no_colour_video = 0;    // attributes that do not mix with colours

  void load() {
    cup = string_capability("cup");
    home = string_capability("home");
    hpa = string_capability("hpa");
    vpa = string_capability("vpa");
    cr = string_capability("cr");
    cuf = string_capability("cuf");
    cuf1 = string_capability("cuf1");
    cub = string_capability("cub");
    cub1 = string_capability("cub1");
    clear = string_capability("clear");
    ed = string_capability("ed");
    el = string_capability("el");
    ech = string_capability("ech");
    erase_in_colour = tigetflag("bce") > 0;
    sgr0 = string_capability("sgr0");
    // Without a way to turn attributes off, none are turned on.
    bold = sgr0 ? string_capability("bold") : nullptr;
    blink = sgr0 ? string_capability("blink") : nullptr;
    rev = sgr0 ? string_capability("rev") : nullptr;
    set_fg = string_capability("setaf");
    set_bg = string_capability("setab");
    if (set_fg == nullptr || set_bg == nullptr) {
      set_fg = string_capability("setf");
      set_bg = string_capability("setb");
      irgb_colours = true;
    }
    if (set_fg == nullptr || set_bg == nullptr) set_fg = set_bg = nullptr;
    civis = string_capability("civis");
    cnorm = string_capability("cnorm");
    smam = string_capability("smam");
    rmam = string_capability("rmam");
    auto_margins = tigetflag("am") > 0;
    eats_newline = tigetflag("xenl") > 0;
    no_colour_video = std::max(0, tigetnum("ncv"));
  }
};

// The look of a cell on the terminal: colours (-1: none sent, the
// terminal's default) and attributes.
struct Pen {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Pen& o) const {
    return fg == o.fg && bg == o.bg && bold == o.bold && blink == o.blink && reverse == o.reverse;
  }
  bool operator!=(const Pen& o) const { return !(*this == o); }
};

// Bits of the no-colour-video number.
constexpr int kNcvReverse = 1 << 2;
constexpr int kNcvBlink = 1 << 3;
constexpr int kNcvBold = 1 << 5;

// What the shadow holds for a cell the terminal may show differently.
constexpr int kUnknown = -1;
int cell_key(Cell c) { return c.ch | (c.attr << 8); }
Cell key_cell(int key) { return Cell{static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>(key >> 8)}; }

}  // namespace

// The screen is drawn straight from the terminal's capabilities, against a
// shadow of what the terminal shows and the attributes it has on: a frame
// sends only changed cells, a run of them after a single cursor move, and no
// attribute reset at its end. ncurses sets up the terminal, knows its size
// and puts it back; its own screen update runs once, to start, and never
// again (nothing is written into its windows).
struct CursesConsole::Impl {
  explicit Impl(const CursesOptions& options);
  ~Impl();

  void restore_signal_handlers();
  void choose_colours();
  Pen pen_for(const CellStyle& s) const;
  const std::string& glyph_for(Cell cell, const CellStyle& s) const;

  void send_capability(const char* cap) { append_unpadded(buffer, cap); }
  std::string with_parameters(const char* cap, int a, int b = 0) const;
  void flush();
  void start_over();
  void set_pen(const Pen& target);
  std::string move_sequence(int row, int col) const;
  void move_to(int row, int col);
  void put_cell(int row, int col, Cell cell);
  int erase_blanks(int row, int col);
  void put_text(const std::string& text);
  void show_cursor(bool visible);
  void draw_grid();
  void draw_too_small_message();
  void repaint();
  void window_changed();
  void check_window_size();

  std::FILE* out = nullptr;
  std::FILE* in = nullptr;
  int in_fd = -1;
  SCREEN* screen = nullptr;
  Capabilities caps;
  bool utf8 = false;
  ColourDepth depth = ColourDepth::mono;
  std::array<std::string, 256> glyph{};
  const std::string blank_glyph = " ";
  KeyDecoder decoder;
  int rows = 0;  // the terminal's size
  int cols = 0;
  winsize last_size{};  // as last asked of the terminal

  Grid wanted{};  // the grid last handed to present()
  bool have_grid = false;
  int cursor_row = 0;  // 1-based, as handed to present()
  int cursor_col = 0;
  bool too_small = false;

  // What the terminal shows: cell keys (kUnknown where it may differ), the
  // attributes it has on, where its cursor is (-1 if not known) and whether
  // that is visible (-1 if not known).
  std::array<std::array<int, kScreenCols>, kScreenRows> shown{};
  bool must_clear = true;
  bool pen_known = false;
  Pen pen;
  int at_row = -1;
  int at_col = -1;
  int cursor_visibility = -1;
  std::string buffer;  // this frame's bytes, written in one go

  bool handling_signals = false;
  bool restore_handlers = false;  // the crash and stop handlers are in place
  std::array<struct sigaction, kQuitSignals.size()> old_quit{};
  std::array<struct sigaction, kCrashSignals.size()> old_crash{};
  struct sigaction old_winch {};
  struct sigaction old_stop {};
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

  // The shell's terminal modes, for the crash and stop handlers to put back.
  TerminalRestore restore;
  restore.fd = fileno(out);
  restore.have_shell_modes = tcgetattr(restore.fd, &restore.shell_modes) == 0;

  // Handlers first, so that ncurses does not install its own for these signals.
  if (options.handle_signals) {
    handling_signals = true;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_quit_signal;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &sa, &old_quit[i]);
    sa.sa_handler = on_window_change;
    sigaction(SIGWINCH, &sa, &old_winch);
    sa.sa_handler = SIG_IGN;  // until the restore strings are ready, below
    sigaction(SIGTSTP, &sa, &old_stop);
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
  caps.load();
  if (caps.cup == nullptr) {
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
  // ncurses' one screen update: it sends what newterm queued (alternate
  // screen and so on), clears the screen and leaves the cursor at the top
  // left, where ncurses will believe it is from now on. Keys typed ahead
  // must not cut it short.
  typeahead(-1);
  wrefresh(stdscr);
  choose_colours();
  rows = LINES;
  cols = COLS;
  ioctl(fileno(out), TIOCGWINSZ, &last_size);

  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    const auto wc = static_cast<wchar_t>(cp437_to_unicode(ch));
    glyph[c] = utf8 && wcwidth(wc) == 1 ? cp437_to_utf8(ch) : std::string(1, cp437_to_ascii(ch));
  }
  for (auto& row : shown) row.fill(kUnknown);
  too_small = rows < kScreenRows || cols < kScreenCols;
  if (too_small) repaint();

  if (options.handle_signals) {
    restore.have_program_modes = tcgetattr(restore.fd, &restore.program_modes) == 0;
    append_capability(restore.leave, restore.leave_length, "sgr0");
    append_capability(restore.leave, restore.leave_length, "cnorm");
    append_capability(restore.leave, restore.leave_length, "rmcup");
    append_capability(restore.enter, restore.enter_length, "smcup");
    g_terminal_restore = restore;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_crash_signal;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &sa, &old_crash[i]);
    // A stop is left to its old disposition if the shell had it ignored.
    if (old_stop.sa_handler != SIG_IGN) {
      sa.sa_handler = on_stop_signal;
      sa.sa_flags = 0;
      sigaction(SIGTSTP, &sa, nullptr);
    } else {
      sigaction(SIGTSTP, &old_stop, nullptr);
    }
    restore_handlers = true;
  }
}

CursesConsole::Impl::~Impl() {
  // The attribute reset and the visible cursor are owed once, here.
  if (!pen_known || pen != Pen()) send_capability(caps.sgr0);
  if (cursor_visibility == 0) send_capability(caps.cnorm);
  // Back where ncurses left the cursor, so that its own moves on the way
  // out start from the right place.
  move_to(0, 0);
  flush();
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
  sigaction(SIGTSTP, &old_stop, nullptr);
  if (restore_handlers) {
    restore_handlers = false;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &old_crash[i], nullptr);
    g_terminal_restore = TerminalRestore();
  }
  g_quit_signal = 0;
  g_window_changed = 0;
}

void CursesConsole::Impl::choose_colours() {
  const char* no_color = std::getenv("NO_COLOR");
  const int colours = tigetnum("colors");
  const int pairs = tigetnum("pairs");
  if ((no_color != nullptr && *no_color != '\0') || !has_colors() || caps.set_fg == nullptr) {
    depth = ColourDepth::mono;
  } else if (colours >= 16 && pairs > 8 * 16) {
    depth = ColourDepth::sixteen;
  } else if (colours >= 8 && pairs >= 8 * 8) {
    depth = ColourDepth::eight;
  } else {
    depth = ColourDepth::mono;
  }
}

Pen CursesConsole::Impl::pen_for(const CellStyle& s) const {
  Pen p;
  p.bold = s.bold && caps.bold != nullptr;
  p.blink = s.blink && caps.blink != nullptr;
  p.reverse = s.reverse && caps.rev != nullptr;
  if (depth != ColourDepth::mono) {
    p.fg = s.foreground;
    p.bg = s.background;
    if (caps.no_colour_video & kNcvBold) p.bold = false;
    if (caps.no_colour_video & kNcvBlink) p.blink = false;
    if (caps.no_colour_video & kNcvReverse) p.reverse = false;
  }
  return p;
}

const std::string& CursesConsole::Impl::glyph_for(Cell cell, const CellStyle& s) const {
  return s.blank ? blank_glyph : glyph[cell.ch];
}

std::string CursesConsole::Impl::with_parameters(const char* cap, int a, int b) const {
  std::string s;
  if (cap != nullptr) append_unpadded(s, tiparm(cap, a, b));
  return s;
}

void CursesConsole::Impl::flush() {
  if (!buffer.empty()) {
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    buffer.clear();
  }
  std::fflush(out);
}

// Clears the terminal with the default colours and forgets what it showed.
void CursesConsole::Impl::start_over() {
  send_capability(caps.sgr0);
  pen = Pen();
  pen_known = true;
  if (caps.clear != nullptr) {
    send_capability(caps.clear);
    at_row = at_col = 0;
  } else {
    buffer += with_parameters(caps.cup, 0, 0);
    send_capability(caps.ed);
    at_row = at_col = 0;
  }
  for (auto& row : shown) row.fill(kUnknown);
  must_clear = false;
}

// Turning an attribute off takes the reset of them all (colours included);
// the rest is sent only where it differs.
void CursesConsole::Impl::set_pen(const Pen& target) {
  if (!pen_known || (pen.bold && !target.bold) || (pen.blink && !target.blink) ||
      (pen.reverse && !target.reverse)) {
    send_capability(caps.sgr0);
    pen = Pen();
    pen_known = true;
  }
  if (target.bold && !pen.bold) send_capability(caps.bold);
  if (target.blink && !pen.blink) send_capability(caps.blink);
  if (target.reverse && !pen.reverse) send_capability(caps.rev);
  const auto colour = [&](int c) { return caps.irgb_colours ? curses_colour(c) : c; };
  if (target.fg != pen.fg && target.fg >= 0) buffer += with_parameters(caps.set_fg, colour(target.fg));
  if (target.bg != pen.bg && target.bg >= 0) buffer += with_parameters(caps.set_bg, colour(target.bg));
  pen = target;
}

// The shortest way from where the cursor is: absolute, by column, by a
// number of columns, one column at a time, or by sending again the cells in
// between when they already show in the current pen.
std::string CursesConsole::Impl::move_sequence(int row, int col) const {
  std::string best = with_parameters(caps.cup, row, col);
  const auto consider = [&best](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  const auto unpadded = [](const char* cap) {
    std::string s;
    append_unpadded(s, cap);
    return s;
  };
  if (row == 0 && col == 0 && caps.home != nullptr) consider(unpadded(caps.home));
  if (at_row < 0 || at_col < 0) return best;
  if (at_col == col && caps.vpa != nullptr) consider(with_parameters(caps.vpa, row));
  if (at_row != row) return best;
  if (col == 0 && caps.cr != nullptr) consider(unpadded(caps.cr));
  const auto repeated = [&best](const char* cap, int n) {
    std::string s;
    for (int i = 0; i < n && s.size() < best.size(); ++i) append_unpadded(s, cap);
    return s;
  };
  if (caps.hpa != nullptr) consider(with_parameters(caps.hpa, col));
  if (col > at_col) {
    const int n = col - at_col;
    if (caps.cuf != nullptr) consider(with_parameters(caps.cuf, n));
    if (caps.cuf1 != nullptr) consider(repeated(caps.cuf1, n));
    // (Given up as soon as it is no shorter.)
    std::string again;
    bool usable = pen_known;
    for (int c = at_col; c < col && usable && again.size() < best.size(); ++c) {
      const int key = shown[row][c];
      if (key == kUnknown) {
        usable = false;
        break;
      }
      const Cell cell = key_cell(key);
      const CellStyle s = cell_style(cell.attr, depth);
      usable = pen_for(s) == pen;
      again += glyph_for(cell, s);
    }
    if (usable) consider(std::move(again));
  } else {
    const int n = at_col - col;
    if (caps.cub != nullptr) consider(with_parameters(caps.cub, n));
    if (caps.cub1 != nullptr) consider(repeated(caps.cub1, n));
  }
  return best;
}

void CursesConsole::Impl::move_to(int row, int col) {
  if (row == at_row && col == at_col) return;
  buffer += move_sequence(row, col);
  at_row = row;
  at_col = col;
}

void CursesConsole::Impl::put_cell(int row, int col, Cell cell) {
  // On a terminal that wraps at once, writing its bottom right corner would
  // scroll the screen: that character goes with the margins off, or, where
  // they cannot be turned off, not at all.
  const bool corner = row == rows - 1 && col == cols - 1;
  const bool margins_off = corner && caps.auto_margins && !caps.eats_newline;
  if (margins_off && (caps.rmam == nullptr || caps.smam == nullptr)) return;
  const CellStyle s = cell_style(cell.attr, depth);
  move_to(row, col);
  set_pen(pen_for(s));
  if (margins_off) send_capability(caps.rmam);
  buffer += glyph_for(cell, s);
  if (margins_off) send_capability(caps.smam);
  shown[row][col] = cell_key(cell);
  // After the last column the cursor may have wrapped or be waiting to.
  if (col + 1 >= cols) at_row = at_col = -1;
  else at_col = col + 1;
}

// Where a changed cell starts a run of blanks, clears the run with one
// string rather than sending the spaces, when that is shorter: to the end of
// the line if the grid spans the terminal, otherwise a number of columns.
// Returns how many cells it took care of (0: none, send the cell itself).
int CursesConsole::Impl::erase_blanks(int row, int col) {
  if (caps.el == nullptr && caps.ech == nullptr) return 0;
  const Cell cell = wanted[row][col];
  const CellStyle s = cell_style(cell.attr, depth);
  if (glyph_for(cell, s) != " ") return 0;
  const Pen p = pen_for(s);
  // A cleared cell takes the background only, and only if the terminal says so.
  if (p.reverse || (p.bg >= 0 && !caps.erase_in_colour)) return 0;
  int end = col + 1;
  while (end < kScreenCols && wanted[row][end] == cell) ++end;
  int last = end - 1;
  while (shown[row][last] == cell_key(cell)) --last;  // stops at col, which differs
  const int spaces = last - col + 1;  // what writing them costs, at most
  std::string erase;
  std::size_t cost = static_cast<std::size_t>(spaces);
  int taken = 0;
  if (end == kScreenCols && cols == kScreenCols && caps.el != nullptr) {
    std::string to_end;
    append_unpadded(to_end, caps.el);
    if (to_end.size() < cost) {
      cost = to_end.size();
      erase = std::move(to_end);
      taken = end - col;
    }
  }
  if (caps.ech != nullptr) {
    // The cursor stays put: count a move past the run as well.
    std::string count = with_parameters(caps.ech, spaces);
    std::size_t past = with_parameters(caps.cup, row, last + 1).size();
    if (caps.cuf != nullptr) past = std::min(past, with_parameters(caps.cuf, spaces).size());
    if (count.size() + past < cost) {
      cost = count.size() + past;
      erase = std::move(count);
      taken = spaces;
    }
  }
  if (taken == 0) return 0;
  move_to(row, col);
  set_pen(p);
  buffer += erase;
  for (int c = col; c < col + taken; ++c) shown[row][c] = cell_key(cell);
  return taken;
}

void CursesConsole::Impl::put_text(const std::string& text) {
  buffer += text;
  at_col += static_cast<int>(text.size());
  if (at_col >= cols) at_row = at_col = -1;
}

void CursesConsole::Impl::show_cursor(bool visible) {
  const int v = visible ? 1 : 0;
  if (v == cursor_visibility) return;
  send_capability(visible ? caps.cnorm : caps.civis);
  cursor_visibility = v;
}

void CursesConsole::Impl::draw_grid() {
  const bool on_screen =
      cursor_row >= 1 && cursor_row <= kScreenRows && cursor_col >= 1 && cursor_col <= kScreenCols;
  // Hidden before drawing, shown after: the cursor never runs along with it.
  if (!on_screen) show_cursor(false);
  if (must_clear) start_over();
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols;) {
      if (shown[r][c] == cell_key(wanted[r][c])) {
        ++c;
      } else if (const int erased = erase_blanks(r, c); erased > 0) {
        c += erased;
      } else {
        put_cell(r, c, wanted[r][c]);
        ++c;
      }
    }
  }
  // A hidden cursor stays wherever the last write left it.
  if (on_screen) {
    move_to(cursor_row - 1, cursor_col - 1);
    show_cursor(true);
  }
  flush();
}

void CursesConsole::Impl::draw_too_small_message() {
  show_cursor(false);
  start_over();
  set_pen(pen_for(cell_style(0x07, depth)));
  const std::string lines[] = {
      "Please make this window at least 80 columns by 25 rows.",
      "It is now " + std::to_string(cols) + " by " + std::to_string(rows) + ".",
  };
  const int top = std::max(0, rows / 2 - 1);
  for (int i = 0; i < 2 && top + i < rows; ++i) {
    const int len = std::min<int>(static_cast<int>(lines[i].size()), cols);
    move_to(top + i, std::max(0, (cols - len) / 2));
    put_text(lines[i].substr(0, static_cast<std::size_t>(len)));
  }
  // The next grid starts from a cleared screen.
  must_clear = true;
  flush();
}

void CursesConsole::Impl::repaint() {
  // The terminal may have been elsewhere (a stop, a resize): nothing of its
  // state is taken on trust.
  pen_known = false;
  cursor_visibility = -1;
  at_row = at_col = -1;
  must_clear = true;
  if (too_small) {
    draw_too_small_message();
  } else if (have_grid) {
    draw_grid();
  }
}

void CursesConsole::Impl::window_changed() {
  winsize ws{};
  if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    last_size = ws;
    resize_term(ws.ws_row, ws.ws_col);
  }
  rows = LINES;
  cols = COLS;
  too_small = rows < kScreenRows || cols < kScreenCols;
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
      const Key key = m.decoder.pop_key();
      if (!m.too_small) return key;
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

void CursesConsole::beep() {
  impl_->flush();
  ::beep();
}

void CursesConsole::pause_ms(int ms) {
  impl_->flush();
  napms(ms);
}

bool CursesConsole::has_colour() const { return impl_->depth != ColourDepth::mono; }

}  // namespace korva
