/*
 * Turns a key into the readable name used in messages and test output, checking no key, function
 * keys, special keys, then characters, in that order.
 */
#include "ui/key.h"

#include <ostream>

namespace korva {

std::string Key::name() const {
  if (!valid()) return "no key";
  if (const int n = function_number()) return "F" + std::to_string(n);
  if (!is_char()) {
    static const char* const kSpecialNames[] = {"Up",  "Down",    "Left",      "Right",  "Home",
                                                "End", "Page Up", "Page Down", "Insert", "Delete"};
    const int n = code_ - kSpecial;
    return n >= 0 && n < 10 ? kSpecialNames[n] : "special " + std::to_string(n);
  }
  if (*this == enter) return "Enter";
  if (*this == esc) return "Esc";
  if (*this == backspace) return "Backspace";
  if (code_ == '\t') return "Tab";
  // Control codes map onto the letters from '@': code 12 gives '@' + 12, which is 'L', so
  // "Ctrl-L".
  if (code_ < 32) return std::string("Ctrl-") + static_cast<char>('@' + code_);
  if (code_ == 127) return "Del char";
  return std::string("'") + static_cast<char>(code_) + "'";
}

std::ostream& operator<<(std::ostream& os, Key key) { return os << key.name(); }

}  // namespace korva
