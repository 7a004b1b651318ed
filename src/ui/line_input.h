// Typed answers: a line read with echo (Ui::read_line) and parsed like the
// answer to a question.
#pragma once
#include <string>

#include "ui/ui.h"

namespace korva {

// Parses a typed answer: leading blanks and tabs dropped, then the text up to
// the first comma, or the text between double quotes when it starts with one.
std::string input_answer(const std::string& line);

// Asks at window-relative (row, col) of the top window: the prompt "? " and
// the typed line, kept inside the window's right border; returns the answer.
std::string read_answer(Ui& ui, int row, int col);

}  // namespace korva
