/*
 * show_result_window pushes its help topic, opens the window and only then evaluates items. It
 * waits for a key, closes the window and resets the colour. The help guard pops last, when the
 * function returns.
 */
#include "screens/result_window.h"

#include "base/format.h"
#include "screens/frames.h"

namespace korva {

namespace {

void show_items(Ui& ui, const ResultItems& items) {
  ui.set_colour(Role::result_text);
  for (const ResultItem& item : items) {
    // A label alone at a fixed column is printed in place. A label alone at kNext goes through
    // print, so it joins the line before it.
    if (!item.format && item.col != kNext) {
      ui.print_at(item.row, item.col, item.label);
      continue;
    }
    // Values go through the cursor, so that what follows continues the line.
    if (item.col != kNext) ui.locate_in_window(item.row, item.col);
    ui.print(item.format ? item.label + format_number(item.value, item.format) : item.label);
  }
}

}  // namespace

void show_result_window(Ui& ui, HelpTopic window_topic, const std::string& title,
                        const std::function<ResultItems()>& items) {
  auto help = ui.push_help(window_topic);
  auto w = ui.open_window(frames::result_window, style::result, title, footer::any_key);
  show_items(ui, items());
  ui.wait_key();
  w.close();
  ui.set_colour(Role::normal);
}

}  // namespace korva
