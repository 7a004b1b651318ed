// The real terminal: presents the grid through ncursesw and reads keys.
#pragma once
#include <cstdio>
#include <memory>

#include "ui/console.h"

namespace korva {

struct CursesOptions {
  std::FILE* output = stdout;
  int input_fd = 0;
  // Install the handlers of every signal that ends the program, and of
  // SIGWINCH. Off for a second console in the same process (tests,
  // benchmarks).
  bool handle_signals = true;
};

// Shows the 80x25 grid at the top left of the terminal through curses' own
// screen update, which sends only what changed (a row at a time, each
// followed by an absolute cursor address, on a terminal described as
// wrapping as soon as a row's last column is written). CP437 is shown as Unicode
// in a UTF-8 locale and as ASCII stand-ins otherwise; NO_COLOR (set and not
// empty) or a terminal without colours gives a monochrome display.
//
// A terminal of 24 rows shows the grid without row 25, the key-label line
// (the keys still work). read_key() also serves the terminal's events: a
// window smaller than 80x24 shows a request for a larger one, refusing keys
// but q and Ctrl-C, which end the program (QuitProgram{0}), and the grid
// comes back when it grows; SIGTERM, SIGHUP and SIGINT make read_key throw
// QuitProgram{128 + signal}, and a second one ends the program at once; a
// stop (SIGTSTP) is curses' to serve. Every way out leaves a clear screen:
// the destructor restores the terminal, and any other signal that ends the
// program restores it before the program dies.
class CursesConsole : public Console {
 public:
  // Throws std::runtime_error with a plain message if the terminal cannot be
  // used (TERM unset or unknown, no cursor addressing).
  explicit CursesConsole(const CursesOptions& options = CursesOptions());
  ~CursesConsole() override;
  CursesConsole(const CursesConsole&) = delete;
  CursesConsole& operator=(const CursesConsole&) = delete;

  // The cursor is shown at (row, col) when that lies on the screen and is
  // hidden otherwise (row 0, say).
  void present(const Grid& grid, int cursor_row, int cursor_col) override;
  Key read_key() override;
  bool key_follows() override;
  void beep() override;
  void pause_ms(int ms) override;
  bool has_colour() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace korva
