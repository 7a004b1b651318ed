/*
 * Helpers shared by the result windows: opening the framed window under a help topic, writing text
 * at a screen position, and a division that turns a zero divisor into a program error.
 */
#include "results/result_window.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace korva {

WindowGuard open_result_window(Program& p, int help_topic, const std::string& title) {
  p.shell.help_topic = help_topic;
  auto w = p.ui.open_window(5, 1, 20, 80, color_attr(15, 1), color_attr(15, 2), 2, 0, 0, 0);
  p.ui.border_title(2, color_attr(15, 1), title);
  p.ui.border_title(5, color_attr(31, 1), " Press Any Key to Continue ");
  return w;
}

void print_at_screen(Ui& ui, int row, int col, const std::string& text) {
  ui.locate(row, col);
  ui.print(text);
}

double shown_ratio(double num, double den, const char* what, int line) {
  // Only an exact zero is refused; a tiny nonzero divisor still divides.
  if (den == 0) raise_error(err_division_by_zero, std::string("Division by zero: ") + what, line);
  return num / den;
}

}  // namespace korva
