#include "screens/result_window.h"


namespace korva {

WindowGuard open_result_window(Ui& ui, HelpTopic& topic, HelpTopic window_topic,
                               const std::string& title) {
  topic = window_topic;
  auto w = ui.open_window(5, 1, 20, 80, color_attr(15, 1), color_attr(15, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), title);
  ui.border_title(5, color_attr(31, 1), " Press Any Key to Continue ");
  return w;
}

void print_at_screen(Ui& ui, int row, int col, const std::string& text) {
  ui.locate(row, col);
  ui.print(text);
}

}  // namespace korva
