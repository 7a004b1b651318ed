// Formatted field entry: numeric, text and one-character choice fields.
// A field is a run of cells on one screen row; (row, col) is the absolute
// screen position of its first cell. Each editor shows its field in the
// editing colour, takes keys until one of exit_keys, stores the value, draws
// the field again in the normal colour and returns the exit key.
#pragma once
#include <string>

#include "ui/ui.h"

namespace korva {

// Exit keys of the input screens: Up, Down, Enter, Esc.
const KeySet& screen_exit_keys();

// A number shown with two decimals: width - 3 integer cells, the point and
// two decimal cells. Digits are added at the right of the integer part (so
// replacing a value means backspacing over it), "." goes to the decimals.
// A value the field cannot show (too many digits) is shown as stored and is
// replaced as a whole by the first key that edits it. With takes_minus, a
// minus typed into the empty integer part makes the value negative (it takes
// one of the integer cells, and Backspace removes it last); without, a
// negative value loses its sign once edited. With left_blank, it tells
// whether the field was left blank (0 with no digit typed) rather than
// holding a typed 0.
Key edit_numeric_field(Ui& ui, const KeySet& exit_keys, int row, int col, int width, double& value,
                       bool takes_minus = false, bool* left_blank = nullptr);
// A text of at most width printable characters, added and removed at its end.
// refused: characters the field does not take; typing one beeps, as a full
// field does. Control characters are dropped.
Key edit_text_field(Ui& ui, const KeySet& exit_keys, int row, int col, int width, std::string& text,
                    const std::string& refused = "");
// One character out of allowed, or nothing; any other character beeps and
// empties the field.
Key edit_choice_field(Ui& ui, const KeySet& exit_keys, int row, int col, std::string& text,
                      const std::string& allowed);

// How a numeric field shows a value at rest: blank for 0, otherwise the value
// in its pattern (in full after "%" when it does not fit).
std::string numeric_field_text(double value, int width);

}  // namespace korva
