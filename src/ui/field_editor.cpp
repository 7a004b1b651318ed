#include "ui/field_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/format.h"

namespace korva {

namespace {

struct FieldKey {
  bool exit = false;
  Key key;  // the exit key, or the character offered to the field
};

// Reads one key of an edit: an exit key ends the edit; other characters are
// offered to the field; other special keys are dropped.
FieldKey read_field_key(Ui& ui, const KeySet& exit_keys) {
  for (;;) {
    const Key k = ui.read_key();
    if (exit_keys.contains(k)) return {true, k};
    if (k.is_char()) return {false, k};
  }
}

// The editing colour while the field is edited, the normal one afterwards.
struct EditColours {
  Ui& ui;
  explicit EditColours(Ui& u) : ui(u) {
    ui.set_colour(Role::field_editing);
    ui.show_cursor(true);
  }
  ~EditColours() { ui.set_colour(Role::normal); }
};

std::string numeric_pattern(int width) { return std::string(width - 3, '#') + ".##"; }

// Plain decimal text of |value| without exponent or trailing zeros, with a
// point whatever the locale: to 15 significant digits (at most 10 decimals),
// the digits a double holds, so that a value reads as its shortest decimal
// (1234567.89, not 1234567.8899999999) and one a hair below a round number
// (a converted 24.999999999999996) as that number.
std::string plain_decimal(double value) {
  const double magnitude = std::fabs(value);
  const int int_digits =
      magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const int decimals = std::clamp(15 - int_digits, 0, 10);
  char buf[400];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// The number written as digits "." digits, read whatever the locale.
double read_decimal(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

bool is_digit(Key k) { return k.ch() >= '0' && k.ch() <= '9'; }

}  // namespace

const KeySet& screen_exit_keys() {
  static const KeySet keys{Key::up, Key::down, Key::enter, Key::esc};
  return keys;
}

std::string numeric_field_text(double value, int width) {
  return value == 0 ? std::string() : format_number(value, numeric_pattern(width));
}

Key edit_numeric_field(Ui& ui, const KeySet& exit_keys, int row, int col, int width,
                       double& value, bool takes_minus, bool* left_blank) {
  EditColours colours(ui);
  const int edit_attr = attr(Role::field_editing);
  const int int_cells = width - 3;
  const int point_col = col + int_cells;
  const std::string empty_field = std::string(int_cells, ' ') + ".00";

  // The value as its digits: integer part I, decimal part D (at most two,
  // cut, not rounded), and its sign where the field takes one.
  std::string int_digits, dec_digits;
  bool negative = takes_minus && value < 0;
  if (value != 0) {
    const std::string text = plain_decimal(value);
    const auto dot = text.find('.');
    if (dot == std::string::npos) {
      int_digits = text;
      dec_digits = "00";
    } else {
      int_digits = text.substr(0, dot);
      dec_digits = text.substr(dot + 1, 2);
    }
    // A value below 1 has no integer digits (also one too small to show).
    if (int_digits == "0") int_digits.clear();
  }

  const std::string shown = value == 0 ? empty_field : numeric_field_text(value, width);
  // Cells the field has drawn on, which a redraw must blank.
  int drawn = std::max(width, static_cast<int>(shown.size()));
  // A value the field cannot show goes whole at the first key that edits.
  bool replace_whole = static_cast<int>(shown.size()) > width;
  ui.put_text(row, col, shown, edit_attr);
  ui.locate(row, point_col);

  // The integer part as shown: the minus, then the digits, against the point.
  auto integer_text = [&] { return (negative ? "-" : "") + int_digits; };
  auto draw_integer = [&] {
    const std::string text = integer_text();
    ui.put_text(row, point_col - static_cast<int>(text.size()), text, edit_attr);
    ui.locate(row, point_col);
  };

  bool taken = false;
  bool decimal_typed = false;
  bool in_decimals = false;
  int d = 0;
  Key exit_key;
  for (;;) {
    const FieldKey fk = read_field_key(ui, exit_keys);
    if (fk.exit) {
      exit_key = fk.key;
      break;
    }
    const Key k = fk.key;
    // Digits and Backspace edit; "." only in the integer part; a minus only
    // where the field takes one, before anything else.
    const bool minus = k == Key('-') && takes_minus;
    if (!is_digit(k) && k != Key::backspace && !(k == Key('.') && !in_decimals) && !minus) continue;
    taken = true;
    if (replace_whole) {
      replace_whole = false;
      int_digits.clear();
      dec_digits.clear();
      negative = false;
      ui.put_text(row, col, std::string(drawn, ' '), edit_attr);
      ui.put_text(row, col, empty_field, edit_attr);
      ui.locate(row, point_col);
    }
    // Cells the integer part takes, the minus included.
    const int n = static_cast<int>(integer_text().size());
    if (minus) {
      if (!in_decimals && n == 0) {
        negative = true;
        draw_integer();
      }
    } else if (!in_decimals) {
      if (is_digit(k)) {
        if (n < int_cells) {
          int_digits += k.ch();
          draw_integer();
        }
      } else if (k == Key::backspace) {
        if (n > 0) {
          ui.put_text(row, point_col - n, " ", edit_attr);
          if (int_digits.empty())
            negative = false;
          else
            int_digits.pop_back();
          draw_integer();
        }
      } else {  // "."
        in_decimals = true;
        d = 0;
        ui.locate(row, point_col + 1);
      }
    } else if (is_digit(k)) {
      if (d < 2) {
        ++d;
        decimal_typed = true;
        if (static_cast<int>(dec_digits.size()) < d) dec_digits.resize(d, '0');
        dec_digits[d - 1] = k.ch();
        ui.put_text(row, point_col + d, std::string(1, k.ch()), edit_attr);
        ui.locate(row, point_col + (d < 2 ? d + 1 : 2));
      }
    } else if (d > 0) {  // Backspace over a decimal
      dec_digits = dec_digits.substr(0, d - 1);
      ui.put_text(row, point_col + d, "0", edit_attr);
      ui.locate(row, point_col + d);
      --d;
    } else {  // Backspace back to the integer part
      in_decimals = false;
      ui.locate(row, point_col);
    }
  }

  if (taken) {
    const std::string text =
        (int_digits.empty() ? "0" : int_digits) + "." + (dec_digits.empty() ? "0" : dec_digits);
    value = read_decimal(text);
    if (negative && value != 0) value = -value;  // a lone minus is still 0
  }
  if (left_blank) *left_blank = value == 0 && (!taken || (int_digits.empty() && !decimal_typed));
  const std::string at_rest = numeric_field_text(value, width);
  drawn = std::max(drawn, static_cast<int>(at_rest.size()));
  ui.put_text(row, col, std::string(drawn, ' '), Role::normal);
  ui.put_text(row, col, at_rest, Role::normal);
  return exit_key;
}

Key edit_text_field(Ui& ui, const KeySet& exit_keys, int row, int col, int width, std::string& text,
                    const std::string& refused) {
  EditColours colours(ui);
  const int edit_attr = attr(Role::field_editing);
  auto padded = [&] {
    std::string shown = text.substr(0, width);
    return shown + std::string(width - shown.size(), ' ');
  };
  ui.put_text(row, col, padded(), edit_attr);
  int len = static_cast<int>(text.size());
  ui.locate(row, col + std::min(len, width));

  Key exit_key;
  for (;;) {
    const FieldKey fk = read_field_key(ui, exit_keys);
    if (fk.exit) {
      exit_key = fk.key;
      break;
    }
    if (fk.key == Key::backspace) {
      if (!text.empty()) {
        text.pop_back();
        len = static_cast<int>(text.size());
        if (len < width) ui.put_text(row, col + len, " ", edit_attr);
        ui.locate(row, col + std::min(len, width));
      }
      continue;
    }
    if (!fk.key.printable()) continue;
    const char ch = fk.key.ch();
    if (len >= width || refused.find(ch) != std::string::npos) {
      ui.beep();
      continue;
    }
    text += ch;
    ui.put_text(row, col + len, std::string(1, ch), edit_attr);
    ++len;
    ui.locate(row, col + len);
  }
  ui.put_text(row, col, padded(), Role::normal);
  return exit_key;
}

Key edit_choice_field(Ui& ui, const KeySet& exit_keys, int row, int col, std::string& text,
                      const std::string& allowed) {
  for (;;) {
    const Key key = edit_text_field(ui, exit_keys, row, col, 1, text);
    if (text.empty() || allowed.find(text[0]) != std::string::npos) return key;
    text.clear();
    ui.beep();
  }
}

}  // namespace korva
