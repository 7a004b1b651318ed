// Pieces shared by the input screens: the field loop, the question asked when
// a composition does not add up to 100 %, and text and values on the screen.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

namespace korva {

class Ui;

// Field-loop position: the current field (1-based) and the key that ended the
// last edit (empty before the first).
struct FieldLoop {
  int field = 1;
  std::string key;
};

// The field after `field` when it was left with `key`: Up goes to the previous
// field (from the first to the last), Down and Enter to the next (from the
// last to the first); any other key stays.
int next_field(int field, const std::string& key, int count);

// Edits fields until one is left with Esc. edit(n, key) edits field n and sets
// the exit key; after_move, when given, runs after every field.
void run_field_loop(FieldLoop& loop, int count,
                    const std::function<void(int, std::string&)>& edit,
                    const std::function<void()>& after_move = nullptr);

// A line of text on a window row.
struct WindowLine {
  int row;
  const char* text;
};
// Writes the lines at window-relative column col of the top window.
void print_lines(Ui& ui, int col, std::initializer_list<WindowLine> lines);

// The normalise-or-edit question of the composition screens: a black on cyan
// pop-up with the given title and lines (at column 2); the reply is read at
// window row reply_row, column 40. True when the reply is "E" or "e".
bool ask_edit_instead_of_normalise(Ui& ui, const std::string& title,
                                   std::initializer_list<WindowLine> lines, int reply_row);

// Writes a value's text at a screen position in the data-entry colour (7/1).
void show_value(Ui& ui, int row, int col, const std::string& text);

}  // namespace korva
