#include "ui/field_editor.h"

#include <charconv>
#include <cmath>

#include "base/format.h"
#include "ui/keys.h"

namespace korva {

namespace {

const int kEditAttr = color_attr(1, 7);    // color_reverse
const int kNormalAttr = color_attr(7, 1);  // color_normal

struct FieldKey {
  bool exit = false;
  std::string key;  // the exit key, or the key offered to the field
};

// Reads one key of an edit: an exit key ends the edit; other one-character
// keys are offered to the field; other special keys are dropped.
FieldKey read_field_key(Ui& ui, const std::string& exit_keys) {
  for (;;) {
    const std::string k = ui.read_key();
    if (is_special(k)) {
      if (exit_keys.find(k[1]) != std::string::npos) return {true, std::string(1, k[1])};
      continue;
    }
    if ((k[0] == kEnter || k[0] == kEsc) && exit_keys.find(k[0]) != std::string::npos)
      return {true, k};
    return {false, k};
  }
}

// Restores the colour and cursor the editor used.
struct EditColours {
  Ui& ui;
  explicit EditColours(Ui& u) : ui(u) {
    ui.set_colour(1, 7);
    ui.show_cursor(true);
  }
  ~EditColours() { ui.set_colour(7, 1); }
};

std::string numeric_pattern(int width) { return std::string(width - 3, '#') + ".##"; }

// Plain decimal text of |value| without exponent or trailing zeros, with a
// point whatever the locale.
std::string plain_decimal(double value) {
  char buf[400];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 10);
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

}  // namespace

std::string screen_exit_keys() {
  return std::string{scan::up, scan::down, kEnter, kEsc};
}

void edit_numeric_field(Ui& ui, const std::string& exit_keys, int width, int col, int row,
                        double& value, std::string& key) {
  EditColours colours(ui);
  const int int_cells = width - 3;
  const int point_col = col + int_cells;

  std::string int_digits, dec_digits;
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
  int n = static_cast<int>(int_digits.size());

  if (value == 0)
    ui.put_text(row, col, std::string(int_cells, ' ') + ".00", kEditAttr);
  else
    ui.put_text(row, col, format_number(value, numeric_pattern(width)), kEditAttr);

  auto draw_integer = [&] {
    ui.put_text(row, point_col - n, int_digits, kEditAttr);
    ui.locate(row, point_col);
  };
  ui.locate(row, point_col);

  bool taken = false;
  bool in_decimals = false;
  int d = 0;
  for (;;) {
    const FieldKey fk = read_field_key(ui, exit_keys);
    if (fk.exit) {
      key = fk.key;
      break;
    }
    const char ch = fk.key[0];
    const bool digit = ch >= '0' && ch <= '9';
    if (!in_decimals) {
      if (digit) {
        taken = true;
        if (n < int_cells) {
          int_digits += ch;
          ++n;
          draw_integer();
        }
      } else if (ch == kBackspace) {
        taken = true;
        if (n > 0) {
          ui.put_text(row, point_col - n, " ", kEditAttr);
          int_digits.pop_back();
          --n;
          draw_integer();
        }
      } else if (ch == '.') {
        taken = true;
        in_decimals = true;
        d = 0;
        ui.locate(row, point_col + 1);
      }
    } else {
      if (digit) {
        taken = true;
        if (d < 2) {
          ++d;
          if (static_cast<int>(dec_digits.size()) < d) dec_digits.resize(d, '0');
          dec_digits[d - 1] = ch;
          ui.put_text(row, point_col + d, std::string(1, ch), kEditAttr);
          ui.locate(row, point_col + (d < 2 ? d + 1 : 2));
        }
      } else if (ch == kBackspace) {
        taken = true;
        if (d > 0) {
          dec_digits = dec_digits.substr(0, d - 1);
          ui.put_text(row, point_col + d, "0", kEditAttr);
          ui.locate(row, point_col + d);
          --d;
        } else {
          in_decimals = false;
          ui.locate(row, point_col);
        }
      }
    }
  }

  if (taken) {
    const std::string text =
        (int_digits.empty() ? "0" : int_digits) + "." + (dec_digits.empty() ? "0" : dec_digits);
    value = read_decimal(text);
  }
  ui.put_text(row, col, std::string(width, ' '), kNormalAttr);
  if (value != 0) ui.put_text(row, col, format_number(value, numeric_pattern(width)), kNormalAttr);
}

void edit_text_field(Ui& ui, const std::string& exit_keys, int width, int col, int row,
                     const std::string&, std::string& text, std::string& key, int digits_only,
                     const std::string& refused) {
  EditColours colours(ui);
  auto padded = [&] {
    std::string shown = text.substr(0, width);
    return shown + std::string(width - shown.size(), ' ');
  };
  ui.put_text(row, col, padded(), kEditAttr);
  int len = static_cast<int>(text.size());
  ui.locate(row, col + std::min(len, width));

  for (;;) {
    const FieldKey fk = read_field_key(ui, exit_keys);
    if (fk.exit) {
      key = fk.key;
      break;
    }
    const char ch = fk.key[0];
    if (ch == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        len = static_cast<int>(text.size());
        if (len < width) ui.put_text(row, col + len, " ", kEditAttr);
        ui.locate(row, col + std::min(len, width));
      }
      continue;
    }
    if (digits_only && !(ch >= '0' && ch <= '9')) continue;
    if (len >= width || refused.find(ch) != std::string::npos) {
      ui.beep();
      continue;
    }
    text += ch;
    ui.put_text(row, col + len, std::string(1, ch), kEditAttr);
    ++len;
    ui.locate(row, col + len);
  }
  ui.put_text(row, col, padded(), kNormalAttr);
}

void edit_choice_field(Ui& ui, const std::string& exit_keys, int col, int row, std::string& text,
                       std::string& key, const std::string& allowed) {
  for (;;) {
    edit_text_field(ui, exit_keys, 1, col, row, "#", text, key);
    if (text.empty() || allowed.find(text[0]) != std::string::npos) return;
    text.clear();
    ui.beep();
  }
}

}  // namespace korva
