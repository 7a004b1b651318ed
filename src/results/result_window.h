// The frame shared by the result windows: a full-width window with its title
// and footer, values written at screen positions, and checked divisions.
#pragma once
#include <string>

#include "ui/ui.h"

namespace korva {

class Program;

// Sets the help topic and opens the window on rows 5 to 24 (15/1 in 15/2)
// with the title on top and the blinking footer " Press Any Key to Continue ".
WindowGuard open_result_window(Program& p, int help_topic, const std::string& title);

// Moves the cursor to a screen position and writes the text there in the
// current colour; the cursor stays after it, so print() continues the line.
void print_at_screen(Ui& ui, int row, int col, const std::string& text);

// num / den for a value shown on a result screen; a zero divisor is the
// division-by-zero program error, named by `what`, at the caller's line.
double shown_ratio(double num, double den, const char* what, int line = __builtin_LINE());

}  // namespace korva
