// Bytes the terminal backend sends for typical screen changes. The terminal
// is pinned: xterm-256color, 80x25, UTF-8; output goes to a temporary file
// whose growth is the count. Counters are bytes per presented frame.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "ui/console.h"
#include "ui/curses_console.h"

namespace {

using korva::Cell;
using korva::Grid;

std::uint8_t attr(int fg, int bg) { return static_cast<std::uint8_t>(bg * 16 + fg); }

void put(Grid& g, int row, int col, const char* text, std::uint8_t a) {
  for (int c = col; *text != '\0' && c <= korva::kScreenCols; ++c, ++text) {
    g[row - 1][c - 1] = Cell{static_cast<std::uint8_t>(*text), a};
  }
}

// Double-line box with a blank interior, as the window layer draws one.
void box(Grid& g, int row, int col, int height, int width, std::uint8_t border, std::uint8_t inside) {
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) {
      const bool top = r == row, bottom = r == row + height - 1;
      const bool left = c == col, right = c == col + width - 1;
      std::uint8_t ch = ' ';
      if (top || bottom) ch = left ? (top ? 201 : 200) : right ? (top ? 187 : 188) : 205;
      else if (left || right) ch = 186;
      g[r - 1][c - 1] = Cell{ch, (top || bottom || left || right) ? border : inside};
    }
  }
}

// A screen like the main menu: banner, menu window, key-label line.
Grid menu_screen() {
  Grid g;
  for (auto& row : g) row.fill(Cell{' ', attr(7, 1)});
  box(g, 1, 1, 4, 80, attr(15, 1), attr(15, 1));
  put(g, 2, 30, "K O R V A", attr(14, 1));
  put(g, 3, 25, "VANT ENGINEERING", attr(15, 1));
  box(g, 7, 20, 14, 40, attr(14, 2), attr(15, 1));
  const char* items[] = {"Gas Fuel Combustion", "Solid/Liquid Fuel", "Fired Heater", "Case Files",
                         "Print Report", "Quit Program"};
  for (int i = 0; i < 6; ++i) {
    put(g, 9 + i * 2, 24, items[i], attr(15, 1));
    put(g, 9 + i * 2, 24, std::string(1, items[i][0]).c_str(), attr(15, 5));
  }
  for (int c = 1; c <= 80; ++c) g[24][c - 1] = Cell{' ', attr(0, 3)};
  put(g, 25, 2, "F1 Help   F4 Info   F10 Quit", attr(0, 3));
  return g;
}

// The same screen with every cell changed (character and colour).
Grid other_screen() {
  Grid g;
  for (int r = 0; r < korva::kScreenRows; ++r) {
    for (int c = 0; c < korva::kScreenCols; ++c) {
      g[r][c] = Cell{static_cast<std::uint8_t>(r % 2 ? 177 : 'a' + (c % 26)), attr(14, 4)};
    }
  }
  return g;
}

class Terminal {
 public:
  Terminal() : file_(std::tmpfile()) {
    if (pipe(keys_) != 0) throw std::runtime_error("no pipe");
    korva::CursesOptions o;
    o.output = file_;
    o.input_fd = keys_[0];
    o.handle_signals = false;
    console_ = std::make_unique<korva::CursesConsole>(o);
  }
  ~Terminal() {
    console_.reset();
    std::fclose(file_);
    close(keys_[0]);
    close(keys_[1]);
  }
  korva::Console& console() { return *console_; }
  long bytes() {
    std::fflush(file_);
    struct stat st {};
    fstat(fileno(file_), &st);
    return static_cast<long>(st.st_size);
  }

 private:
  std::FILE* file_;
  int keys_[2] = {-1, -1};
  std::unique_ptr<korva::CursesConsole> console_;
};

// One cell changes per frame, with the cursor in each of its three states.
// Typing moves the cursor along a 20-digit field; otherwise two cells far
// apart (on different rows, in different colours) change in turn, so every
// frame needs a cursor address and a colour change.
enum class CursorCase { hidden, next_to_cell, elsewhere };

void BM_OneCellChange(benchmark::State& state, CursorCase where) {
  Terminal t;
  Grid g = menu_screen();
  t.console().present(g, 12, 30);
  long sent = 0;
  int i = 0;
  for (auto _ : state) {
    const long before = t.bytes();
    if (where == CursorCase::next_to_cell) {
      const int col = 30 + i % 20;
      g[11][col - 1].ch = static_cast<std::uint8_t>('0' + (i / 20) % 10);
      t.console().present(g, 12, col + 1);
    } else {
      const auto digit = static_cast<std::uint8_t>('0' + (i / 2) % 10);
      if (i % 2 == 0) g[11][39].ch = digit;
      else g[4][59].ch = digit;
      if (where == CursorCase::hidden) t.console().present(g, 0, 0);
      else t.console().present(g, 25, 1);
    }
    sent += t.bytes() - before;
    ++i;
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
// A clock or a highlight changing while no field has the cursor.
BENCHMARK_CAPTURE(BM_OneCellChange, cursor_hidden, CursorCase::hidden);
// A digit typed into a field: the cursor moves one column on.
BENCHMARK_CAPTURE(BM_OneCellChange, cursor_next_to_cell, CursorCase::next_to_cell);
// A cell changing away from a visible cursor, which has to be put back.
BENCHMARK_CAPTURE(BM_OneCellChange, cursor_elsewhere, CursorCase::elsewhere);

// Opening and then closing an 80-column, 10-row window over the menu screen.
void BM_FullWidthWindow(benchmark::State& state) {
  Terminal t;
  const Grid base = menu_screen();
  Grid with_window = base;
  box(with_window, 8, 1, 10, 80, attr(7, 2), attr(7, 1));
  put(with_window, 10, 4, "Excess air, percent . . . . . .     15.00", attr(7, 1));
  t.console().present(base, 25, 1);
  long opened = 0, closed = 0;
  for (auto _ : state) {
    long before = t.bytes();
    t.console().present(with_window, 9, 2);
    opened += t.bytes() - before;
    before = t.bytes();
    t.console().present(base, 25, 1);
    closed += t.bytes() - before;
  }
  state.counters["open_bytes"] = benchmark::Counter(static_cast<double>(opened), benchmark::Counter::kAvgIterations);
  state.counters["close_bytes"] = benchmark::Counter(static_cast<double>(closed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullWidthWindow);

// Every cell changes: the worst case for one present().
void BM_FullRepaint(benchmark::State& state) {
  Terminal t;
  const Grid a = menu_screen();
  const Grid b = other_screen();
  t.console().present(a, 25, 1);
  long sent = 0;
  long frames = 0;
  for (auto _ : state) {
    for (const Grid* g : {&b, &a}) {
      const long before = t.bytes();
      t.console().present(*g, 25, 1);
      sent += t.bytes() - before;
      ++frames;
    }
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(sent) / static_cast<double>(frames));
}
BENCHMARK(BM_FullRepaint);

}  // namespace

int main(int argc, char** argv) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("NO_COLOR");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
