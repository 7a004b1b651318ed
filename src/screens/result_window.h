// The frame shared by the result windows: a full-width window with its title
// and footer, and values written at screen positions.
#pragma once
#include <string>

#include "model/help_topic.h"
#include "ui/ui.h"

namespace korva {

// Sets the help topic and opens the window on rows 5 to 24 (15/1 in 15/2)
// with the title on top and the blinking footer " Press Any Key to Continue ".
WindowGuard open_result_window(Ui& ui, HelpTopic& topic, HelpTopic window_topic,
                               const std::string& title);

// Moves the cursor to a screen position and writes the text there in the
// current colour; the cursor stays after it, so print() continues the line.
void print_at_screen(Ui& ui, int row, int col, const std::string& text);

}  // namespace korva
