/*
 * Reads a typed answer in three layers: Ui::read_line echoes keys into the grid and collects the
 * line, input_answer trims and cuts it, and read_answer puts the prompt inside the top window and
 * limits the line so the echo stops before the right border.
 */
#include "ui/line_input.h"

namespace korva {

std::string Ui::read_line(int max_chars) {
  print("? ");
  std::string line;
  for (;;) {
    const Key key = read_key();
    if (key == Key::enter) return line;
    if (key == Key::backspace) {
      if (!line.empty()) {
        line.pop_back();
        // Backspace steps the cursor back a column and blanks that cell, leaving the cursor there
        // so the next character overwrites it.
        grid_.locate(grid_.cursor_row(), grid_.cursor_col() - 1);
        grid_.put_cell(grid_.cursor_row(), grid_.cursor_col(), ' ', grid_.current_attr());
      }
      continue;
    }
    if (key == Key::esc) {
      // An Esc with a key arriving alongside is Alt+x, so that key is read and dropped as well.
      if (key_follows()) read_key();
      continue;
    }
    if (!key.printable()) continue;
    // The column test keeps the echo off column 80.
    if (static_cast<int>(line.size()) >= max_chars || grid_.cursor_col() >= kScreenCols) continue;
    line += key.ch();
    print(std::string(1, key.ch()));
  }
}

std::string input_answer(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '"') {
    const std::size_t end = line.find('"', i + 1);
    // An unclosed quote takes the rest of the line.
    return line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
  }
  const std::size_t comma = line.find(',', i);
  return line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
}

std::string read_answer(Ui& ui, int row, int col) {
  ui.locate_in_window(row, col);
  const WindowInfo w = ui.top_window();
  // Room up to the right border, after the "? " prompt.
  const int room = w.col + w.width - 2 - (ui.cursor_col() + 2) + 1;
  return input_answer(ui.read_line(room));
}

}  // namespace korva
