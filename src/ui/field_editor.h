// Formatted field entry: numeric, text and one-character choice fields.
// exit_keys holds the characters that end an edit: Enter (13) and Esc (27)
// themselves, special keys by their scan code (e.g. scan::up, scan::down).
// key receives the exit key: "\r", "\x1b" or the scan code of a special key
// as a one-character string (e.g. "P" for cursor down).
// Columns and rows are absolute screen positions of the field's first cell.
#pragma once
#include <string>

#include "ui/ui.h"

namespace korva {

// Exit keys of the input screens: up, down, Enter, Esc.
std::string screen_exit_keys();

void edit_numeric_field(Ui& ui, const std::string& exit_keys, int width, int col, int row,
                        double& value, std::string& key);
// refused: characters the field does not take; typing one beeps, as a full
// field does.
void edit_text_field(Ui& ui, const std::string& exit_keys, int width, int col, int row,
                     const std::string& format, std::string& text, std::string& key,
                     int digits_only = 0, const std::string& refused = "");
void edit_choice_field(Ui& ui, const std::string& exit_keys, int col, int row, std::string& text,
                       std::string& key, const std::string& allowed);

}  // namespace korva
