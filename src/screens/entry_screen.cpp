#include "screens/entry_screen.h"

#include "ui/keys.h"
#include "ui/ui.h"

namespace korva {

int next_field(int field, const std::string& key, int count) {
  if (key.size() != 1) return field;
  switch (key[0]) {
    case scan::up: return field == 1 ? count : field - 1;
    case scan::down:
    case kEnter: return field == count ? 1 : field + 1;
    default: return field;
  }
}

void run_field_loop(FieldLoop& loop, int count,
                    const std::function<void(int, std::string&)>& edit,
                    const std::function<void()>& after_move) {
  const std::string esc(1, kEsc);
  while (loop.key != esc) {
    edit(loop.field, loop.key);
    loop.field = next_field(loop.field, loop.key, count);
    if (after_move) after_move();
  }
}

bool ask_edit_instead_of_normalise(Ui& ui, const std::string& title,
                                   std::initializer_list<WindowLine> lines, int reply_row) {
  auto w = ui.open_window(5, 15, 10, 50, color_attr(0, 3), color_attr(0, 3), 2, color_attr(8, 0),
                          1, 1);
  ui.border_title(2, color_attr(0, 3), title);
  print_lines(ui, 2, lines);
  ui.locate_in_window(reply_row, 40);
  const WindowInfo info = ui.top_window();
  // Room up to the right border, after the "? " prompt.
  const int room = info.col + info.width - 2 - (ui.cursor_col() + 2) + 1;
  const std::string reply = input_answer(ui.read_line(room));
  return reply == "E" || reply == "e";
}

void print_lines(Ui& ui, int col, std::initializer_list<WindowLine> lines) {
  for (const WindowLine& line : lines) ui.print_at(line.row, col, line.text);
}

void show_value(Ui& ui, int row, int col, const std::string& text) {
  ui.put_text(row, col, text, color_attr(7, 1));
}

}  // namespace korva
